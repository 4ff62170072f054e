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

unsigned CountBits(uint64_t bits) {
  unsigned count = 0;
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}

}  // namespace

size_t EncodeStyle(const PathStyle& style, uint8_t* out) {
  uint8_t bytes[kChunks * 8] = {};
  std::memcpy(bytes, &style, sizeof style);
  uint64_t mask = 0;
  uint8_t nibbles[(kStyleWords + 1) / 2] = {};
  uint8_t data[sizeof(PathStyle)];
  size_t count = 0, length = 0;
  for (size_t c = 0; c < kChunks; ++c) {
    const unsigned present = NonZeroBytes(bytes + 8 * c);
    if (present == 0) continue;
    for (unsigned half = 0; half < 2; ++half) {
      const unsigned nibble = present >> (4 * half) & 0xFu;
      if (nibble == 0) continue;
      mask |= uint64_t{1} << (2 * c + half);
      nibbles[count / 2] = static_cast<uint8_t>(nibbles[count / 2] | nibble << (4 * (count % 2)));
      ++count;
    }
    for (unsigned rest = present; rest != 0; rest &= rest - 1) data[length++] = bytes[8 * c + __builtin_ctz(rest)];
  }
  for (size_t i = 0; i < kMaskBytes; ++i) out[i] = static_cast<uint8_t>(mask >> (8 * i));
  std::memcpy(out + kMaskBytes, nibbles, (count + 1) / 2);
  std::memcpy(out + kMaskBytes + (count + 1) / 2, data, length);
  return kMaskBytes + (count + 1) / 2 + length;
}

size_t DecodeStyle(const uint8_t* code, PathStyle& style) {
  uint64_t mask = 0;
  for (size_t i = 0; i < kMaskBytes; ++i) mask |= uint64_t{code[i]} << (8 * i);
  const uint8_t* nibbles = code + kMaskBytes;
  const uint8_t* data = nibbles + (CountBits(mask) + 1) / 2;
  // Written in place: the struct's bytes may be accessed as bytes.
  auto* bytes = reinterpret_cast<unsigned char*>(&style);
  std::memset(bytes, 0, sizeof style);
  for (size_t nibble = 0; mask != 0; mask &= mask - 1, ++nibble) {
    unsigned char* word = bytes + 4 * __builtin_ctzll(mask);
    const unsigned present = nibbles[nibble / 2] >> (4 * (nibble % 2)) & 0xFu;
    for (unsigned rest = present; rest != 0; rest &= rest - 1) word[__builtin_ctz(rest)] = *data++;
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
