// A compact, lossless code for a PathStyle, for the places that keep many
// styles at once (the journal's snapshots).
//
// Every byte of the struct comes back exactly, the unused bytes of the colour
// unions and the padding included: styles are compared byte-wise, so a code
// that kept only the fields in use would make a restored style differ from
// the original. The code keeps the struct's four-byte words that are not
// zero, and of those only the bytes that are not zero: a typical style (one
// or two paints, a width, a miter limit) takes about a sixth of the struct.
//
// Layout: a bit per word of the struct (set: the word is not all zero), then
// a four-bit mask per such word (set: that byte is not zero), two per byte,
// then those bytes in order.
#pragma once

#include <corvane/path.h>

#include <cstddef>
#include <cstdint>

namespace corvane::host {

inline constexpr size_t kStyleWords = sizeof(PathStyle) / 4;
static_assert(sizeof(PathStyle) % 4 == 0, "the code works in whole words");
// The longest code: every byte of every word set.
inline constexpr size_t kMaxStyleCode = (kStyleWords + 7) / 8 + (kStyleWords + 1) / 2 + sizeof(PathStyle);

// Writes the code of `style` to `out`, which has room for kMaxStyleCode
// bytes; returns the code's length.
size_t EncodeStyle(const PathStyle& style, uint8_t* out);

// Reads a code written by EncodeStyle into `style` (all of it); returns the
// code's length.
size_t DecodeStyle(const uint8_t* code, PathStyle& style);

}  // namespace corvane::host
