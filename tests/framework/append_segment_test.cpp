// AppendSegment against the real host's path suite: segments land in order,
// and a path at the host's limit ends the run with 'NESS' instead of
// wrapping the 16-bit index onto its first segments.
#include <gtest/gtest.h>

#include "framework/host.h"
#include "host/model/document.h"
#include "support/hosted.h"

namespace {

namespace host = corvane::host;

class HostedAppend : public corvane::testing::HostedFramework {
 protected:
  void SetUp() override { Obtain(kPathSuite, kPathSuiteVersion, &sPath); }

  host::Art* NewPath() {
    host::Art* art = doc_.createArt(host::ArtType::Path);
    art->setStyle(host::DefaultArtStyle());
    layer_->art.push_back(art);
    doc_.relink();
    return art;
  }

  static PathSegment At(Real h, Real v) {
    PathSegment s{};
    s.p = s.in = s.out = RealPoint{h, v};
    return s;
  }
};

TEST_F(HostedAppend, SegmentsLandInOrderAndAreCounted) {
  host::Art* art = NewPath();
  int32_t count = 0;
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(AppendSegment(reinterpret_cast<ArtRef>(art), &count, At(Real(i), Real(10 * i))),
              kNoError);
  }
  EXPECT_EQ(count, 3);
  ASSERT_EQ(art->segments.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(art->segments[i].p.h, Real(i));
    EXPECT_EQ(art->segments[i].p.v, Real(10 * i));
  }
}

// The path holds the most segments it can: the next one, and any count past
// the 16-bit range (which a 16-bit counter would have wrapped to a negative
// or early index), is refused with 'NESS' and leaves the path as it was.
TEST_F(HostedAppend, APathAtTheLimitIsRefusedWithNessAndKeptWhole) {
  host::Art* art = NewPath();
  art->segments.assign(kMaxSegments, At(1, 1));
  art->segments[0] = At(7, 7);
  const ArtRef ref = reinterpret_cast<ArtRef>(art);
  for (int32_t start : {int32_t(kMaxSegments), int32_t(kMaxSegments) + 1, 65536 + 3, -1}) {
    SCOPED_TRACE(start);
    int32_t count = start;
    EXPECT_EQ(AppendSegment(ref, &count, At(2, 2)), kTooManySegmentsError);
    EXPECT_EQ(count, start);
    EXPECT_EQ(art->segments.size(), size_t(kMaxSegments));
    EXPECT_EQ(art->segments[0].p.h, 7.0f);
    EXPECT_EQ(art->segments[3].p.h, 1.0f);
  }
  // One below the limit still fits.
  art->segments.pop_back();
  int32_t count = kMaxSegments - 1;
  EXPECT_EQ(AppendSegment(ref, &count, At(2, 2)), kNoError);
  EXPECT_EQ(count, int32_t(kMaxSegments));
  EXPECT_EQ(art->segments.back().p.h, 2.0f);
}

}  // namespace
