// Ringcaster through PluginMain: rings worked out by hand from the turn
// about the ring centre, the push along the line from the centre, the
// scale and the own turn; the step angle of every pass, the thirteen ring
// centres (the path point of a compound path included), the spiral push
// in the order the copies are made, the alternate shift and flip, both
// skip/create patterns, passes with their factors and colours, layers
// counted in ring steps, the random draw order, and the dialogs: the main
// one, Fill/Stroke Options, Skip/Create/Patterns and Multi Pass Settings,
// Reset, preview, Cancel and Go.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "plugins/ringcaster/ringcaster.h"
#include "support/colours.h"
#include "support/harness.h"

namespace corvane::testing {
namespace {

struct Pt {
  double h, v;
};

// A 20 by 10 box: left 100, right 120, bottom 100, top 110, centre (110, 105).
const std::vector<RealPoint> kBox = {{100, 100}, {120, 100}, {120, 110}, {100, 110}};
const std::vector<Pt> kBoxPts = {{100, 100}, {120, 100}, {120, 110}, {100, 110}};
// A second box, 10 by 10, to the right: centre (305, 105).
const std::vector<RealPoint> kSmall = {{300, 100}, {310, 100}, {310, 110}, {300, 110}};
const std::vector<Pt> kSmallPts = {{300, 100}, {310, 100}, {310, 110}, {300, 110}};

const double kPi = 3.14159265358979323846;
double Rad(double degrees) { return degrees * kPi / 180.0; }
// The step angle that spreads n steps over an arc of `degrees`.
double Spread(double degrees, int n) { return (Rad(degrees) + 0.0001) / n; }

std::vector<Pt> Turned(const std::vector<Pt>& points, double angle, Pt about) {
  std::vector<Pt> out;
  for (Pt a : points) {
    const double x = a.h - about.h, y = a.v - about.v;
    out.push_back({about.h + x * std::cos(angle) - y * std::sin(angle),
                   about.v + x * std::sin(angle) + y * std::cos(angle)});
  }
  return out;
}

std::vector<Pt> Moved(const std::vector<Pt>& points, double dx, double dy) {
  std::vector<Pt> out;
  for (Pt a : points) out.push_back({a.h + dx, a.v + dy});
  return out;
}

std::vector<Pt> Scaled(const std::vector<Pt>& points, double sx, double sy, Pt about) {
  std::vector<Pt> out;
  for (Pt a : points) out.push_back({about.h + (a.h - about.h) * sx, about.v + (a.v - about.v) * sy});
  return out;
}

// The centre of the box round the points.
Pt CentreOf(const std::vector<Pt>& points) {
  double l = points[0].h, r = l, b = points[0].v, t = b;
  for (Pt p : points) {
    l = std::min(l, p.h), r = std::max(r, p.h);
    b = std::min(b, p.v), t = std::max(t, p.v);
  }
  return {l + (r - l) / 2, b + (t - b) / 2};
}

// One copy as the ring makes it: turned by `angle` about z, pushed `push`
// (plus the shifts) along the line from z to the turned copy's centre, then
// scaled and turned about its new centre.
struct Copy {
  double angle;
  double push;
  double sx = 1, sy = 1;
  double ownTurn = 0;
  double hx = 0, hy = 0;
};

std::vector<Pt> RingCopy(const std::vector<Pt>& points, Pt z, const Copy& c) {
  std::vector<Pt> out = Turned(points, c.angle, z);
  const Pt centre = CentreOf(out);
  const double phi = std::atan2(centre.v - z.v, centre.h - z.h);
  out = Moved(out, (c.hx + c.push) * std::cos(phi), (c.hy + c.push) * std::sin(phi));
  if (c.sx != 1 || c.sy != 1) out = Scaled(out, c.sx, c.sy, CentreOf(out));
  if (c.ownTurn != 0) out = Turned(out, c.ownTurn, CentreOf(out));
  return out;
}

void ExpectAnchors(const host::Art& art, const std::vector<Pt>& expected, double tolerance = 2e-3) {
  ASSERT_EQ(art.segments.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("anchor " + std::to_string(i));
    EXPECT_NEAR(art.segments[i].p.h, expected[i].h, tolerance);
    EXPECT_NEAR(art.segments[i].p.v, expected[i].v, tolerance);
  }
}

// The values a new block starts with.
RingcasterParameters Defaults() {
  RingcasterParameters b;
  std::memset(&b, 0, sizeof b);
  b.previewOn = 1;
  b.copies = 10;
  b.scaleX = b.scaleY = 100;
  b.initialGap = 30;
  b.pathNumber = b.pointNumber = 1;
  b.centreX = b.centreY = 200;
  b.arcOverride = 360;
  b.deleteOriginal = 1;
  b.passCount = 1;
  b.passScaleX = b.passScaleY = b.passShiftX = b.passShiftY = 100;
  b.passPattern = b.passFill = b.passStrokeWeight = 100;
  b.create = 1;
  b.factor = 100;
  b.factorCreate = 1;
  b.factorOnPassRadial = b.factorOnPassAngular = b.factorOnScaleX = b.factorOnScaleY = 1;
  b.factorOnShiftX = b.factorOnShiftY = b.factorOnAngleShift = 1;
  FillStrokeOptions& fs = b.fillStroke;
  fs.fillMode = fs.strokeMode = 1;
  fs.fillCyan = fs.fillMagenta = fs.fillYellow = fs.fillBlack = 1;
  fs.fillRed = fs.fillGreen = fs.fillBlue = fs.fillGrey = 1;
  fs.strokeCyan = fs.strokeMagenta = fs.strokeYellow = fs.strokeBlack = 1;
  fs.strokeRed = fs.strokeGreen = fs.strokeBlue = fs.strokeGrey = 1;
  return b;
}

// A block that turns each copy about its own centre and pushes nothing:
// the copies show the ring angle alone.
RingcasterParameters TurnsInPlace() {
  RingcasterParameters b = Defaults();
  b.ringCentreMode = kRingPathCentre;
  b.initialGap = 0;
  b.deleteOriginal = 0;
  return b;
}

class RingcasterTest : public ::testing::Test {
 protected:
  void SetUp() override { plugin_ = &h_.load("ringcaster"); }

