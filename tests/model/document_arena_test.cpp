// Document::owns answers for any pointer a plug-in hands back: art of this
// document that is alive, and nothing else, however many objects the
// document holds.
#include "host/model/document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace corvane::host::testing {
namespace {

TEST(DocumentArena, OwnsExactlyItsOwnLiveArtAcrossManyChunks) {
  Document document, other;
  std::vector<Art*> made;
  // Enough objects for many chunks of growing size.
  for (int i = 0; i < 70000; ++i) made.push_back(document.createArt(i % 3 ? ArtType::Path : ArtType::Group));
  Art* foreign = other.createArt(ArtType::Path);
  for (size_t i = 0; i < made.size(); i += 997) EXPECT_TRUE(document.owns(made[i])) << i;
  EXPECT_TRUE(document.owns(made.front()));
  EXPECT_TRUE(document.owns(made.back()));
  EXPECT_FALSE(document.owns(static_cast<const Art*>(nullptr)));
  EXPECT_FALSE(document.owns(foreign));
  EXPECT_FALSE(other.owns(made[5]));
  // Pointers into an object, or to where the next object would go, are no
  // art: a plug-in's stale or corrupted reference is refused, not followed.
  auto shifted = [](const Art* art, std::ptrdiff_t bytes) {
    return reinterpret_cast<const Art*>(reinterpret_cast<const char*>(art) + bytes);
  };
  EXPECT_FALSE(document.owns(shifted(made[100], 8)));
  EXPECT_FALSE(document.owns(shifted(made[100], -8)));
  EXPECT_FALSE(document.owns(made.back() + 1)) << "allocated for but not yet made";
  Art local(ArtType::Path);
  EXPECT_FALSE(document.owns(&local));
  // Dead art is not owned; brought back to life it is again.
  made[42]->alive = false;
  EXPECT_FALSE(document.owns(made[42]));
  made[42]->alive = true;
  EXPECT_TRUE(document.owns(made[42]));
  // Objects keep their place as more are made.
  Art* first = made.front();
  first->setId("kept");
  for (int i = 0; i < 1000; ++i) document.createArt(ArtType::Path);
  EXPECT_EQ(made.front(), first);
  EXPECT_EQ(first->id(), "kept");
}

// owns() first tries the chunk where it last found an art: whichever chunk
// that is, the answer for every pointer must be the same as from scratch.
TEST(DocumentArena, TheChunkLastFoundNeverChangesTheAnswer) {
  Document document, other;
  std::vector<Art*> made;
  for (int i = 0; i < 5000; ++i) made.push_back(document.createArt(ArtType::Path));
  made[7]->alive = false;
  const std::set<const Art*> live = [&] {
    std::set<const Art*> all(made.begin(), made.end());
    all.erase(made[7]);
    return all;
  }();
  auto shifted = [](const Art* art, std::ptrdiff_t bytes) {
    return reinterpret_cast<const Art*>(reinterpret_cast<const char*>(art) + bytes);
  };
  Art local(ArtType::Path);
  const std::vector<const Art*> probes = {
      made[0],       made[1],        made[7],         made[63],        made[64],
      made[4999],    made[4999] + 1, made[0] - 1,     made[64] - 1,    shifted(made[64], 8),
      shifted(made[2000], -8),       shifted(made[4999], 1),           other.createArt(ArtType::Path),
      &local,        nullptr};
  const std::vector<const Art*> primers = {made[0], made[63], made[64], made[2500], made[4999], nullptr};
  for (const Art* primer : primers) {
    for (const Art* probe : probes) {
      document.owns(primer);
      EXPECT_EQ(document.owns(probe), live.count(probe) != 0)
          << "probe " << probe << " after " << primer;
    }
  }
}

}  // namespace
}  // namespace corvane::host::testing
