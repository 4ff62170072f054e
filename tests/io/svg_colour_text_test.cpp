// The text the writers give colours and paint properties.
#include "io_support.h"

#include "host/io/colour_data.h"
#include "host/io/svg_style.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace corvane::testing {
namespace {

using host::io::ColourText;
using host::io::NeedsIccColour;

Colour PaintServer(const char* text) { return host::io::ParsePaint(text).colour; }

Colour WithNan(Colour colour) {
  float nan = std::nanf("");
  std::memcpy(colour.data.raw, &nan, sizeof nan);
  return colour;
}

// Every kind of colour: the exact text, and the quick answer to whether it
// needs an icc-color agrees with the text.
TEST(ColourText, EachKindOfColour) {
  struct Case {
    Colour colour;
    const char* text;
  };
  const Case cases[] = {
      {Rgb(1, 0, 0), "#ff0000"},
      {Rgb(0, 0, 0), "#000000"},
      {Rgb(0.2f, 0.4f, 0.6f), "#336699"},
      {Rgb(0.303f, 0.1f, 0), "#4d1a00 icc-color(corvane-rgb, 0.303, 0.1, 0)"},
      {Rgb(1.5f, -0.25f, 0.5f), "#ff0080 icc-color(corvane-rgb, 1.5, -0.25, 0.5)"},
      {Rgb(1e-7f, 0, 1), "#0000ff icc-color(corvane-rgb, 1e-07, 0, 1)"},
      {Grey(0), "#ffffff icc-color(corvane-grey, 0)"},
      {Grey(0.25f), "#bfbfbf icc-color(corvane-grey, 0.25)"},
      {Cmyk(0.1f, 0.2f, 0.3f, 0.4f), "#8a7a6b icc-color(corvane-cmyk, 0.1, 0.2, 0.3, 0.4)"},
      {Cmyk(0, 0, 0, 1), "#000000 icc-color(corvane-cmyk, 0, 0, 0, 1)"},
      {Cmyk(2, -1, 0, 0), "#00ffff icc-color(corvane-cmyk, 2, -1, 0, 0)"},
      {Opaque(7, 3), "#808080"},
      {WithNan(Rgb(0, 0, 0)), "#808080"},
      {PaintServer("url(#g)"), "url(#g)"},
      {PaintServer("url(#g) #ff0000"), "url(#g) #ff0000"},
  };
  for (const Case& c : cases) {
    const std::string text = ColourText(c.colour);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(NeedsIccColour(c.colour), text.find(" icc-color(") != std::string::npos) << c.text;
  }
}

// The hex digits and the test for whether they hold a channel exactly round
// channel * 255 as lround does, halves away from zero; checked around every
// byte value and its halves, where rounding could go either way.
TEST(ColourText, HexDigitsRoundAsLround) {
  auto expectedHex = [](float red, float green, float blue) {
    std::string hex = "#";
    for (float channel : {red, green, blue}) {
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02lx", std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
      hex += digits;
    }
    return hex;
  };
  auto exact = [](float channel) {
    if (!(channel >= 0.0f && channel <= 1.0f)) return false;
    float back = static_cast<float>(std::lround(channel * 255.0f)) / 255.0f;
    return std::memcmp(&back, &channel, sizeof back) == 0;
  };
  std::vector<float> channels = {-1.0f, -0.0f, 2.0f, 1.0f, 0.5f};
  for (int n = 0; n <= 255; ++n) {
    for (float target : {static_cast<float>(n) / 255.0f, (static_cast<float>(n) + 0.5f) / 255.0f}) {
      uint32_t bits;
      std::memcpy(&bits, &target, sizeof bits);
      for (int step = -3; step <= 3; ++step) {
        uint32_t near = bits + static_cast<uint32_t>(step);
        float value;
        std::memcpy(&value, &near, sizeof value);
        if (std::isfinite(value)) channels.push_back(value);
      }
    }
  }
  for (size_t i = 0; i < channels.size(); ++i) {
    const float red = channels[i], green = channels[(i * 7 + 3) % channels.size()],
                blue = channels[(i * 13 + 5) % channels.size()];
    const std::string text = ColourText(Rgb(red, green, blue));
    EXPECT_EQ(text.substr(0, 7), expectedHex(red, green, blue)) << red << " " << green << " " << blue;
    const bool needsIcc = !(exact(red) && exact(green) && exact(blue));
    EXPECT_EQ(text.find(" icc-color(") != std::string::npos, needsIcc) << text;
    EXPECT_EQ(NeedsIccColour(Rgb(red, green, blue)), needsIcc) << text;
  }
}

}  // namespace
}  // namespace corvane::testing