  RingcasterParameters* block() { return h_.block<RingcasterParameters>(*plugin_); }

  // Go sent alone with this block kept.
  HostError Run(const RingcasterParameters& b) {
    h_.host().setParameters(*plugin_, &b, sizeof b);
    return h_.repeat(*plugin_);
  }

  // Every path but the ones given, in document order: the copies.
  std::vector<host::Art*> Copies(std::vector<const host::Art*> originals = {}) {
    std::vector<host::Art*> out;
    for (host::Art* art : h_.paths()) {
      bool original = false;
      for (const host::Art* o : originals) original = original || o == art;
      if (!original) out.push_back(art);
    }
    return out;
  }

  // Steps that switch the preview off, then the given ones, then install
  // the random cycle, so that only the run of Go draws from it.
  std::vector<Step> Quiet(std::vector<Step> steps, std::vector<float> cycle = {}) {
    std::vector<Step> all = {Check(kRingPreviewItem, false)};
    all.insert(all.end(), steps.begin(), steps.end());
    if (!cycle.empty()) {
      all.push_back(Inspect([this, cycle](host::Dialog&) { ASSERT_TRUE(h_.scriptRandom(cycle)); }));
    }
    return all;
  }

  Harness h_;
  host::LoadedPlugin* plugin_ = nullptr;
};

// ---- The ring -----------------------------------------------------------

// Fresh block, one box: ten copies turned about the box's bottom centre
// (110, 100) by k (2 pi + 0.0001) / 10, each pushed 30 points along the
// line from that point to the copy's centre; the original goes; no layer.
TEST_F(RingcasterTest, DefaultsMakeTenCopiesRoundTheBottomPointAndDeleteTheOriginal) {
  host::Art* box = h_.addPath(kBox);
  ASSERT_EQ(h_.apply(*plugin_), kNoError);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 10u);
  for (host::Art* copy : copies) EXPECT_NE(copy, box);
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    ExpectAnchors(*copies[k], RingCopy(kBoxPts, {110, 100}, {k * Spread(360, 10), 30}));
  }
  // Copy 0 keeps the original's orientation and only moves 30 points up.
  ExpectAnchors(*copies[0], Moved(kBoxPts, 0, 30));
  EXPECT_EQ(h_.doc().layers.size(), 1u);
  EXPECT_EQ(block()->previewOn, 1);
  EXPECT_EQ(block()->deleteOriginal, 1);
}

// The step angle of each pass: "Use Angle" (plus its per-pass addition)
// when it is not 0, whatever the number of copies; otherwise the arc (plus
// its per-pass addition; a full turn when that is 0) shared by the copies.
// Angle shifts are added to every step.
struct AngleCase {
  const char* name;
  std::function<void(RingcasterParameters&)> set;
  std::vector<double> angles;  // every copy, in the order made
};

void PrintTo(const AngleCase& c, std::ostream* os) { *os << c.name; }

