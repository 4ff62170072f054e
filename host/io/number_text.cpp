#include "host/io/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace corvane::host::io {

std::string FormatFloat(float value) {
  std::string text;
  AppendFloat(text, value);
  return text;
}

namespace {

// The shortest text of a float in [0.001, 1), where it is always "0." and
// k fractional digits (scientific notation is never shorter there), found
// without the general conversion; its length, 0 when `value` is outside
// that range. Colour components, the commonest numbers the writers format,
// are there.
//
// value * 10^k is exact in a double for k <= 11 (24 bits times 10^k =
// 5^k * 2^k, 5^11 < 2^26). A decimal n / 10^k reads back as `value` when it
// lies in the value's rounding interval: half a unit in the last place
// either side (a quarter below a power of two, whose lower neighbour is
// nearer), bounds included when the significand is even, as reading rounds
// ties to even. Once some n fits with k digits, one fits with every longer
// k; with as many digits as make half a unit at least 1, one always fits.
// So the fewest digits are found counting down from there (or from one
// fewer, where one usually fits already); of the
// candidates with those digits, the nearer (the even one when both are as
// near) is the text to_chars gives. Every float of the range is compared
// with to_chars in the tests.
constexpr double kFractionPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};

struct FractionProbe {
  double value, halfUnit;
  bool inclusive, lowerCloser;

  // n when some n / 10^k reads back as the value, else -1.
  int64_t digits(int k) const {
    const double scaled = value * kFractionPowers[k];  // exact
    const auto whole = static_cast<int64_t>(scaled);
    const double below = scaled - static_cast<double>(whole);  // exact, as is 1 - below
    const double above = 1 - below;
    const double reach = halfUnit * kFractionPowers[k];  // exact
    const double reachBelow = lowerCloser ? reach / 2 : reach;
    const bool floorFits = inclusive ? below <= reachBelow : below < reachBelow;
    const bool ceilingFits = inclusive ? above <= reach : above < reach;
    if (!floorFits && !ceilingFits) return -1;
    // Of two, the nearer; of two as near, the even one.
    const bool takeFloor = floorFits && (!ceilingFits || below < above || (below == above && whole % 2 == 0));
    return takeFloor ? whole : whole + 1;
  }
};

// For each float exponent of the range, the digits that make half a unit in
// the last place at least 1 (in units of the last digit).
constexpr std::array<int8_t, 10> kSureDigits = [] {
  std::array<int8_t, 10> sure{};
  for (int exponent = 0; exponent < 10; ++exponent) {  // biased 117 + exponent
    double halfUnit = 1;
    for (int i = 0; i < 127 + 24 - 117 - exponent; ++i) halfUnit /= 2;
    int k = 0;
    while (halfUnit * kFractionPowers[k] < 1) ++k;
    sure[static_cast<size_t>(exponent)] = static_cast<int8_t>(k);
  }
  return sure;
}();

size_t ShortFractionText(float value, char* out) {
  if (!(value >= 0.001f && value < 1.0f)) return 0;
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const uint32_t exponent = bits >> 23;  // from 117 to 126 here
  // Half a unit in the last place, 2^(exponent - 127 - 24), as a double.
  const uint64_t halfBits = static_cast<uint64_t>(exponent - 127 - 24 + 1023) << 52;
  double halfUnit;
  std::memcpy(&halfUnit, &halfBits, sizeof halfUnit);
  const FractionProbe probe{value, halfUnit, (bits & 1) == 0, (bits & 0x7FFFFFu) == 0};
  // Most floats need one digit fewer than the sure count: the count down
  // starts there, and only where that fails are the sure digits taken.
  const int sure = kSureDigits[exponent - 117];
  int k = sure - 1;
  int64_t digits = probe.digits(k);
  if (digits < 0) {
    k = sure;
    digits = probe.digits(k);
    if (digits < 0) return 0;  // cannot happen
  } else {
    for (int64_t fewer; k > 1 && (fewer = probe.digits(k - 1)) >= 0; --k) digits = fewer;
  }
  // digits < 10^k, as 1.0 reads back as itself: k digits, leading zeros kept.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  out[0] = '0';
  out[1] = '.';
  auto rest = static_cast<uint64_t>(digits);
  int at = k + 1;
  for (; at >= 3; at -= 2, rest /= 100) std::memcpy(out + at - 1, kPairs + 2 * (rest % 100), 2);
  if (at == 2) out[2] = static_cast<char>('0' + rest);
  return static_cast<size_t>(k) + 2;
}

}  // namespace

