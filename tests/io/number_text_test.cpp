#include "host/io/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::host::io {
namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(NumberText, FormatFloatIsShortestAndExact) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {{0.1f, "0.1"}, {612.0f, "612"}, {-0.0f, "-0"}, {1e-10f, "1e-10"}, {2.5f, "2.5"},
                        {1.0f / 3, "0.33333334"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat(c.value), c.text);
    auto back = ParseFloat(FormatFloat(c.value));
    ASSERT_TRUE(back);
    EXPECT_TRUE(SameBits(*back, c.value)) << c.text;
  }
}

TEST(NumberText, EveryFloatPatternSurvivesTextAndJsonDouble) {
  // A spread of bit patterns over all exponents, including subnormals.
  for (uint32_t bits = 0; bits < 0x7f800000u; bits += 0x00012345u) {
    for (uint32_t sign : {0u, 0x80000000u}) {
      uint32_t pattern = bits | sign;
      float value;
      std::memcpy(&value, &pattern, sizeof value);
      auto parsed = ParseFloat(FormatFloat(value));
      ASSERT_TRUE(parsed) << FormatFloat(value);
      ASSERT_TRUE(SameBits(*parsed, value)) << FormatFloat(value);
      ASSERT_TRUE(SameBits(static_cast<float>(FloatAsJsonDouble(value)), value)) << FormatFloat(value);
    }
  }
}

// What the writers must give: the standard library's shortest text.
std::string ToChars(float value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

float FromBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint32_t BitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Fractions, where most colour components are, are formatted without the
// general conversion: the text must be to_chars' to the character.
TEST(NumberText, FormatFloatGivesToCharsTextForFractions) {
  std::vector<float> values;
  // A spread over the whole range, every binade with many significands.
  for (uint32_t bits = BitsOf(0.001f) - 64; bits <= BitsOf(1.0f) + 64; bits += 37) values.push_back(FromBits(bits));
  // Powers of two, whose lower neighbour is nearer, and the values around
  // them and around the ends of the range.
  for (float edge : {0.001f, 0.01f, 0.1f, 1.0f, 0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f, 0.015625f, 0.0078125f,
                     0.00390625f, 0.001953125f, 0.0009765625f})
    for (int step = -40; step <= 40; ++step) values.push_back(FromBits(BitsOf(edge) + static_cast<uint32_t>(step)));
  // Values halfway between two shortest candidates (0.0166015625 lies
  // between 0.016601562 and 0.016601563), byte fractions as colours have,
  // and short decimals.
  values.insert(values.end(), {0.0166015625f, 0.0205078125f, 0.0478515625f, 0.1f, 0.2f, 0.3f, 0.7f, 0.999f});
  for (int byte = 0; byte <= 255; ++byte) {
    float fraction = static_cast<float>(byte) / 255.0f;
    for (int step = -2; step <= 2; ++step) values.push_back(FromBits(BitsOf(fraction) + static_cast<uint32_t>(step)));
  }
  // Random bit patterns over every exponent, both signs, outside the range
  // too (those take the general conversion).
  uint64_t state = 0x2545f4914f6cdd1du;
  for (int i = 0; i < 200000; ++i) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    values.push_back(FromBits(static_cast<uint32_t>(state)));
  }
  values.insert(values.end(), {0.0f, -0.0f, 1.0f, -0.5f, std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::denorm_min(), std::nanf("")});
  size_t differences = 0;
  for (float value : values) {
    const std::string expected = ToChars(value);
    std::string appended = "x";
    AppendFloat(appended, value);
    char buffer[kFloatTextRoom];
    const std::string written(buffer, WriteFloat(buffer, value));
    if (FormatFloat(value) != expected || appended != "x" + expected || written != expected) {
      ADD_FAILURE() << std::hex << BitsOf(value) << ": " << FormatFloat(value) << " " << written << " against "
                    << expected;
      if (++differences == 10) break;
    }
  }
  EXPECT_GT(values.size(), size_t{2000000});
}

TEST(NumberText, ScanNumberFollowsTheSvgGrammar) {
  struct Case {
    const char* text;
    size_t length;
  };
  const Case cases[] = {{"12", 2},     {"-1.5e3x", 6}, {".5.5", 2},  {"1.", 2},   {"+3", 2},   {"1e", 1},
                        {"1e+", 1},    {"-", 0},       {".", 0},     {"nan", 0},  {"inf", 0},  {"e5", 0},
                        {"10-20", 2},  {"0.5E-2,", 6}};
  for (const Case& c : cases) EXPECT_EQ(ScanNumber(c.text), c.length) << c.text;
}

TEST(NumberText, ParseRefusesWhatIsNotOneWholeNumber) {
  for (const char* text : {"", " 1", "1 ", "1px", "nan", "inf", "0x10", "1e39", "--1"})
    EXPECT_FALSE(ParseFloat(text)) << text;
  EXPECT_EQ(ParseFloat("+2.5e1"), 25.0f);
  EXPECT_FALSE(ParseDouble("1e400"));
}

