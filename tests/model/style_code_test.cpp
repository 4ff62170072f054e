// The compact style code gives back every byte of the struct it was made
// from, whatever those bytes are, and is short for the styles files hold.
#include "host/model/document.h"
#include "host/model/style_code.h"
#include "support/bytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace corvane::host::testing {
namespace {

PathStyle Bytes(const std::function<void(uint8_t*)>& fill) {
  PathStyle style;
  uint8_t bytes[sizeof(PathStyle)] = {};
  fill(bytes);
  std::memcpy(&style, bytes, sizeof style);
  return style;
}

struct Case {
  std::string name;
  PathStyle style;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"zero", PathStyle{}});
  cases.push_back({"default", DefaultArtStyle()});
  PathStyle rgb = DefaultArtStyle();
  rgb.fillPaint = 1;
  rgb.fill.kind = kThreeColour;
  rgb.fill.data.three = {0.2f, 0.6f, 1.0f};
  rgb.strokeWidth = 0.5f;
  cases.push_back({"three-colour fill", rgb});
  PathStyle spot = rgb;
  spot.stroke.kind = kSpotColour;
  for (int i = 0; i < 52; ++i) spot.stroke.data.raw[i] = static_cast<uint8_t>(i * 37 + 1);
  cases.push_back({"spot stroke", spot});
  // Bytes of the union past the colour in use, which a file never sets but a
  // plug-in may leave behind.
  PathStyle leftovers = rgb;
  leftovers.fill.data.raw[40] = 0xAB;
  leftovers.fill.data.raw[63] = 0x01;
  leftovers.stroke.data.raw[17] = 0x80;
  cases.push_back({"leftover union bytes", leftovers});
  PathStyle odd = rgb;
  odd.strokeWidth = -0.0f;
  odd.dashOffset = std::numeric_limits<float>::denorm_min();
  odd.fill.data.three.red = std::numeric_limits<float>::quiet_NaN();
  odd.fill.data.three.green = -std::numeric_limits<float>::infinity();
  odd.dashCount = 6;
  for (int i = 0; i < 6; ++i) odd.dashes[i] = static_cast<float>(i) * 1e30f;
  odd.evenOdd = -1;
  cases.push_back({"signed zero, NaN, infinity, denormal, full dashes", odd});
  cases.push_back({"every byte set", Bytes([](uint8_t* b) { std::memset(b, 0xFF, sizeof(PathStyle)); })});
  cases.push_back({"every byte distinct from its neighbours",
                   Bytes([](uint8_t* b) { for (size_t i = 0; i < sizeof(PathStyle); ++i) b[i] = static_cast<uint8_t>(i % 255 + 1); })});
  cases.push_back({"one byte in each word position",
                   Bytes([](uint8_t* b) { for (size_t i = 0; i < sizeof(PathStyle); i += 5) b[i] = 0x5A; })});
  cases.push_back({"last byte only", Bytes([](uint8_t* b) { b[sizeof(PathStyle) - 1] = 1; })});
  // Words that are not zero in one byte only, at each place in the word, among
  // zero words on both sides: a code that dropped or moved any byte of a word
  // it keeps gets them wrong.
  cases.push_back({"words set only in their last byte, first byte, middle bytes", Bytes([](uint8_t* b) {
                     b[4 * 10 + 3] = 0x80;
                     b[4 * 20] = 0x01;
                     b[4 * 30 + 1] = 0x7F;
                     b[4 * 31 + 2] = 0xFE;
                   })});
  cases.push_back({"every word set in its low byte only",
                   Bytes([](uint8_t* b) { for (size_t i = 0; i < sizeof(PathStyle); i += 4) b[i] = static_cast<uint8_t>(i / 4 + 1); })});
  // Pairs of words where only the second, or only the first, is not zero.
  cases.push_back({"every other word", Bytes([](uint8_t* b) {
                     for (size_t w = 0; w < kStyleWords; w += 2) std::memset(b + 4 * w, 0xA5, 4);
                   })});
  cases.push_back({"every other word, from the second", Bytes([](uint8_t* b) {
                     for (size_t w = 1; w < kStyleWords; w += 2) std::memset(b + 4 * w, 0x5A, 4);
                   })});
  PathStyle twoPaints = rgb;
  twoPaints.stroke.kind = kThreeColour;
  twoPaints.stroke.data.three = {0.9f, 0.1f, 0.3f};
  cases.push_back({"two flat paints", twoPaints});
  PathStyle twoFour = twoPaints;
  twoFour.fill.kind = kFourColour;
  twoFour.fill.data.four = {0.1f, 0.2f, 0.3f, 0.4f};
  cases.push_back({"four-colour fill, three-colour stroke", twoFour});
  return cases;
}

TEST(StyleCode, GivesBackEveryByte) {
  for (const Case& c : Cases()) {
    uint8_t code[kMaxStyleCode + 8];
    std::memset(code, 0xCC, sizeof code);
    const size_t length = EncodeStyle(c.style, code);
    EXPECT_LE(length, kMaxStyleCode) << c.name;
    EXPECT_EQ(code[length], 0xCC) << c.name << ": wrote past its length";
    // Decoded over a struct full of other bytes: none of them may survive.
    PathStyle back;
    std::memset(&back, 0x77, sizeof back);
    EXPECT_EQ(DecodeStyle(code, back), length) << c.name;
    EXPECT_EQ(std::memcmp(&back, &c.style, sizeof back), 0) << c.name;
  }
}

