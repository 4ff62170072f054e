#include "host/model/style_code.h"

#include <cstring>

namespace corvane::host {

namespace {

constexpr size_t kMaskBytes = (kStyleWords + 7) / 8;
static_assert(kStyleWords <= 64, "the word mask fits in 64 bits");
// The struct in eight-byte chunks, the last one padded with zeros.
constexpr size_t kChunks = (sizeof(PathStyle) + 7) / 8;

// Bit b of the result is set when byte b of the eight at `bytes` is not zero.
unsigned NonZeroBytes(const uint8_t* bytes) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // All eight at once: the top bit of each byte that is not zero, gathered
  // into the top byte by a multiplication whose partial products never meet.
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  uint64_t x;
  std::memcpy(&x, bytes, 8);
  const uint64_t tops = (((x & kLow7) + kLow7) | x) & ~kLow7;
  return static_cast<unsigned>(((tops >> 7) * 0x0102040810204080ULL) >> 56);
#else
  unsigned present = 0;
  for (unsigned b = 0; b < 8; ++b) present |= (bytes[b] != 0 ? 1u : 0u) << b;
  return present;
#endif
}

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

unsigned CountBits(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ULL;
  bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<unsigned>((bits * 0x0101010101010101ULL) >> 56);
}

// Copies the bytes of a word named by `present` (bit b: byte b) from `from`
// to `to`, packed, and returns the end of what was written. Words whose
// bytes are all set (most colour components) go in one copy.
uint8_t* PackWord(const uint8_t* from, unsigned present, uint8_t* to) {
  if (present == 0xFu) {
    std::memcpy(to, from, 4);
    return to + 4;
  }
  for (; present != 0; present &= present - 1) *to++ = from[__builtin_ctz(present)];
  return to;
}

// The inverse of PackWord; returns the end of what was read.
const uint8_t* UnpackWord(const uint8_t* from, unsigned present, unsigned char* to) {
  if (present == 0xFu) {
    std::memcpy(to, from, 4);
    return from + 4;
  }
  for (; present != 0; present &= present - 1) to[__builtin_ctz(present)] = *from++;
  return from;
}

}  // namespace

size_t EncodeStyle(const PathStyle& style, uint8_t* out) {
  uint8_t bytes[kChunks * 8] = {};
  std::memcpy(bytes, &style, sizeof style);
  uint64_t mask = 0;
  uint8_t nibbles[(kStyleWords + 1) / 2] = {};
  uint8_t data[sizeof(PathStyle)];
  uint8_t* end = data;
  size_t count = 0;
  for (size_t c = 0; c < kChunks; ++c) {
    const unsigned present = NonZeroBytes(bytes + 8 * c);
    if (present == 0) continue;
    for (unsigned half = 0; half < 2; ++half) {
      const unsigned nibble = present >> (4 * half) & 0xFu;
      if (nibble == 0) continue;
      mask |= uint64_t{1} << (2 * c + half);
      nibbles[count / 2] = static_cast<uint8_t>(nibbles[count / 2] | nibble << (4 * (count % 2)));
      ++count;
      end = PackWord(bytes + 8 * c + 4 * half, nibble, end);
    }
  }
  const size_t length = static_cast<size_t>(end - data);
  WriteMask(mask, out);
  std::memcpy(out + kMaskBytes, nibbles, (count + 1) / 2);
  std::memcpy(out + kMaskBytes + (count + 1) / 2, data, length);
  return kMaskBytes + (count + 1) / 2 + length;
}

size_t DecodeStyle(const uint8_t* code, PathStyle& style) {
  uint64_t mask = ReadMask(code);
  const uint8_t* nibbles = code + kMaskBytes;
  const uint8_t* data = nibbles + (CountBits(mask) + 1) / 2;
  // Written in place: the struct's bytes may be accessed as bytes.
  auto* bytes = reinterpret_cast<unsigned char*>(&style);
  std::memset(bytes, 0, sizeof style);
  for (size_t nibble = 0; mask != 0; mask &= mask - 1, ++nibble) {
    unsigned char* word = bytes + 4 * __builtin_ctzll(mask);
    const unsigned present = nibbles[nibble / 2] >> (4 * (nibble % 2)) & 0xFu;
    data = UnpackWord(data, present, word);
  }
  return static_cast<size_t>(data - code);
}

StoredStyle& StoredStyle::operator=(const StoredStyle& other) {
  if (this != &other) setCode(other.code(), other.length());
  return *this;
}

uint8_t* StoredStyle::heap() const {
  uint8_t* address;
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
  setCode(code, EncodeStyle(style, code));
}

void StoredStyle::setCode(const uint8_t* code, size_t length) {
  // Copied first: `code` may be this object's own heap copy.
  uint8_t* copy = nullptr;
  if (length > kInline) {
    copy = new uint8_t[length];
    std::memcpy(copy, code, length);
  }
  release();
  if (copy) {
    std::memcpy(inline_, &copy, sizeof copy);
  } else {
    std::memmove(inline_, code, length);
  }
  length_ = static_cast<uint8_t>(length);
}

}  // namespace corvane::host
