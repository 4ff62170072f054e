/*
 * Encodes a PathStyle as a compact code: a mask of kStyleMaskBytes bytes, least significant first,
 * naming the nonzero 4-byte words of the struct, followed by those words in ascending order.
 * EncodeStyle and DecodeStyle convert between the two forms, while DifferingWords and WordOf read
 * codes without decoding them. StoredStyle keeps one code; setCode puts a code longer than kInline
 * bytes on the heap and keeps its address in the inline bytes.
 */
#include "host/model/style_code.h"

#include <cstring>

namespace corvane::host {

namespace {

constexpr size_t kMaskBytes = kStyleMaskBytes;
static_assert(kStyleWords <= 64, "the word mask fits in 64 bits");

// The word mask is kept in its first kMaskBytes bytes, least significant
// first, whatever the machine's byte order.
void WriteMask(uint64_t mask, uint8_t* out) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(out, &mask, kMaskBytes);
#else
  for (size_t i = 0; i < kMaskBytes; ++i) out[i] = static_cast<uint8_t>(mask >> (8 * i));
#endif
}

uint64_t ReadMask(const uint8_t* code) {
  uint64_t mask = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(&mask, code, kMaskBytes);
#else
  for (size_t i = 0; i < kMaskBytes; ++i) mask |= uint64_t{code[i]} << (8 * i);
#endif
  return mask;
}

}  // namespace

size_t EncodeStyle(const PathStyle& style, uint8_t* out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&style);
  uint8_t* data = out + kMaskBytes;
  uint64_t mask = 0;
  // Two words at a time: most of a style is zero, and a zero pair is passed
  // over with one test.
  size_t word = 0;
  // Pairs are tested as one 8-byte value; with an odd kStyleWords the last word is left for the
  // step below.
  for (; word + 2 <= kStyleWords; word += 2) {
    uint64_t pair;
    std::memcpy(&pair, bytes + 4 * word, 8);
    if (pair == 0) continue;
    for (size_t half = 0; half < 2; ++half) {
      uint32_t value;
      std::memcpy(&value, bytes + 4 * (word + half), 4);
      if (value == 0) continue;
      // Words go out in ascending order, which DecodeStyle, DifferingWords and WordOf rely on to
      // find a word's data by its rank among the mask's bits.
      mask |= uint64_t{1} << (word + half);
      std::memcpy(data, &value, 4);
      data += 4;
    }
  }
  if (word < kStyleWords) {
    uint32_t value;
    std::memcpy(&value, bytes + 4 * word, 4);
    if (value != 0) {
      mask |= uint64_t{1} << word;
      std::memcpy(data, &value, 4);
      data += 4;
    }
  }
  WriteMask(mask, out);
  // The length is the mask plus four bytes per nonzero word, so an all-zero style codes to the
  // mask alone.
  return static_cast<size_t>(data - out);
}

size_t DecodeStyle(const uint8_t* code, PathStyle& style) {
  uint64_t mask = ReadMask(code);
  const uint8_t* data = code + kMaskBytes;
  // Written in place: the struct's bytes may be accessed as bytes.
  auto* bytes = reinterpret_cast<unsigned char*>(&style);
  // Zeroed first, since words left out of the mask are the zero words.
  std::memset(bytes, 0, sizeof style);
  for (; mask != 0; mask &= mask - 1, data += 4) std::memcpy(bytes + 4 * __builtin_ctzll(mask), data, 4);
  return static_cast<size_t>(data - code);
}

uint64_t DifferingWords(const uint8_t* a, const uint8_t* b) {
  const uint64_t maskA = ReadMask(a), maskB = ReadMask(b);
  const uint8_t* dataA = a + kMaskBytes;
  const uint8_t* dataB = b + kMaskBytes;
  uint64_t differing = 0;
  if (maskA == maskB) {
    // The usual case (the same fields set, some to other values): the words
    // are side by side.
    for (uint64_t words = maskA; words != 0; words &= words - 1, dataA += 4, dataB += 4)
      if (std::memcmp(dataA, dataB, 4) != 0) differing |= words & (~words + 1);
    return differing;
  }
  // Otherwise both masks are walked together, and a word missing from one code counts as zero
  // there.
  for (uint64_t words = maskA | maskB; words != 0; words &= words - 1) {
    const uint64_t bit = words & (~words + 1);
    uint32_t wordA = 0, wordB = 0;
    if (maskA & bit) {
      std::memcpy(&wordA, dataA, 4);
      dataA += 4;
    }
    if (maskB & bit) {
      std::memcpy(&wordB, dataB, 4);
      dataB += 4;
    }
    if (wordA != wordB) differing |= bit;
  }
  return differing;
}

uint32_t WordOf(const uint8_t* code, size_t index) {
  const uint64_t mask = ReadMask(code);
  const uint64_t bit = uint64_t{1} << index;
  if (!(mask & bit)) return 0;
  uint32_t word;
  // The word's rank among the mask's bits gives its place: mask 0b1011 and index 3 leave two lower
  // bits, so the word sits 8 bytes after the mask.
  std::memcpy(&word, code + kMaskBytes + 4 * __builtin_popcountll(mask & (bit - 1)), 4);
  return word;
}

StoredStyle& StoredStyle::operator=(const StoredStyle& other) {
  if (this != &other) setCode(other.code(), other.length());
  return *this;
}

uint8_t* StoredStyle::heap() const {
  uint8_t* address;
  // The heap address lives in the inline bytes; memcpy reads it without assuming their alignment.
  std::memcpy(&address, inline_, sizeof address);
  return address;
}

void StoredStyle::release() {
  if (onHeap()) delete[] heap();
  length_ = 0;
}

PathStyle StoredStyle::get() const {
  PathStyle style;
  DecodeStyle(code(), style);
  return style;
}

void StoredStyle::set(const PathStyle& style) {
  uint8_t code[kMaxStyleCode];
  const size_t length = EncodeStyle(style, code);
  // An unchanged code is left as it is, with no copy and no allocation.
  if (length == length_ && std::memcmp(code, this->code(), length) == 0) return;
  setCode(code, length);
}

void StoredStyle::setCode(const uint8_t* code, size_t length) {
  // Copied first: `code` may be this object's own heap copy.
  uint8_t* copy = nullptr;
  if (length > kInline) {
    copy = new uint8_t[length];
    std::memcpy(copy, code, length);
  }
  // release reads the old heap address from inline_, so it must run before inline_ is overwritten.
  release();
  if (copy) {
    std::memcpy(inline_, &copy, sizeof copy);
  } else {
    // memmove, since `code` may be this object's own inline bytes.
    std::memmove(inline_, code, length);
  }
  length_ = static_cast<uint8_t>(length);
}

}  // namespace corvane::host