class RingcasterAngles : public RingcasterTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(RingcasterAngles, TurnEachCopyByItsRingAngle) {
  const AngleCase& c = GetParam();
  host::Art* box = h_.addPath(kBox);
  RingcasterParameters b = TurnsInPlace();
  c.set(b);
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), c.angles.size());
  for (size_t k = 0; k < copies.size(); ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    ExpectAnchors(*copies[k], Turned(kBoxPts, c.angles[k], {110, 105}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RingcasterAngles,
    ::testing::Values(
        AngleCase{"full_turn_shared", [](RingcasterParameters& b) { b.copies = 4; },
                  {0, Spread(360, 4), 2 * Spread(360, 4), 3 * Spread(360, 4)}},
        AngleCase{"use_angle_ignores_copies",
                  [](RingcasterParameters& b) { b.copies = 3; b.useAngle = 36; },
                  {0, Rad(36), Rad(72)}},
        AngleCase{"half_arc", [](RingcasterParameters& b) { b.copies = 2; b.arcOverride = 180; },
                  {0, Spread(180, 2)}},
        AngleCase{"arc_shrinks_per_pass",
                  [](RingcasterParameters& b) { b.copies = 2; b.passCount = 2; b.passArc = -180; },
                  {0, Spread(360, 2), 0, Spread(180, 2)}},
        // An arc that adds up to 0 is a full turn.
        AngleCase{"arc_of_nothing_is_a_full_turn",
                  [](RingcasterParameters& b) {
                    b.copies = 2; b.passCount = 2; b.arcOverride = 1; b.passArc = -1;
                  },
                  {0, Spread(1, 2), 0, Spread(360, 2)}},
        AngleCase{"use_angle_added_per_pass",
                  [](RingcasterParameters& b) { b.copies = 2; b.passCount = 2; b.passUseAngle = 10; },
                  {0, Spread(360, 2), 0, Rad(10)}},
        AngleCase{"angle_shift_on_every_step",
                  [](RingcasterParameters& b) { b.copies = 2; b.useAngle = 20; b.angleShift = 90; },
                  {Rad(90), Rad(110)}},
        AngleCase{"angular_shift_per_pass",
                  [](RingcasterParameters& b) { b.copies = 1; b.passCount = 3; b.passAngularShift = 30; },
                  {0, Rad(30), Rad(60)}}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.name); });

// The ring centres on the box's own box: its corners, the middles of its
// sides, and the pushes that go with them.
struct CentreCase {
  int32_t mode;
  Pt z;
};

void PrintTo(const CentreCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class RingcasterBoxCentres : public RingcasterTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(RingcasterBoxCentres, TurnAndPushAboutThePoint) {
  const CentreCase& c = GetParam();
  h_.addPath(kBox);
  RingcasterParameters b = Defaults();
  b.copies = 3;
  b.ringCentreMode = c.mode;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    ExpectAnchors(*copies[k], RingCopy(kBoxPts, c.z, {k * Spread(360, 3), 30}));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RingcasterBoxCentres,
                         ::testing::Values(CentreCase{0, {110, 100}}, CentreCase{2, {100, 110}},
                                           CentreCase{3, {110, 110}}, CentreCase{4, {120, 110}},
                                           CentreCase{5, {100, 105}}, CentreCase{6, {120, 105}},
                                           CentreCase{7, {100, 100}}, CentreCase{8, {120, 100}}));

// " Rotate Around Path Number": the centre of the selected path at that
// position (a number beyond the selection counts as 1), for every path.
class RingcasterPathNumber : public RingcasterTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RingcasterPathNumber, CentresEveryRingOnOnePath) {
  const int32_t number = GetParam();
  h_.addPath(kBox);
  h_.addPath(kSmall);
  RingcasterParameters b = Defaults();
  b.copies = 2;
  b.ringCentreMode = kRingPathNumber;
  b.pathNumber = number;
  ASSERT_EQ(Run(b), kNoError);
  const Pt z = number == 2 ? Pt{305, 105} : Pt{110, 105};
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  // Within a step the later selected path is copied first. The copies of
  // the path at the centre itself are pushed in whatever direction the host
  // gives for a point to itself; the other path's copies circle it.
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    if (number == 2) {
      ExpectAnchors(*copies[2 * k + 1], RingCopy(kBoxPts, z, {k * Spread(360, 2), 30}));
    } else {
      ExpectAnchors(*copies[2 * k], RingCopy(kSmallPts, z, {k * Spread(360, 2), 30}));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Numbers, RingcasterPathNumber, ::testing::Values(2, 7));

// " Rotate Around Path's Point": the anchor of that number, the first one
// when the path has fewer points.
class RingcasterPathPoint : public RingcasterTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RingcasterPathPoint, IsTheNumberedAnchorOrTheFirst) {
  const int32_t number = GetParam();
  h_.addPath(kBox);
  RingcasterParameters b = Defaults();
  b.copies = 2;
  b.ringCentreMode = kRingPathPoint;
  b.pointNumber = number;
  ASSERT_EQ(Run(b), kNoError);
  const Pt z = number == 3 ? Pt{120, 110} : Pt{100, 100};
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
  for (int k = 0; k < 2; ++k) ExpectAnchors(*copies[k], RingCopy(kBoxPts, z, {k * Spread(360, 2), 30}));
}

INSTANTIATE_TEST_SUITE_P(Numbers, RingcasterPathPoint, ::testing::Values(3, 9));

// A compound path has no points of its own: its ring turns about the centre
// of its box (reading point 0 of it would fail, or take a point from
// nowhere), every member with the same turn.
TEST_F(RingcasterTest, APathPointOfACompoundPathIsTheCentreOfItsBox) {
  host::Art* compound = h_.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h_.doc().currentLayer();
  const std::vector<std::vector<RealPoint>> shapes = {kBox, {{104, 102}, {108, 102}, {108, 106}}};
  for (const auto& shape : shapes) {
    host::Art* member = h_.doc().createArt(host::ArtType::Path);
    for (const RealPoint& p : shape) member->segments.push_back(PathSegment{p, p, p, 1});
    member->closed = true;
    member->selected = true;
    member->parent = compound;
    member->layer = layer;
    compound->editMembers().push_back(member);
  }
  compound->selected = true;
  compound->layer = layer;
  layer->art.push_back(compound);
  h_.doc().relink();
  RingcasterParameters b = Defaults();
  b.copies = 4;
  b.ringCentreMode = kRingPathPoint;
  b.pointNumber = 2;
  b.initialGap = 0;
  ASSERT_EQ(Run(b), kNoError);
  ASSERT_EQ(layer->art.size(), 4u) << "four compound copies, the original deleted";
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    const host::Art* copy = layer->art[k];
    ASSERT_EQ(copy->type, host::ArtType::Compound);
    ASSERT_EQ(copy->members().size(), 2u);
    const double a = k * Spread(360, 4);
    ExpectAnchors(*copy->members()[0], Turned(kBoxPts, a, {110, 105}));
    ExpectAnchors(*copy->members()[1], Turned({{104, 102}, {108, 102}, {108, 106}}, a, {110, 105}));
  }
}

// An empty path has no point to turn about either: its ring is made about
// the centre of its (empty) box instead of failing on a point it lacks.
TEST_F(RingcasterTest, APathPointOfAnEmptyPathDoesNotEndTheRun) {
  host::Art* empty = h_.addPath({});
  host::Art* box = h_.addPath(kBox);
  RingcasterParameters b = Defaults();
  b.copies = 3;
  b.ringCentreMode = kRingPathPoint;
  b.pointNumber = 2;
  ASSERT_EQ(Run(b), kNoError);
  EXPECT_FALSE(empty->alive);
  EXPECT_FALSE(box->alive);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 6u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    ExpectAnchors(*copies[2 * k], RingCopy(kBoxPts, {120, 100}, {k * Spread(360, 3), 30}));
    EXPECT_TRUE(copies[2 * k + 1]->segments.empty());
  }
}

// " Rotate Around Document Centre": the middle of the page.
TEST(RingcasterPage, DocumentCentreIsTheMiddleOfThePage) {
  Harness h(400, 300);
  host::LoadedPlugin& plugin = h.load("ringcaster");
  h.addPath(kBox);
  RingcasterParameters b = Defaults();
  b.copies = 3;
  b.ringCentreMode = kRingDocumentCentre;
  h.host().setParameters(plugin, &b, sizeof b);
  ASSERT_EQ(h.repeat(plugin), kNoError);
  const std::vector<host::Art*> copies = h.paths();
  ASSERT_EQ(copies.size(), 3u);
  for (int k = 0; k < 3; ++k) ExpectAnchors(*copies[k], RingCopy(kBoxPts, {200, 150}, {k * Spread(360, 3), 30}));
}