char* WriteFloat(char* at, float value) {
  if (size_t length = ShortFractionText(value, at)) return at + length;
  // The ends of the colour range, as common as the fractions between.
  if (value == 0.0f && !std::signbit(value)) {
    *at = '0';
    return at + 1;
  }
  if (value == 1.0f) {
    *at = '1';
    return at + 1;
  }
  return std::to_chars(at, at + kFloatTextRoom, value).ptr;
}

void AppendFloat(std::string& out, float value) {
  char buffer[kFloatTextRoom];
  out.append(buffer, WriteFloat(buffer, value));
}

double FloatAsJsonDouble(float value) {
  if (!std::isfinite(value)) return value;
  std::string text = FormatFloat(value);
  double parsed = 0;
  std::from_chars(text.data(), text.data() + text.size(), parsed);
  // A decimal this short cannot land on a rounding boundary between two
  // floats in practice; the check keeps the guarantee unconditional.
  return static_cast<float>(parsed) == value ? parsed : static_cast<double>(value);
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t ScanDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// Powers of ten that double and float hold exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

template <class T>
struct FastLimits;
template <>
struct FastLimits<double> {
  static constexpr uint64_t kMaxSignificand = uint64_t{1} << 53;
  static constexpr int kMaxPower = 22;
};
template <>
struct FastLimits<float> {
  static constexpr uint64_t kMaxSignificand = uint64_t{1} << 24;
  static constexpr int kMaxPower = 10;
};

// The value of a whole number text (ScanNumber's grammar, already checked)
// when one multiplication or division in T gives it correctly rounded: the
// significand and the power of ten are both exact in T, so the single
// operation rounds once. False when the text needs the general conversion.
template <class T>
bool ParseExactly(std::string_view text, T& value) {
  size_t at = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') negative = text[at++] == '-';
  uint64_t significand = 0;
  int digits = 0;  // significant ones, leading zeros aside
  int power = 0;
  auto digit = [&](char ch) {
    if (significand == 0 && ch == '0') return;
    if (++digits > 17) return;
    significand = significand * 10 + static_cast<uint64_t>(ch - '0');
  };
  for (; at < text.size() && IsDigit(text[at]); ++at) digit(text[at]);
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && IsDigit(text[at]); ++at) {
      digit(text[at]);
      --power;
    }
  }
  if (digits > 17) return false;
  if (at < text.size()) {  // 'e' or 'E', then an optional sign and digits
    ++at;
    bool negativeExponent = false;
    if (text[at] == '+' || text[at] == '-') negativeExponent = text[at++] == '-';
    int exponent = 0;
    for (; at < text.size(); ++at) {
      exponent = exponent * 10 + (text[at] - '0');
      if (exponent > 1000) return false;
    }
    power += negativeExponent ? -exponent : exponent;
  }
  if (significand == 0) {
    value = negative ? -T(0) : T(0);
    return true;
  }
  if (significand > FastLimits<T>::kMaxSignificand || power < -FastLimits<T>::kMaxPower ||
      power > FastLimits<T>::kMaxPower)
    return false;
  T magnitude = static_cast<T>(significand);
  T scale = static_cast<T>(kExactPowers[power < 0 ? -power : power]);
  magnitude = power < 0 ? magnitude / scale : magnitude * scale;
  value = negative ? -magnitude : magnitude;
  return true;
}

// ParsePlainDecimal for a NumberPrefix.
bool ParsePlainPrefix(std::string_view text, NumberPrefix& number) {
  double value = 0;
  size_t length = ParsePlainDecimal(text.data(), text.data() + text.size(), value);
  if (length == 0) return false;
  number.length = length;
  number.value = value;
  return true;
}

// `text` is a whole number of ScanNumber's grammar.
template <class T>
std::optional<T> ParseScanned(std::string_view text) {
  if (T exact{}; ParseExactly(text, exact)) return exact;
  // from_chars takes no leading '+'.
  if (text[0] == '+') text.remove_prefix(1);
  T value{};
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  if (text.empty() || ScanNumber(text) != text.size()) return std::nullopt;
  return ParseScanned<T>(text);
}

template <>
std::optional<double> ParseWhole<double>(std::string_view text) {
  if (NumberPrefix plain; ParsePlainPrefix(text, plain) && plain.length == text.size()) return plain.value;
  if (text.empty() || ScanNumber(text) != text.size()) return std::nullopt;
  return ParseScanned<double>(text);
}

// value = (negative ? -1 : 1) * digits * 10^exponent, digits without
// leading zeros ("" for zero).
struct Decimal {
  bool negative = false;
  std::string digits;
  long exponent = 0;
};

constexpr long kMaxExponent = 400;