TEST(StyleCode, CodesFollowEachOtherInOneBuffer) {
  const std::vector<Case> cases = Cases();
  std::vector<uint8_t> buffer(cases.size() * kMaxStyleCode);
  size_t at = 0;
  for (const Case& c : cases) at += EncodeStyle(c.style, buffer.data() + at);
  at = 0;
  for (const Case& c : cases) {
    PathStyle back;
    at += DecodeStyle(buffer.data() + at, back);
    EXPECT_EQ(std::memcmp(&back, &c.style, sizeof back), 0) << c.name;
  }
}

// What the code is for: the styles of drawing files take a fraction of the
// struct and stay in the art itself, and only a struct with every word set
// takes the longest code.
TEST(StyleCode, TypicalStylesAreShort) {
  uint8_t code[kMaxStyleCode];
  const struct {
    const char* name;
    size_t most;
  } typical[] = {
      {"zero", kStyleMaskBytes},
      {"default", sizeof(PathStyle) / 5},
      {"three-colour fill", StoredStyle::kInline},
      {"two flat paints", StoredStyle::kInline},
  };
  for (const Case& c : Cases()) {
    for (const auto& t : typical) {
      if (c.name == t.name) {
        EXPECT_LE(EncodeStyle(c.style, code), t.most) << c.name;
      }
    }
    if (c.name == "every byte set" || c.name == "every word set in its low byte only") {
      EXPECT_EQ(EncodeStyle(c.style, code), kMaxStyleCode) << c.name;
    }
    if (c.name == "every other word") {
      EXPECT_EQ(EncodeStyle(c.style, code), kStyleMaskBytes + 4 * ((kStyleWords + 1) / 2)) << c.name;
    }
  }
  // One more paint component than that goes to the heap: the inline room is
  // where the line falls, not further.
  PathStyle longer = Cases()[0].style;
  for (const Case& c : Cases())
    if (c.name == "four-colour fill, three-colour stroke") longer = c.style;
  EXPECT_EQ(EncodeStyle(longer, code), StoredStyle::kInline + 4);
}

// A stored style reads back what was set, whether its code fits in the
// object or went to the heap, through copies, assignments and edits.
TEST(StoredStyleTest, KeepsEveryStyleThroughCopiesAndEdits) {
  StoredStyle empty;
  EXPECT_TRUE(SameBytes(empty.get(), PathStyle{})) << "a new art's style is all zero";
  for (const Case& c : Cases()) {
    StoredStyle stored(c.style);
    EXPECT_TRUE(SameBytes(stored.get(), c.style)) << c.name;
    StoredStyle copy(stored);
    StoredStyle assigned;
    assigned = stored;
    stored = stored;
    StoredStyle overwritten(DefaultArtStyle());
    overwritten.set(c.style);
    for (const StoredStyle* each : {&stored, &copy, &assigned, &overwritten})
      EXPECT_TRUE(SameBytes(each->get(), c.style)) << c.name;
    // A copy owns its code: changing the original leaves it as it was.
    stored.set(PathStyle{});
    EXPECT_TRUE(SameBytes(copy.get(), c.style)) << c.name;
    // From a long code to a short one and back, in one object.
    copy.set(Cases().back().style);
    copy.set(c.style);
    EXPECT_TRUE(SameBytes(copy.get(), c.style)) << c.name;
  }
}

TEST(StoredStyleTest, AnArtsStyleEditIsStoredWhenTheStatementEnds) {
  Art art(ArtType::Path);
  art.setStyle(DefaultArtStyle());
  art.editStyle()->strokeWidth = 3;
  EXPECT_EQ(art.style().strokeWidth, 3.0f);
  {
    StyleEdit edit = art.editStyle();
    edit->fill.kind = kSpotColour;
    for (int i = 0; i < 64; ++i) edit->fill.data.raw[i] = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(art.style().fill.kind, kGreyColour) << "stored only when the edit ends";
  }
  PathStyle expected = DefaultArtStyle();
  expected.strokeWidth = 3;
  expected.fill.kind = kSpotColour;
  for (int i = 0; i < 64; ++i) expected.fill.data.raw[i] = static_cast<uint8_t>(i + 1);
  EXPECT_TRUE(SameBytes(art.style(), expected));
}

// New art gets the newArtStyle of the moment it is made.
TEST(StoredStyleTest, NewArtFollowsChangesOfTheNewArtStyle) {
  Document document;
  Art* first = document.createArt(ArtType::Path);
  document.newArtStyle.strokeWidth = 9;
  Art* second = document.createArt(ArtType::Path);
  document.newArtStyle.fill = Cases()[3].style.stroke;  // a spot colour: a long code
  Art* third = document.createArt(ArtType::Path);
  document.newArtStyle = DefaultArtStyle();
  Art* fourth = document.createArt(ArtType::Path);
  EXPECT_TRUE(SameBytes(first->style(), DefaultArtStyle()));
  EXPECT_EQ(second->style().strokeWidth, 9.0f);
  EXPECT_EQ(third->style().fill.kind, kSpotColour);
  EXPECT_EQ(third->style().strokeWidth, 9.0f);
  EXPECT_TRUE(SameBytes(fourth->style(), DefaultArtStyle()));
}

// Art made with its own style, as readers make it, holds exactly that style
// (long codes too) and leaves the style other new art gets alone.
TEST(StoredStyleTest, ArtMadeWithItsOwnStyleHoldsIt) {
  Document document;
  document.newArtStyle.strokeWidth = 9;
  Art* before = document.createArt(ArtType::Path);
  for (const Case& c : Cases()) {
    Art* art = document.createArt(ArtType::Path, c.style);
    EXPECT_TRUE(SameBytes(art->style(), c.style)) << c.name;
  }
  Art* after = document.createArt(ArtType::Path);
  EXPECT_EQ(before->style().strokeWidth, 9.0f);
  EXPECT_TRUE(SameBytes(after->style(), before->style()));
}

}  // namespace
}  // namespace corvane::host::testing
