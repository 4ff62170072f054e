// Numbers as the document files write and read them.
//
// Both file forms keep single-precision values exactly: a value is written
// as the shortest decimal text that reads back as the same float, and read
// by rounding the decimal text once, straight to float.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::host::io {

// Shortest text that reads back as exactly `value` ("0.1", "-0", "1e-10").
// Non-finite values give "nan", "inf" or "-inf", which no reader accepts.
std::string FormatFloat(float value);
// The same text appended to `out`, without a string of its own.
void AppendFloat(std::string& out, float value);
// The same text written at `at`, which has room for kFloatTextRoom
// characters (the longest text is 15); where it ends.
inline constexpr size_t kFloatTextRoom = 32;
char* WriteFloat(char* at, float value);

// The double whose shortest text is FormatFloat(value), so that a JSON
// writer printing doubles shortest-first prints the float's own text and a
// reader converting the parsed double to float gets `value` back.
double FloatAsJsonDouble(float value);

// Length of the number at the start of `text` in the SVG/CSS grammar
// ([+-] digits [. digits] [e [+-] digits], or [+-] . digits ...); 0 when
// the text does not start with a number. Rejects "nan" and "inf".
size_t ScanNumber(std::string_view text);

// The whole of `text` as a number of that grammar, rounded once; nullopt for
// anything else, and for values outside the float range.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The number at the start of `text` (ScanNumber's length, 0 when there is
// none) and its value, as ParseDouble gives it for that prefix: one pass for
// parsers that read numbers one after another.
struct NumberPrefix {
  size_t length = 0;
  std::optional<double> value;
};
NumberPrefix ParseDoublePrefix(std::string_view text);

// The number at the start of [begin, end) when it has the form files use
// most: [+-] digits [. digits], 1 to 15 digits, no exponent. Its length, and
// its value in `value`, exactly as ParseDoublePrefix gives them; 0 for any
// other text, which then needs ParseDoublePrefix. Inline for the parsers
// that read numbers one after another: the digits make an exact double and
// one division by an exact power of ten rounds once.
inline size_t ParsePlainDecimal(const char* begin, const char* end, double& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  auto digit = [](char ch) { return static_cast<unsigned>(ch - '0') < 10; };
  const char* at = begin;
  bool negative = false;
  if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
  // Wraps harmlessly past 18 digits: such numbers are refused below.
  uint64_t significand = 0;
  const char* first = at;
  for (; at < end && digit(*at); ++at) significand = significand * 10 + static_cast<uint64_t>(*at - '0');
  ptrdiff_t digits = at - first;
  ptrdiff_t fraction = 0;
  if (at < end && *at == '.') {
    const char* point = ++at;
    for (; at < end && digit(*at); ++at) significand = significand * 10 + static_cast<uint64_t>(*at - '0');
    fraction = at - point;
    digits += fraction;
  }
  if (digits == 0 || digits > 15 || (at < end && (*at == 'e' || *at == 'E'))) return 0;
  // At most 15 digits: exact as a signed integer and as a double.
  double magnitude = static_cast<double>(static_cast<int64_t>(significand));
  if (fraction > 0) magnitude /= kPowers[fraction];
  value = negative ? -magnitude : magnitude;
  return static_cast<size_t>(at - begin);
}

// `value` rounded to float; nullopt when it is not finite or rounds to an
// infinity. Inline: every coordinate read passes through it.
inline std::optional<float> NarrowToFloat(double value) {
  // Halfway between the largest float and 2^128: from here on, rounding
  // gives an infinity.
  constexpr double kLimit = 3.4028235677973366e38;
  if (!(value < kLimit && value > -kLimit)) return std::nullopt;
  return static_cast<float>(value);
}

// Exact decimal arithmetic on number texts of that grammar: the text of
// a - b, in plain positional notation, computed without rounding. nullopt
// when either text is not a number or its exponent is absurdly large.
// Rationale: the SVG form flips the vertical axis (y' = height - y); doing
// that in decimal lets the reader undo the writer's flip exactly, which no
// binary floating-point type can do for values much smaller than the page.
std::optional<std::string> DecimalDifference(std::string_view a, std::string_view b);

}  // namespace corvane::host::io