// " Rotate Around Entered Centre" far from the selection: the copies circle
// the entered point at the selection's distance and are pushed a further 30
// points outward along the line from the entered point.
TEST_F(RingcasterTest, EnteredCentreCirclesThePointAtTheSelectionsDistance) {
  host::Art* box = h_.addPath(kBox);
  RingcasterParameters b = Defaults();
  b.copies = 4;
  b.ringCentreMode = kRingEnteredCentre;
  b.centreX = 400;
  b.centreY = 105;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    const double a = k * Spread(360, 4);
    // The box's centre lies 290 points left of E: after the turn it lies at
    // angle pi + a, and the push carries it to 320 points.
    const std::vector<Pt> expected = Moved(Turned(kBoxPts, a, {400, 105}), 30 * std::cos(kPi + a),
                                           30 * std::sin(kPi + a));
    ExpectAnchors(*copies[k], expected);
    const Pt c = CentreOf(expected);
    EXPECT_NEAR(std::hypot(c.h - 400, c.v - 105), 320, 1e-3);
  }
}

// About the entered centre with "Scale Selected", two paths are scaled
// about the pushed centre of the whole selection and keep their
// arrangement; without it each about its own centre.
class RingcasterScaleSelected : public RingcasterTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RingcasterScaleSelected, ScalesTheSelectionAboutItsMovedCentre) {
  const int32_t selected = GetParam();
  h_.addPath(kBox);
  h_.addPath(kSmall);
  RingcasterParameters b = Defaults();
  b.copies = 1;
  b.ringCentreMode = kRingEnteredCentre;
  b.centreX = 205;
  b.centreY = 0;
  b.scaleX = b.scaleY = 50;
  b.scaleSelected = selected;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
  // The selection's box runs from (100, 100) to (310, 110): centre (205,
  // 105), straight above E, so the step-0 copies are pushed 30 up.
  const Pt moved = {205, 135};
  const std::vector<Pt> small = Moved(kSmallPts, 0, 30);
  const std::vector<Pt> box = Moved(kBoxPts, 0, 30);
  ExpectAnchors(*copies[0], Scaled(small, 0.5, 0.5, selected ? moved : CentreOf(small)));
  ExpectAnchors(*copies[1], Scaled(box, 0.5, 0.5, selected ? moved : CentreOf(box)));
}

INSTANTIATE_TEST_SUITE_P(Flag, RingcasterScaleSelected, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return std::string(info.param ? "about_the_selection" : "each_about_itself");
                         });

// ---- Pushes ---------------------------------------------------------------

// "+ Shift (Path)" 5 with two paths: each push is 5 points longer than the
// one before, in the order the copies are made (the later selected path
// first within each step).
TEST_F(RingcasterTest, PathShiftGrowsThePushCopyByCopyInTheOrderMade) {
  h_.addPath(kBox);
  h_.addPath(kSmall);
  RingcasterParameters b = Defaults();
  b.copies = 2;
  b.pathShift = 5;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  const double a = Spread(360, 2);
  ExpectAnchors(*copies[0], RingCopy(kSmallPts, {305, 100}, {0, 30}));
  ExpectAnchors(*copies[1], RingCopy(kBoxPts, {110, 100}, {0, 35}));
  ExpectAnchors(*copies[2], RingCopy(kSmallPts, {305, 100}, {a, 40}));
  ExpectAnchors(*copies[3], RingCopy(kBoxPts, {110, 100}, {a, 45}));
}

// A member of a selected compound path is copied with its compound path,
// not on its own, yet the spiral still counts it as visited: with the
// compound path and its member both in the list, every push is one step
// further than the copies made alone would give.
TEST_F(RingcasterTest, ASelectedMemberIsCopiedOnceButCountedInTheSpiral) {
  host::Art* compound = h_.doc().createArt(host::ArtType::Compound);
  host::Layer* layer = h_.doc().currentLayer();
  host::Art* member = h_.doc().createArt(host::ArtType::Path);
  for (const RealPoint& p : kBox) member->segments.push_back(PathSegment{p, p, p, 1});
  member->closed = true;
  member->selected = true;
  member->parent = compound;
  member->layer = layer;
  compound->editMembers().push_back(member);
  compound->selected = true;
  compound->layer = layer;
  layer->art.push_back(compound);
  h_.doc().relink();
  RingcasterParameters b = Defaults();
  b.copies = 2;
  b.pathShift = 5;
  ASSERT_EQ(Run(b), kNoError);
  ASSERT_EQ(layer->art.size(), 2u) << "two compound copies, the original deleted";
  // The member is visited first (it comes last in the list): pushes 35, 45.
  ExpectAnchors(*layer->art[0]->members()[0], RingCopy(kBoxPts, {110, 100}, {0, 35}));
  ExpectAnchors(*layer->art[1]->members()[0], RingCopy(kBoxPts, {110, 100}, {Spread(360, 2), 45}));
}

// "Alternate Shift" pushes the even steps further; the shifts (x, y) add to
// the push distance component by component; every copy is scaled about its
// pushed centre and turned by "Path Rotate".
TEST_F(RingcasterTest, AlternateShiftShiftsScaleAndPathRotateShapeEveryCopy) {
  host::Art* box = h_.addPath(kBox);
  RingcasterParameters b = Defaults();
  b.copies = 4;
  b.deleteOriginal = 0;
  b.alternateShift = 10;
  b.shiftX = 4;
  b.shiftY = -6;
  b.scaleX = 50;
  b.scaleY = 200;
  b.pathRotate = 30;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("copy " + std::to_string(k));
    Copy c{k * Spread(360, 4), k % 2 == 0 ? 40.0 : 30.0, 0.5, 2.0, Rad(30)};
    c.hx = 4;
    c.hy = -6;
    ExpectAnchors(*copies[k], RingCopy(kBoxPts, {110, 100}, c));
  }
  ExpectAnchors(*box, kBoxPts, 0);
}

// "Alternate Flip 180" turns every other step a half turn about its own
// centre; the flip is not reset per pass, so with three copies the second
// pass starts flipped.
TEST_F(RingcasterTest, AlternateFlipCarriesOverIntoTheNextPass) {
  host::Art* box = h_.addPath(kBox);
  RingcasterParameters b = TurnsInPlace();
  b.copies = 3;
  b.useAngle = 10;
  b.passCount = 2;
  b.alternateFlip = 1;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 6u);
  const bool flipped[] = {false, true, false, true, false, true};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("copy " + std::to_string(i));
    const double a = Rad(10.0 * (i % 3)) + (flipped[i] ? kPi : 0);
    ExpectAnchors(*copies[i], Turned(kBoxPts, a, {110, 105}));
  }
}

