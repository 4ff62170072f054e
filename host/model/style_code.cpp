#include "host/model/style_code.h"

#include <cstring>

namespace corvane::host {

namespace {

constexpr size_t kMaskBytes = (kStyleWords + 7) / 8;
static_assert(kStyleWords <= 64, "the word mask fits in 64 bits");

// Bit b of the result is set when byte b of `word` (in memory order) is not
// zero.
unsigned NonZeroBytes(uint32_t word) {
  unsigned present = 0;
  uint8_t bytes[4];
  std::memcpy(bytes, &word, 4);
  for (unsigned b = 0; b < 4; ++b) present |= (bytes[b] != 0 ? 1u : 0u) << b;
  return present;
}

}  // namespace

size_t EncodeStyle(const PathStyle& style, uint8_t* out) {
  uint32_t words[kStyleWords];
  std::memcpy(words, &style, sizeof words);
  uint64_t mask = 0;
  uint8_t nibbles[(kStyleWords + 1) / 2] = {};
  uint8_t data[sizeof(PathStyle)];
  size_t count = 0, length = 0;
  for (size_t w = 0; w < kStyleWords; ++w) {
    if (words[w] == 0) continue;
    mask |= uint64_t{1} << w;
    const unsigned present = NonZeroBytes(words[w]);
    nibbles[count / 2] = static_cast<uint8_t>(nibbles[count / 2] | present << (4 * (count % 2)));
    ++count;
    uint8_t bytes[4];
    std::memcpy(bytes, &words[w], 4);
    for (unsigned rest = present; rest != 0; rest &= rest - 1) data[length++] = bytes[__builtin_ctz(rest)];
  }
  for (size_t i = 0; i < kMaskBytes; ++i) out[i] = static_cast<uint8_t>(mask >> (8 * i));
  std::memcpy(out + kMaskBytes, nibbles, (count + 1) / 2);
  std::memcpy(out + kMaskBytes + (count + 1) / 2, data, length);
  return kMaskBytes + (count + 1) / 2 + length;
}

size_t DecodeStyle(const uint8_t* code, PathStyle& style) {
  uint64_t mask = 0;
  for (size_t i = 0; i < kMaskBytes; ++i) mask |= uint64_t{code[i]} << (8 * i);
  const size_t count = static_cast<size_t>(__builtin_popcountll(mask));
  const uint8_t* nibbles = code + kMaskBytes;
  const uint8_t* data = nibbles + (count + 1) / 2;
  uint8_t bytes[sizeof(PathStyle)] = {};
  for (size_t nibble = 0; mask != 0; mask &= mask - 1, ++nibble) {
    uint8_t* word = bytes + 4 * __builtin_ctzll(mask);
    const unsigned present = nibbles[nibble / 2] >> (4 * (nibble % 2)) & 0xFu;
    for (unsigned rest = present; rest != 0; rest &= rest - 1) word[__builtin_ctz(rest)] = *data++;
  }
  std::memcpy(&style, bytes, sizeof bytes);
  return static_cast<size_t>(data - code);
}

}  // namespace corvane::host