std::optional<Decimal> ParseDecimal(std::string_view text) {
  if (text.empty() || ScanNumber(text) != text.size()) return std::nullopt;
  Decimal d;
  size_t at = 0;
  if (text[at] == '+' || text[at] == '-') d.negative = text[at++] == '-';
  for (; at < text.size() && (IsDigit(text[at]) || text[at] == '.'); ++at) {
    if (text[at] == '.') continue;
    d.digits.push_back(text[at]);
  }
  size_t point = text.find('.');
  size_t mantissaEnd = at;
  if (point != std::string_view::npos) d.exponent = -static_cast<long>(mantissaEnd - point - 1);
  if (at < text.size()) {  // exponent part
    long e = std::strtol(std::string(text.substr(at + 1)).c_str(), nullptr, 10);
    if (e > kMaxExponent || e < -kMaxExponent) return std::nullopt;
    d.exponent += e;
  }
  size_t first = d.digits.find_first_not_of('0');
  d.digits.erase(0, first == std::string::npos ? d.digits.size() : first);
  if (d.digits.empty()) d.negative = false;
  if (d.exponent > 2 * kMaxExponent || d.exponent < -2 * kMaxExponent) return std::nullopt;
  return d;
}

// Magnitudes as digit strings of equal length, most significant first.
int CompareDigits(const std::string& a, const std::string& b) {
  return a == b ? 0 : (a < b ? -1 : 1);
}

std::string AddDigits(const std::string& a, const std::string& b) {
  std::string sum(a.size() + 1, '0');
  int carry = 0;
  for (size_t i = a.size(); i-- > 0;) {
    int digit = (a[i] - '0') + (b[i] - '0') + carry;
    sum[i + 1] = static_cast<char>('0' + digit % 10);
    carry = digit / 10;
  }
  sum[0] = static_cast<char>('0' + carry);
  return sum;
}

// a >= b.
std::string SubtractDigits(const std::string& a, const std::string& b) {
  std::string difference(a.size(), '0');
  int borrow = 0;
  for (size_t i = a.size(); i-- > 0;) {
    int digit = (a[i] - '0') - (b[i] - '0') - borrow;
    borrow = digit < 0;
    difference[i] = static_cast<char>('0' + digit + (borrow ? 10 : 0));
  }
  return difference;
}

std::string FormatDecimal(bool negative, std::string digits, long exponent) {
  size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return "0";
  digits.erase(0, first);
  while (exponent < 0 && digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  std::string text = negative ? "-" : "";
  if (exponent >= 0) return text + digits + std::string(static_cast<size_t>(exponent), '0');
  size_t fraction = static_cast<size_t>(-exponent);
  if (digits.size() <= fraction) digits.insert(0, fraction - digits.size() + 1, '0');
  return text + digits.substr(0, digits.size() - fraction) + "." + digits.substr(digits.size() - fraction);
}

}  // namespace

size_t ScanNumber(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  size_t integerEnd = ScanDigits(text, at);
  bool integerDigits = integerEnd > at;
  at = integerEnd;
  bool fractionDigits = false;
  if (at < text.size() && text[at] == '.') {
    size_t fractionEnd = ScanDigits(text, at + 1);
    fractionDigits = fractionEnd > at + 1;
    if (integerDigits || fractionDigits) at = fractionEnd;
  }
  if (!integerDigits && !fractionDigits) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    size_t e = at + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    size_t exponentEnd = ScanDigits(text, e);
    if (exponentEnd > e) at = exponentEnd;
  }
  return at;
}

std::optional<float> ParseFloat(std::string_view text) { return ParseWhole<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseWhole<double>(text); }

NumberPrefix ParseDoublePrefix(std::string_view text) {
  NumberPrefix number;
  if (ParsePlainPrefix(text, number)) return number;
  number.length = ScanNumber(text);
  if (number.length > 0) number.value = ParseScanned<double>(text.substr(0, number.length));
  return number;
}

std::optional<std::string> DecimalDifference(std::string_view a, std::string_view b) {
  auto x = ParseDecimal(a);
  auto y = ParseDecimal(b);
  if (!x || !y) return std::nullopt;
  y->negative = !y->negative && !y->digits.empty();
  long exponent = std::min(x->exponent, y->exponent);
  std::string xd = x->digits + std::string(static_cast<size_t>(x->exponent - exponent), '0');
  std::string yd = y->digits + std::string(static_cast<size_t>(y->exponent - exponent), '0');
  size_t width = std::max(xd.size(), yd.size());
  xd.insert(0, width - xd.size(), '0');
  yd.insert(0, width - yd.size(), '0');
  if (x->negative == y->negative) return FormatDecimal(x->negative, AddDigits(xd, yd), exponent);
  if (CompareDigits(xd, yd) >= 0) return FormatDecimal(x->negative, SubtractDigits(xd, yd), exponent);
  return FormatDecimal(y->negative, SubtractDigits(yd, xd), exponent);
}

}  // namespace corvane::host::io