// ---- Patterns ----------------------------------------------------------------

// The main pattern leaves ring steps out (they keep their angle); the
// spiral counts only the copies made.
struct PatternCase {
  int32_t skip, create;
  std::vector<int> made;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << "skip " << c.skip << " create " << c.create; }

class RingcasterPattern : public RingcasterTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(RingcasterPattern, LeavesStepsOutAndTheSpiralCountsMadeCopies) {
  const PatternCase& c = GetParam();
  h_.addPath(kBox);
  RingcasterParameters b = Defaults();
  b.skip = c.skip;
  b.create = c.create;
  b.pathShift = 2;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), c.made.size());
  for (size_t m = 0; m < c.made.size(); ++m) {
    SCOPED_TRACE("copy " + std::to_string(m));
    ExpectAnchors(*copies[m], RingCopy(kBoxPts, {110, 100}, {c.made[m] * Spread(360, 10), 30.0 + 2 * m}));
  }
}

INSTANTIATE_TEST_SUITE_P(SkipCreate, RingcasterPattern,
                         ::testing::Values(PatternCase{0, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           PatternCase{1, 1, {0, 2, 4, 6, 8}},
                                           PatternCase{2, 3, {0, 1, 2, 5, 6, 7}}));

// The factor pattern marks steps 0, 2, 4, ... (factor 50, skip 1, create 1):
// each ticked quantity takes half its value there, the others stay whole.
struct FactorCase {
  const char* name;
  int32_t RingcasterParameters::*target;
  std::function<Copy(int k, double f)> copy;  // f: 0.5 on marked steps, else 1
  std::function<void(RingcasterParameters&)> set;
};

void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.name; }

class RingcasterFactor : public RingcasterTest, public ::testing::WithParamInterface<FactorCase> {};

TEST_P(RingcasterFactor, AppliesToTheTickedQuantityOnMarkedSteps) {
  const FactorCase& c = GetParam();
  host::Art* box = h_.addPath(kBox);
  RingcasterParameters b = Defaults();
  b.copies = 4;
  b.deleteOriginal = 0;
  b.factor = 50;
  b.factorSkip = 1;
  b.factorCreate = 1;
  b.factorOnPassRadial = b.factorOnPassAngular = b.factorOnScaleX = b.factorOnScaleY = 0;
  b.factorOnShiftX = b.factorOnShiftY = b.factorOnAngleShift = 0;
  b.*(c.target) = 1;
  c.set(b);
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), static_cast<size_t>(4 * b.passCount));
  for (size_t i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE("copy " + std::to_string(i));
    const int k = static_cast<int>(i % 4);
    ExpectAnchors(*copies[i], RingCopy(kBoxPts, {110, 100}, c.copy(static_cast<int>(i), k % 2 == 0 ? 0.5 : 1.0)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RingcasterFactor,
    ::testing::Values(
        FactorCase{"scale_x", &RingcasterParameters::factorOnScaleX,
                   [](int k, double f) { return Copy{k * Spread(360, 4), 30, f, 1}; },
                   [](RingcasterParameters&) {}},
        FactorCase{"scale_y", &RingcasterParameters::factorOnScaleY,
                   [](int k, double f) { return Copy{k * Spread(360, 4), 30, 1, 1.5 * f}; },
                   [](RingcasterParameters& b) { b.scaleY = 150; }},
        FactorCase{"shift_x", &RingcasterParameters::factorOnShiftX,
                   [](int k, double f) {
                     Copy c{k * Spread(360, 4), 30};
                     c.hx = 20 * f;
                     return c;
                   },
                   [](RingcasterParameters& b) { b.shiftX = 20; }},
        FactorCase{"shift_y", &RingcasterParameters::factorOnShiftY,
                   [](int k, double f) {
                     Copy c{k * Spread(360, 4), 30};
                     c.hy = -20 * f;
                     return c;
                   },
                   [](RingcasterParameters& b) { b.shiftY = -20; }},
        FactorCase{"angle_shift", &RingcasterParameters::factorOnAngleShift,
                   [](int k, double f) { return Copy{k * Spread(360, 4) + Rad(40) * f, 30}; },
                   [](RingcasterParameters& b) { b.angleShift = 40; }},
        // Two passes: the per-pass terms of pass 1 (copies 4 to 7).
        FactorCase{"pass_radial", &RingcasterParameters::factorOnPassRadial,
                   [](int i, double f) {
                     return Copy{(i % 4) * Spread(360, 4), 30 + (i / 4) * 20 * f};
                   },
                   [](RingcasterParameters& b) { b.passCount = 2; b.passRadialShift = 20; }},
        FactorCase{"pass_angular", &RingcasterParameters::factorOnPassAngular,
                   [](int i, double f) {
                     return Copy{(i % 4) * Spread(360, 4) + (i / 4) * Rad(60) * f, 30};
                   },
                   [](RingcasterParameters& b) { b.passCount = 2; b.passAngularShift = 60; }}),
    [](const ::testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.name); });

// ---- Passes ------------------------------------------------------------------

// Two passes with a radial shift of 20: the second ring lies 20 points
// further out; with "Fill" 50 % its copies get half the fill values, and a
// scale factor of -100 % mirrors every second pass.
TEST_F(RingcasterTest, TheSecondPassLiesFurtherOutWithHalfTheFillAndMirrored) {
  host::Art* box = h_.addPath(kBox);
  box->editStyle()->fillPaint = 1;
  box->editStyle()->fill = Grey(0.0f);
  RingcasterParameters b = Defaults();
  b.copies = 2;
  b.passCount = 3;
  b.passRadialShift = 20;
  b.passFill = 50;
  b.passScaleX = -100;
  b.fillStroke.fillOn = 1;
  b.fillStroke.fillMode = kBasicGradient;
  b.fillStroke.fillGrey = 40;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 6u);
  const double grey[] = {0.4, 0.2, 0.1};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("copy " + std::to_string(i));
    const int q = i / 2;
    Copy c{(i % 2) * Spread(360, 2), 30.0 + 20 * q};
    c.sx = q == 1 ? -1 : 1;
    ExpectAnchors(*copies[i], RingCopy(kBoxPts, {110, 100}, c));
    EXPECT_FLOAT_EQ(copies[i]->style().fill.data.grey, grey[q]);
  }
}

