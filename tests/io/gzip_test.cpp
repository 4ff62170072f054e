// The gzip form of documents: round trips, and damaged or hostile data.
#include <gtest/gtest.h>

#include <string>

#include "host/io/gzip.h"

namespace corvane::testing {
namespace {

using host::Gunzip;
using host::Gzip;

// Repeats path elements with a rising number until there are at least `size` bytes, then cuts to
// exactly `size`; for size 0 the loop never runs and the text is empty, and for size 1 the text is
// "<".
std::string Text(size_t size) {
  std::string text;
  for (size_t i = 0; text.size() < size; ++i) text += "<path d=\"M " + std::to_string(i) + ",0 L 1,1\"/>\n";
  text.resize(size);
  return text;
}

TEST(Gzip, RoundTripsTextsOfAnySize) {
  // Covers the empty text, a single byte, a small text and 3 << 20 = 3145728 bytes; the 64 MB
  // limit below stays well above the largest.
  for (size_t size : {size_t{0}, size_t{1}, size_t{1000}, size_t{3} << 20}) {
    const std::string text = Text(size);
    const std::string packed = Gzip(text);
    EXPECT_TRUE(host::LooksGzipped(packed));
    std::string error;
    auto unpacked = Gunzip(packed, size_t{64} << 20, &error);
    ASSERT_TRUE(unpacked) << size << ": " << error;
    EXPECT_EQ(*unpacked, text);
  }
}

// gzip allows members one after another (`cat a.gz b.gz`).
TEST(Gzip, ReadsMembersOneAfterAnother) {
  std::string error;
  // Two gzip members joined end to end must expand to their two texts joined.
  EXPECT_EQ(Gunzip(Gzip("first ") + Gzip("second"), 1 << 20, &error), "first second") << error;
}

TEST(Gzip, RefusesDamagedTruncatedAndHostileData) {
  // XOR with 0x55 changes the middle byte whatever its value, so the compressed body is damaged
  // somewhere inside and not at its ends.
  const std::string good = Gzip(Text(100000));
  std::string flipped = good;
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x55);
  struct Case {
    const char* name;
    std::string bytes;
    size_t limit;
    const char* message;
  };
  // "trailer cut" drops the final 4 bytes of the gzip trailer; "junk after" must still be refused
  // even though whole members may follow one another; the two limit cases expand 8 MB of zeros and
  // 1 MB plus one byte against a 1 MB limit.
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2), 1 << 20, "truncated gzip data"},
      {"trailer cut", good.substr(0, good.size() - 4), 1 << 20, "truncated gzip data"},
      {"damaged", flipped, 1 << 20, "damaged gzip data"},
      {"junk after", good + "junk", 1 << 20, "data after the end of the gzip stream"},
      // A small file that expands past the limit is stopped at the limit.
      {"bomb", Gzip(std::string(size_t{8} << 20, '\0')), size_t{1} << 20, "expands beyond 1 MB"},
      {"exactly one past the limit", Gzip(std::string((1 << 20) + 1, 'x')), size_t{1} << 20, "expands beyond"},
  };
  for (const Case& c : cases) {
    std::string error;
    // A failed Gunzip tests false, and the expected message only has to appear somewhere in the
    // error text.
    EXPECT_FALSE(Gunzip(c.bytes, c.limit, &error)) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  // Expanding to exactly 1 << 20 bytes under a limit of 1 << 20 succeeds, while one byte more
  // fails above, so the limit is inclusive.
  EXPECT_TRUE(Gunzip(Gzip(std::string(1 << 20, 'x')), size_t{1} << 20, &error)) << "exactly the limit: " << error;
}

}  // namespace
}  // namespace corvane::testing