// The standard library's correctly rounded conversion, with the grammar's
// rules on top (a leading '+', no infinities): what the parsers must give.
template <class T>
std::optional<T> Reference(std::string_view text) {
  if (text.empty() || ScanNumber(text) != text.size()) return std::nullopt;
  if (text[0] == '+') text.remove_prefix(1);
  T value{};
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

template <class T>
bool SameResult(std::optional<T> a, std::optional<T> b) {
  if (!a || !b) return !a && !b;
  return std::memcmp(&*a, &*b, sizeof(T)) == 0;
}

// Every form the parsers take apart: the fast conversions must agree with
// the general one to the bit, and hand everything else to it.
void ExpectLikeTheReference(const std::string& text) {
  EXPECT_TRUE(SameResult(ParseDouble(text), Reference<double>(text))) << text;
  EXPECT_TRUE(SameResult(ParseFloat(text), Reference<float>(text))) << text;
  // The same number followed by more path data.
  for (const char* after : {"", " 1", ",2", "-3", ".5", "L", "e", "e+"}) {
    std::string data = text + after;
    size_t length = ScanNumber(data);
    NumberPrefix prefix = ParseDoublePrefix(data);
    ASSERT_EQ(prefix.length, length) << data;
    EXPECT_TRUE(SameResult(prefix.value, length ? Reference<double>(data.substr(0, length)) : std::nullopt)) << data;
  }
}

TEST(NumberText, FastConversionsAgreeWithTheGeneralOne) {
  const char* const cases[] = {
      "0", "-0", "+0", "0.0", "-0.000", "00012", "1", "-7", "+7", "12.5", "-12.5", ".5", "-.5", "+.5", "5.",
      "-5.", ".", "-", "+", "", "0.1", "0.2", "0.3", "4.35", "1234.5678", "-0.000001", "3.14159265358979",
      // 15 significant digits and beyond, where one division stops being exact.
      "123456789012345", "1234567890123456", "12345678901234567890", "9007199254740993", "0.123456789012345",
      "0.1234567890123456", "0.30000000000000004", "000000000000000000001.5", "1.00000000000000000000001",
      // Exponents: the fast float path, and the general one beyond it.
      "1e0", "1e10", "1e11", "1e22", "1e23", "1E-22", "1e-23", "2E+3", "123.456e5", "1.5e-7", "-4e-10",
      "16777216", "16777217", "16777217e1", "3.4028235e38", "3.4028236e38", "1e39", "1e-46", "1e-400", "1e400",
      "0e999", "0e5000", "-0e-5000", "1e0000000000000000000003", "7e-1000000000000", "1.e5", "1e", "1e+"};
  for (const char* text : cases) ExpectLikeTheReference(text);
}

TEST(NumberText, FastConversionsAgreeOnAGeneratedSpread) {
  // Digit strings of every length up to 20, the point anywhere, signs and
  // small and large exponents: a fixed pseudo-random spread.
  uint64_t state = 0x9e3779b97f4a7c15u;
  auto next = [&](uint64_t n) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return (state >> 33) % n;
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    if (next(4) == 0) text += next(2) ? '-' : '+';
    size_t digits = 1 + next(20);
    size_t point = next(digits + 2);
    for (size_t d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + next(10));
    }
    if (next(3) == 0) text += (next(2) ? "e" : "E") + std::to_string(static_cast<int>(next(80)) - 40);
    ExpectLikeTheReference(text);
  }
}

TEST(NumberText, NarrowToFloatStopsWhereRoundingReachesInfinity) {
  EXPECT_EQ(NarrowToFloat(3.4028235e38), std::numeric_limits<float>::max());
  EXPECT_FALSE(NarrowToFloat(3.5e38));
  EXPECT_FALSE(NarrowToFloat(std::nan("")));
  EXPECT_EQ(NarrowToFloat(-1.5), -1.5f);
}

TEST(NumberText, DecimalDifferenceIsExact) {
  struct Case {
    const char* a;
    const char* b;
    const char* difference;
  };
  const Case cases[] = {
      {"792", "100", "692"},
      {"792", "1e-10", "791.9999999999"},
      {"792", "-3e20", "300000000000000000792"},
      {"0.1", "0.3", "-0.2"},
      {"1.25", "1.25", "0"},
      {"-2", "-0.5", "-1.5"},
      {"1e2", "0.001", "99.999"},
      {"792", "791.9999999999", "0.0000000001"},
      {"+5", "-.5", "5.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecimalDifference(c.a, c.b), c.difference) << c.a << " - " << c.b;
  EXPECT_FALSE(DecimalDifference("1e999", "1"));
  EXPECT_FALSE(DecimalDifference("x", "1"));
}

TEST(NumberText, FlippingTwiceInDecimalGivesTheFloatBack) {
  // What the SVG form relies on: y -> H - y -> H - (H - y) is exact, even for
  // values far smaller than H, where binary arithmetic loses them.
  const float height = 841.75f;
  for (float y : {1e-10f, -3.5e-7f, 0.1f, 700.125f, 1e30f, -4.37e-8f, 1.4e-45f}) {
    auto flipped = DecimalDifference(FormatFloat(height), FormatFloat(y));
    ASSERT_TRUE(flipped);
    auto back = DecimalDifference(FormatFloat(height), *flipped);
    ASSERT_TRUE(back);
    auto value = ParseFloat(*back);
    ASSERT_TRUE(value);
    EXPECT_TRUE(SameBits(*value, y)) << y << " came back as " << *value;
  }
}

}  // namespace
}  // namespace corvane::host::io