// " To Target Multi-Pass" steps towards the target over the copies and the
// passes: x - (i + 1)(x - v)(q + 1) / (n passes).
TEST_F(RingcasterTest, ToTargetMultiPassUsesThePassIndexAndCount) {
  host::Art* box = h_.addPath(kBox);
  box->editStyle()->fillPaint = 1;
  box->editStyle()->fill = Grey(0.0f);
  RingcasterParameters b = Defaults();
  b.copies = 2;
  b.passCount = 2;
  b.fillStroke.fillOn = 1;
  b.fillStroke.fillMode = kToTargetMultiPass;
  b.fillStroke.fillGrey = 100;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  const float expected[] = {0.25f, 0.5f, 0.5f, 1.0f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(copies[i]->style().fill.data.grey, expected[i]) << i;
}

// The stroke weight factor scales the entered weight per pass.
TEST_F(RingcasterTest, StrokeWeightFactorScalesTheWeightPerPass) {
  host::Art* box = h_.addPath(kBox);
  box->editStyle()->strokePaint = 1;
  box->editStyle()->strokeWidth = 1;
  RingcasterParameters b = Defaults();
  b.copies = 1;
  b.passCount = 3;
  b.passStrokeWeight = 50;
  b.fillStroke.weightOn = 1;
  b.fillStroke.weightMode = kBasicLineWeight;
  b.fillStroke.weight = 8;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_FLOAT_EQ(copies[0]->style().strokeWidth, 9);
  EXPECT_FLOAT_EQ(copies[1]->style().strokeWidth, 5);
  EXPECT_FLOAT_EQ(copies[2]->style().strokeWidth, 3);
}

// ---- Layers and draws ---------------------------------------------------------

// One ring step a layer with two paths: both copies of a step share it; the
// countdown starts again with every pass, so a pass's first step goes where
// new art goes at that moment (the last layer made).
TEST_F(RingcasterTest, LayersCountRingStepsAndRestartEveryPass) {
  h_.addPath(kBox);
  h_.addPath(kSmall);
  host::Layer* start = h_.doc().currentLayer();
  RingcasterParameters b = Defaults();
  b.copies = 2;
  b.passCount = 2;
  b.copiesPerLayer = 1;
  ASSERT_EQ(Run(b), kNoError);
  const std::vector<host::Layer*>& L = h_.doc().layers;
  ASSERT_EQ(L.size(), 3u);
  EXPECT_EQ(L[1]->title, " Ringcaster");
  EXPECT_EQ(L[2]->title, " Ringcaster");
  EXPECT_EQ(start->art.size(), 2u) << "pass 0, step 0";
  EXPECT_EQ(L[1]->art.size(), 4u) << "pass 0, step 1 and pass 1, step 0";
  EXPECT_EQ(L[2]->art.size(), 2u) << "pass 1, step 1";
}

// The engine's draws come in the order the copies are made: step by step,
// the later selected path first.
TEST_F(RingcasterTest, RandomFillDrawsInTheOrderTheCopiesAreMade) {
  host::Art* first = h_.addPath(kBox);
  host::Art* second = h_.addPath(kSmall);
  for (host::Art* art : {first, second}) {
    art->editStyle()->fillPaint = 1;
    art->editStyle()->fill = Grey(0.0f);
  }
  ASSERT_EQ(h_.apply(*plugin_, Quiet({Set(kRingCopiesItem, 2), Click(kRingFillStrokeItem), Check(401, true),
                                      Select(402, kBasicGradientRandomised), Set(410, 100), Ok()},
                                     {0.125f, 0.25f, 0.5f, 0.75f})),
            kNoError);
  const std::vector<host::Art*> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  const float draws[] = {0.125f, 0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(copies[i]->style().fill.data.grey, draws[i]) << i;
  ExpectAnchors(*copies[0], RingCopy(kSmallPts, {305, 100}, {0, 30}));
}

// ---- Failures ----------------------------------------------------------------

// A host operation that fails ends the run with its error; the copies made
// before it stay, and the original is deleted only after every pass.
TEST(RingcasterRuns, AFailingOperationEndsTheRunWithItsErrorAndKeepsTheCopiesMade) {
  struct Case {
    const char* operation;
    std::function<void(RingcasterParameters&)> set;
    size_t made;  // paths made before the failure
  };
  const Case cases[] = {
      {"GetArtBounds", [](RingcasterParameters&) {}, 0},
      {"DuplicateArt", [](RingcasterParameters&) {}, 0},
      {"TransformArt", [](RingcasterParameters&) {}, 1},
      {"GetDocumentBounds", [](RingcasterParameters& b) { b.ringCentreMode = kRingDocumentCentre; }, 1},
      {"InsertLayer", [](RingcasterParameters& b) { b.copiesPerLayer = 2; }, 2},
      {"SetLayerTitle", [](RingcasterParameters& b) { b.copiesPerLayer = 3; }, 3},
      {"DisposeArt", [](RingcasterParameters&) {}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Harness h;
    host::LoadedPlugin& plugin = h.load("ringcaster");
    host::Art* box = h.addPath(kBox);
    RingcasterParameters b = Defaults();
    c.set(b);
    h.host().setParameters(plugin, &b, sizeof b);
    h.session().failures.failOperation(c.operation, kLockedLayerError);
    EXPECT_EQ(h.repeat(plugin), kLockedLayerError);
    EXPECT_TRUE(box->alive);
    EXPECT_EQ(h.paths().size(), 1 + c.made);
  }
}

// ---- Dialogs -----------------------------------------------------------------

// The fill list runs to " To Target Multi-Pass" (id 15); the stroke list
// stops at " Approach Target" (id 13), as the engine's stroke list does, so
// the stroke has no multi-pass target and a kept block that names one is
// not used.
TEST_F(RingcasterTest, OnlyTheFillListHasTheMultiPassTarget) {
  h_.addPath(kBox);
  int32_t fillEntries = 0, strokeEntries = 0;
  ASSERT_EQ(h_.getParameters(*plugin_, {Click(kRingFillStrokeItem), Inspect([&](host::Dialog& d) {
                                          fillEntries = static_cast<int32_t>(d.item(402)->list()->size());
                                          strokeEntries = static_cast<int32_t>(d.item(412)->list()->size());
                                        }),
                                        Select(402, kToTargetMultiPass), Select(412, kApproachTarget), Ok()}),
            kNoError);
  EXPECT_EQ(fillEntries, 16);
  EXPECT_EQ(strokeEntries, 14);
  EXPECT_TRUE(h_.stepErrors().empty());
  EXPECT_EQ(block()->fillStroke.fillMode, kToTargetMultiPass);
  EXPECT_EQ(block()->fillStroke.strokeMode, kApproachTarget);

  RingcasterParameters b = Defaults();
  b.fillStroke.strokeMode = kToTargetMultiPass;
  EXPECT_EQ(Run(b), kNoParametersError);
}

// Every value item of the three dialogs it opens reaches the block.
TEST_F(RingcasterTest, SubDialogsStoreTheirValues) {
  h_.addPath(kBox);
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Check(kRingPreviewItem, false), Click(kRingSkipItem),
                              Set(kRingSkipValueItem, 2), Set(kRingCreateValueSlider, 3),
                              Set(kRingFactorItem, -150), Set(kRingFactorSkipSlider, 4),
                              Set(kRingFactorCreateItem, 5), Check(kRingFactorOnScaleYItem, false),
                              Check(kRingFactorOnAngleShiftItem, false),
                              Inspect([](host::Dialog& d) {
                                // Typing moves the slider, sliding changes the number.
                                EXPECT_EQ(d.item(kRingSkipValueSlider)->number().value(), 2);
                                EXPECT_EQ(d.item(kRingCreateValueItem)->number().value(), 3);
                              }),
                              Move(IntRect{10, 20, 400, 320}), Ok(), Click(kRingMultiItem),
                              Set(kRingPassCountItem, 4), Set(kRingPassRadialItem, -200),
                              Set(kRingPassAngularSlider, 45), Set(kRingPassUseAngleItem, 12),
                              Set(kRingPassArcItem, -30), Set(kRingPassScaleXItem, -100),
                              Set(kRingPassScaleYItem, 200), Set(kRingPassShiftXItem, 50),
                              Set(kRingPassShiftYItem, 60), Set(kRingPassPatternItem, 70),
                              Set(kRingPassFillItem, 80), Set(kRingPassWeightItem, 90), Ok()}),
            kNoError);
  const RingcasterParameters* b = block();
  EXPECT_EQ(b->skip, 2);
  EXPECT_EQ(b->create, 3);
  EXPECT_EQ(b->factor, -150);
  EXPECT_EQ(b->factorSkip, 4);
  EXPECT_EQ(b->factorCreate, 5);
  EXPECT_EQ(b->factorOnScaleX, 1);
  EXPECT_EQ(b->factorOnScaleY, 0);
  EXPECT_EQ(b->factorOnAngleShift, 0);
  EXPECT_EQ(b->skipBoundsSaved, 1);
  EXPECT_EQ(b->skipDialogBounds.left, 10);
  EXPECT_EQ(b->passCount, 4);
  EXPECT_EQ(b->passRadialShift, -200);
  EXPECT_EQ(b->passAngularShift, 45);
  EXPECT_EQ(b->passUseAngle, 12);
  EXPECT_EQ(b->passArc, -30);
  EXPECT_EQ(b->passScaleX, -100);
  EXPECT_EQ(b->passScaleY, 200);
  EXPECT_EQ(b->passShiftX, 50);
  EXPECT_EQ(b->passShiftY, 60);
  EXPECT_EQ(b->passPattern, 70);
  EXPECT_EQ(b->passFill, 80);
  EXPECT_EQ(b->passStrokeWeight, 90);
  EXPECT_EQ(b->multiBoundsSaved, 1);
}

