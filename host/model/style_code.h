// A compact, lossless code for a PathStyle, for the places that keep many
// styles at once: every art, and the journal's snapshots.
//
// Every byte of the struct comes back exactly, the unused bytes of the colour
// unions and the padding included: styles are compared byte-wise, so a code
// that kept only the fields in use would make a restored style differ from
// the original. The code keeps the struct's four-byte words that are not
// zero, whole: a typical style (one or two flat paints, a width, a miter
// limit) is a dozen such words of the fifty-one. Whole words rather than
// their non-zero bytes, because the code is made and read on every change of
// a style: a word is one copy each way, where packing bytes costs a loop.
//
// Layout: a bit per word of the struct (set: the word is not all zero), least
// significant first, then those words in order.
#pragma once

#include <corvane/path.h>

#include <cstddef>
#include <cstdint>

namespace corvane::host {

inline constexpr size_t kStyleWords = sizeof(PathStyle) / 4;
static_assert(sizeof(PathStyle) % 4 == 0, "the code works in whole words");
inline constexpr size_t kStyleMaskBytes = (kStyleWords + 7) / 8;
// The longest code: every word not zero.
inline constexpr size_t kMaxStyleCode = kStyleMaskBytes + sizeof(PathStyle);

// Writes the code of `style` to `out`, which has room for kMaxStyleCode
// bytes; returns the code's length.
size_t EncodeStyle(const PathStyle& style, uint8_t* out);

// Reads a code written by EncodeStyle into `style` (all of it); returns the
// code's length.
size_t DecodeStyle(const uint8_t* code, PathStyle& style);

// The words of the struct (bit i: word i) that differ between the styles of
// two codes, found without decoding them.
uint64_t DifferingWords(const uint8_t* a, const uint8_t* b);

// Word `index` of the struct from a code.
uint32_t WordOf(const uint8_t* code, size_t index);

// A style kept in its code: in the object itself when the code is short, as
// it is for the styles of drawing files, and on the heap otherwise (spot
// colours, long dash arrays). A value type.
class StoredStyle {
 public:
  // The all-zero style, whose code is an empty word mask.
  StoredStyle() {
    for (size_t i = 0; i < kStyleMaskBytes; ++i) inline_[i] = 0;
    length_ = kStyleMaskBytes;
  }
  explicit StoredStyle(const PathStyle& style) { set(style); }
  StoredStyle(const StoredStyle& other) { setCode(other.code(), other.length()); }
  StoredStyle& operator=(const StoredStyle& other);
  ~StoredStyle() { release(); }

  PathStyle get() const;
  // Writes the style to `style` (all of it), sparing a copy of the struct.
  void get(PathStyle& style) const { DecodeStyle(code(), style); }
  // Stores `style`; a style equal to the one kept costs only the compare.
  void set(const PathStyle& style);
  // The code itself, to keep or restore the style without decoding it.
  const uint8_t* code() const { return onHeap() ? heap() : inline_; }
  size_t length() const { return length_; }
  void setCode(const uint8_t* code, size_t length);

  // The longest code kept in the object itself: room for twelve words, two
  // flat paints with a width and a miter limit.
  static constexpr size_t kInline = 55;

 private:
  bool onHeap() const { return length_ > kInline; }
  uint8_t* heap() const;
  void release();

  // The code, or when it is longer than kInline the address of a heap copy.
  uint8_t inline_[kInline];
  uint8_t length_ = 0;
};
static_assert(sizeof(StoredStyle) == 56, "about a quarter of the struct it stands for");

}  // namespace corvane::host