// Every main-dialog value, and the list entry by its id, reaches the block.
TEST_F(RingcasterTest, MainDialogStoresEveryValue) {
  h_.addPath(kBox);
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Check(kRingPreviewItem, false), Set(kRingCopiesSlider, 12),
                              Set(kRingScaleXItem, 90), Set(kRingScaleYItem, 80), Set(kRingShiftXItem, 5),
                              Set(kRingShiftYSlider, 6), Set(kRingInitialGapItem, 40),
                              Set(kRingPathShiftItem, -3), Select(kRingCentreList, 12),
                              Set(kRingAngleShiftItem, 15), Set(kRingPathNumberItem, 3),
                              Set(kRingPointNumberSlider, 4), Set(kRingCentreXItem, -500),
                              Set(kRingCentreYItem, 700), Set(kRingUseAngleItem, 36),
                              Set(kRingArcItem, 270), Set(kRingPathRotateItem, -45),
                              Set(kRingAlternateShiftItem, 8), Check(kRingAlternateFlipItem, true),
                              Set(kRingLayersItem, 3), Check(kRingDeleteOriginalItem, false),
                              Check(kRingScaleSelectedItem, true)}),
            kNoError);
  const RingcasterParameters* b = block();
  EXPECT_EQ(b->previewOn, 0);
  EXPECT_EQ(b->copies, 12);
  EXPECT_EQ(b->scaleX, 90);
  EXPECT_EQ(b->scaleY, 80);
  EXPECT_EQ(b->shiftX, 5);
  EXPECT_EQ(b->shiftY, 6);
  EXPECT_EQ(b->initialGap, 40);
  EXPECT_EQ(b->pathShift, -3);
  EXPECT_EQ(b->ringCentreMode, 12);
  EXPECT_EQ(b->angleShift, 15);
  EXPECT_EQ(b->pathNumber, 3);
  EXPECT_EQ(b->pointNumber, 4);
  EXPECT_EQ(b->centreX, -500);
  EXPECT_EQ(b->centreY, 700);
  EXPECT_EQ(b->useAngle, 36);
  EXPECT_EQ(b->arcOverride, 270);
  EXPECT_EQ(b->pathRotate, -45);
  EXPECT_EQ(b->alternateShift, 8);
  EXPECT_EQ(b->alternateFlip, 1);
  EXPECT_EQ(b->copiesPerLayer, 3);
  EXPECT_EQ(b->deleteOriginal, 0);
  EXPECT_EQ(b->scaleSelected, 1);
  EXPECT_EQ(b->mainBoundsSaved, 1);
}

// Reset gives every value its default, the sub-dialogs' and the fill/stroke
// settings included, ticks "&Preview" again (the box shows it) and draws the
// default ring; the remembered places stay.
TEST_F(RingcasterTest, ResetRestoresEveryDefaultAndTicksThePreviewBox) {
  h_.addPath(kBox);
  size_t during = 0;
  bool previewShown = false;
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Click(kRingSkipItem), Set(kRingSkipValueItem, 3), Set(kRingFactorItem, 20),
                              Move(IntRect{5, 6, 300, 200}), Ok(), Click(kRingMultiItem),
                              Set(kRingPassCountItem, 5), Ok(), Click(kRingFillStrokeItem),
                              Check(401, true), Select(402, kToTargetMultiPass), Ok(),
                              Set(kRingCopiesItem, 3), Select(kRingCentreList, 4),
                              Check(kRingPreviewItem, false), Click(kRingResetItem),
                              Inspect([&](host::Dialog& d) {
                                previewShown = d.item(kRingPreviewItem)->checked;
                                during = h_.paths().size();
                              })},
                             true),
            kCancelError);
  EXPECT_TRUE(previewShown);
  EXPECT_EQ(during, 10u) << "the default ring, drawn by the preview";

  // Reset, then OK: the block holds the defaults, places kept.
  ASSERT_EQ(h_.getParameters(*plugin_, {Click(kRingSkipItem), Set(kRingSkipValueItem, 3),
                                        Move(IntRect{5, 6, 300, 200}), Ok(), Click(kRingMultiItem),
                                        Set(kRingPassCountItem, 5), Ok(), Set(kRingCopiesItem, 3),
                                        Check(kRingPreviewItem, false), Click(kRingResetItem)}),
            kNoError);
  RingcasterParameters expected = Defaults();
  const RingcasterParameters* b = block();
  expected.finalRun = b->finalRun;
  expected.previewCurrent = b->previewCurrent;
  expected.pluginRef = b->pluginRef;
  expected.mainDialogBounds = b->mainDialogBounds;
  expected.fillDialogBounds = b->fillDialogBounds;
  expected.skipDialogBounds = b->skipDialogBounds;
  expected.multiDialogBounds = b->multiDialogBounds;
  expected.mainBoundsSaved = b->mainBoundsSaved;
  expected.fillBoundsSaved = b->fillBoundsSaved;
  expected.skipBoundsSaved = b->skipBoundsSaved;
  expected.multiBoundsSaved = b->multiBoundsSaved;
  EXPECT_EQ(std::memcmp(&expected, b, sizeof expected), 0);
  EXPECT_EQ(b->skipBoundsSaved, 1);
  EXPECT_EQ(b->skipDialogBounds.left, 5);
  EXPECT_EQ(b->previewCurrent, 1) << "Reset's preview is the result";
}

// A preview with random fills accepted with OK is the result: Go adds and
// draws nothing; a later Go alone makes the ring anew with new draws.
TEST_F(RingcasterTest, GoKeepsTheAcceptedPreview) {
  host::Art* box = h_.addPath(kBox);
  box->editStyle()->fillPaint = 1;
  box->editStyle()->fill = Grey(0.0f);
  std::vector<float> previewed;
  ASSERT_EQ(h_.apply(*plugin_, {Check(kRingDeleteOriginalItem, false), Set(kRingCopiesItem, 3),
                                Click(kRingFillStrokeItem), Check(401, true), Select(402, kTotallyRandom),
                                Ok(), Click(kRingRandomItem), Inspect([&](host::Dialog&) {
                                  for (host::Art* art : Copies({box})) previewed.push_back(art->style().fill.data.grey);
                                })}),
            kNoError);
  ASSERT_EQ(previewed.size(), 3u);
  std::vector<host::Art*> copies = Copies({box});
  ASSERT_EQ(copies.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(copies[k]->style().fill.data.grey, previewed[k]);
  EXPECT_EQ(block()->previewCurrent, 0);
  EXPECT_TRUE(box->selected);

  ASSERT_TRUE(h_.scriptRandom({0.875f}));
  ASSERT_EQ(h_.repeat(*plugin_), kNoError);
  copies = Copies({box});
  ASSERT_EQ(copies.size(), 6u);
  EXPECT_FLOAT_EQ(copies[5]->style().fill.data.grey, 0.875f);
}

// With the preview off, changes leave the document alone until Go; Cancel
// after previews leaves it as it was, the original selected.
TEST_F(RingcasterTest, PreviewOffDrawsNothingAndCancelRemovesPreviews) {
  host::Art* box = h_.addPath(kBox);
  size_t withPreview = 0, withoutPreview = 0;
  ASSERT_EQ(h_.getParameters(*plugin_,
                             {Set(kRingCopiesItem, 4), Inspect([&](host::Dialog&) { withPreview = h_.paths().size(); }),
                              Check(kRingPreviewItem, false), Set(kRingCopiesItem, 6),
                              Inspect([&](host::Dialog&) { withoutPreview = h_.paths().size(); })},
                             true),
            kCancelError);
  EXPECT_EQ(withPreview, 4u);
  EXPECT_EQ(withoutPreview, 4u) << "the last preview stays until OK or Cancel";
  ASSERT_EQ(h_.paths().size(), 1u);
  EXPECT_EQ(h_.paths()[0], box);
  EXPECT_TRUE(box->selected);
  ExpectAnchors(*box, kBoxPts, 0);
}

}  // namespace
}  // namespace corvane::testing
