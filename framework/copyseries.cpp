/*
 * Keeps the per-step bookkeeping for a series of copies: a skip/create counter pair that decides
 * which steps make a copy, a countdown that inserts a titled layer every so many copies, rotation
 * pivots chosen from menu tables and measured from art bounds, random and variant offsets, and a
 * multi-pass state that moves each pass outward. Begin functions build each state, and the
 * per-step functions then update it in place, so a caller keeps one state per series and calls
 * them once per step, in order. Host work goes through the sArt, sPath, sLayer, sDocument, sMath
 * and sRandom suites, and any host error is returned as soon as it occurs.
 */
#include "framework/copyseries.h"

#include "framework/host.h"

// ---- Skip/create pattern -------------------------------------------------

namespace {

int32_t AtLeast(int32_t value, int32_t floor) { return value < floor ? floor : value; }

// Create count loaded after each skipped step; only kClampedCounters raises it to at least 1.
int32_t ReloadedCreate(const SkipCreatePattern& pattern, const SkipCreateState& state) {
  return state.clamping == kClampedCounters ? AtLeast(pattern.create, 1) : pattern.create;
}

// Skip count loaded when a run of copies ends; any clamping other than kUnclampedCounters raises a
// negative skip to 0.
int32_t ReloadedSkip(const SkipCreatePattern& pattern, const SkipCreateState& state) {
  return state.clamping == kUnclampedCounters ? pattern.skip : AtLeast(pattern.skip, 0);
}

}  // namespace

SkipCreateState SkipCreateBegin(const SkipCreatePattern& pattern, int32_t skipFirst,
                                int32_t clamping) {
  // With skipFirst zero the series starts by creating; the first create count comes straight from
  // the pattern, without clamping.
  return SkipCreateState{skipFirst ? pattern.skip : 0, pattern.create, clamping};
}

// Returns 1 when this step should make a copy and leaves the counters for SkipCreateMade to
// update; a skipped step uses up one skip and reloads the create count, so the copies after a skip
// run start from a full count.
int32_t SkipCreateNext(const SkipCreatePattern& pattern, SkipCreateState* state) {
  if (state->skipCounter == 0) return 1;
  state->skipCounter -= 1;
  state->createCounter = ReloadedCreate(pattern, *state);
  return 0;
}

// Call only after a copy was made on a step SkipCreateNext approved; when the create count reaches
// 0 the skip count is reloaded, which starts the next skip run.
void SkipCreateMade(const SkipCreatePattern& pattern, SkipCreateState* state) {
  state->createCounter -= 1;
  if (state->createCounter == 0) state->skipCounter = ReloadedSkip(pattern, *state);
}

// Both calls for one step. With skip 2, create 1 and skipFirst set, successive calls return 0, 0,
// 1, 0, 0, 1 and so on.
int32_t SkipCreateMarks(const SkipCreatePattern& pattern, SkipCreateState* state) {
  if (!SkipCreateNext(pattern, state)) return 0;
  SkipCreateMade(pattern, state);
  return 1;
}

// ---- Layer distribution ----------------------------------------------------

LayerDistribution LayerDistributionBegin(int32_t copiesPerLayer, int32_t start) {
  // kFirstLayerOneEarlier starts the countdown one lower, so the first new layer comes one copy
  // sooner.
  return LayerDistribution{copiesPerLayer,
                           start == kFirstLayerOneEarlier ? copiesPerLayer - 1 : copiesPerLayer};
}

// With 3 copies per layer and a normal start, items 1 to 3 only count down, and a new layer goes
// on top before items 4, 7, 10 and so on; a copiesPerLayer of 0 adds no layers at all.
HostError LayerDistributionBeforeItem(LayerDistribution* state, const char* title) {
  if (state->copiesPerLayer == 0) return kNoError;
  if (state->layerCountdown != 0) {
    state->layerCountdown -= 1;
    return kNoError;
  }
  LayerRef layer = nullptr;
  // The layer is inserted and titled before the countdown is reset, so if either host call fails
  // the countdown stays at 0 and the next item tries again.
  HostError error = sLayer->InsertLayer(nullptr, kPlaceAboveAll, &layer);
  if (error != kNoError) return error;
  error = sLayer->SetLayerTitle(layer, title);
  if (error != kNoError) return error;
  state->layerCountdown = AtLeast(state->copiesPerLayer - 1, 0);
  return kNoError;
}

// ---- Rotation centre -------------------------------------------------------

namespace {

// Each entry array lines up index for index with the pivot array after it, and the static_asserts
// below check that their lengths match.
const char* const kReplicorCentreEntries[] = {
    " Rotate Around Path's Centre",
    " Rotate Around Entered Path Number",
    " Rotate Around Entered (x,y)",
    " Rotate About Group's Centre",
    " Ignore Rotate settings",
};
const int32_t kReplicorCentrePivots[] = {
    kPivotOwnCentre, kPivotPathNumber, kPivotEntered, kPivotGroupCentre, kPivotNone,
};

const char* const kDentwellCentreEntries[] = {
    " Rotate Around Path's Centre",
    " Rotate Around Entered Path Number",
    " Rotate Around Entered (x,y)",
    " Ignore Rotate settings",
};
const int32_t kDentwellCentrePivots[] = {
    kPivotOwnCentre, kPivotPathNumber, kPivotEntered, kPivotNone,
};

const char* const kRingcasterCentreEntries[] = {
    " Rotate Around Path's Bottom Point",
    " Rotate Around Path's Centre",
    " Rotate Around Path's Top Left",
    " Rotate Around Path's Top Point",
    " Rotate Around Path's Top Right",
    " Rotate Around Path's Middle Left",
    " Rotate Around Path's Middle Right",
    " Rotate Around Path's Bottom Left",
    " Rotate Around Path's Bottom Right",
    " Rotate Around Path Number",
    " Rotate Around Path's Point",
    " Rotate Around Entered Centre",
    " Rotate Around Document Centre",
};
const int32_t kRingcasterCentrePivots[] = {
    kPivotBottomPoint, kPivotOwnCentre,  kPivotTopLeft,     kPivotTopPoint,
    kPivotTopRight,    kPivotMiddleLeft, kPivotMiddleRight, kPivotBottomLeft,
    kPivotBottomRight, kPivotPathNumber, kPivotPathPoint,   kPivotEntered,
    kPivotDocumentCentre,
};

template <typename T, size_t N>
constexpr int32_t CountOf(const T (&)[N]) {
  return static_cast<int32_t>(N);
}

static_assert(CountOf(kReplicorCentreEntries) == CountOf(kReplicorCentrePivots), "one pivot per entry");
static_assert(CountOf(kDentwellCentreEntries) == CountOf(kDentwellCentrePivots), "one pivot per entry");
static_assert(CountOf(kRingcasterCentreEntries) == CountOf(kRingcasterCentrePivots),
              "one pivot per entry");

// The centre of a box, computed as l - (r - l) * -0.5 and b - (t - b) * -0.5,
// which rounds as the sum with half the extent does.
RealPoint Centre(const RealRect& b) {
  return RealPoint{b.left - (b.right - b.left) * -0.5f, b.bottom - (b.top - b.bottom) * -0.5f};
}

// The anchor of segment pointNumber - 1 of a path, of segment 0 when the path
// is shorter or the number is below 1; `found` 0 when the item has no segment
// to read (not a path, or an empty one).
HostError PathPoint(ArtRef item, int32_t pointNumber, RealPoint* point, int32_t* found) {
  *found = 0;
  int16_t type = 0;
  HostError error = sArt->GetArtType(item, &type);
  if (error != kNoError) return error;
  if (type != kPathArt) return kNoError;
  int16_t count = 0;
  error = sPath->GetSegmentCount(item, &count);
  if (error != kNoError) return error;
  if (count <= 0) return kNoError;
  int32_t m = pointNumber - 1;
  if (m < 0 || m >= count) m = 0;
  PathSegment segment;
  error = sPath->GetSegments(item, static_cast<int16_t>(m), 1, &segment);
  if (error != kNoError) return error;
  *point = segment.p;
  *found = 1;
  return kNoError;
}

}  // namespace

// Indexed by the list argument of PivotOfEntry; each row pairs a menu with its pivots.
const RotationCentreList kRotationCentreLists[kCentreListCount] = {
    {{kReplicorCentreEntries, CountOf(kReplicorCentreEntries)}, kReplicorCentrePivots},
    {{kDentwellCentreEntries, CountOf(kDentwellCentreEntries)}, kDentwellCentrePivots},
    {{kRingcasterCentreEntries, CountOf(kRingcasterCentreEntries)}, kRingcasterCentrePivots},
};

// Maps a menu position to its pivot; a list or position out of range gives kPivotNone, which means
// no rotation.
int32_t PivotOfEntry(int32_t list, int32_t mode) {
  if (list < 0 || list >= kCentreListCount) return kPivotNone;
  const RotationCentreList& l = kRotationCentreLists[list];
  if (mode < 0 || mode >= l.entries.count) return kPivotNone;
  return l.pivots[mode];
}

// Sets turns to 1 only when a pivot point was found; kPivotNone, unknown pivots and host errors
// leave turns at 0 and the point at (0,0).
HostError RotationPivot(int32_t pivot, ArtRef item, const PivotContext& context,
                        RealPoint* point, int32_t* turns) {
  *turns = 0;
  *point = RealPoint{0.0f, 0.0f};
  switch (pivot) {
    case kPivotPathNumber: *point = context.pathNumberCentre; break;
    case kPivotEntered: *point = context.entered; break;
    case kPivotGroupCentre: *point = context.groupCentre; break;
    // Half the page width and height, taken from the page size alone.
    case kPivotDocumentCentre: {
      DocumentBounds page;
      HostError error = sDocument->GetDocumentBounds(&page);
      if (error != kNoError) return error;
      *point = RealPoint{page.width / 2, page.height / 2};
      break;
    }
    // Falls back to the centre of the item's bounds when the item is not a path or has no
    // segments.
    case kPivotPathPoint: {
      int32_t found = 0;
      HostError error = PathPoint(item, context.pointNumber, point, &found);
      if (error != kNoError) return error;
      if (found) break;
      RealRect b;
      error = sArt->GetArtBounds(item, &b);
      if (error != kNoError) return error;
      *point = Centre(b);
      break;
    }
    case kPivotOwnCentre:
    case kPivotBottomPoint:
    case kPivotTopLeft:
    case kPivotTopPoint:
    case kPivotTopRight:
    case kPivotMiddleLeft:
    case kPivotMiddleRight:
    case kPivotBottomLeft:
    case kPivotBottomRight: {
      RealRect b;
      HostError error = sArt->GetArtBounds(item, &b);
      if (error != kNoError) return error;
      const RealPoint c = Centre(b);
      // Indexed by pivot - kPivotOwnCentre, so the nine constants from kPivotOwnCentre to
      // kPivotBottomRight must be consecutive and in this order; top is the larger y, as the union
      // in MeasureSelectionCentre also takes it.
      const RealPoint points[] = {
          c,           {c.h, b.bottom}, {b.left, b.top},    {c.h, b.top},       {b.right, b.top},
          {b.left, c.v}, {b.right, c.v}, {b.left, b.bottom}, {b.right, b.bottom},
      };
      *point = points[pivot - kPivotOwnCentre];
      break;
    }
    default: return kNoError;  // kPivotNone and anything unknown: no turn
  }
  *turns = 1;
  return kNoError;
}

// pathNumber counts from 1, and a number out of range uses the first item, so with 4 items a
// pathNumber of 7 or 0 measures selection[0].
HostError MeasurePathNumberCentre(const ArtRef* selection, int32_t count, int32_t pathNumber,
                                  RealPoint* centre) {
  if (selection == nullptr || count <= 0) return kNoSelectionError;
  int32_t n = pathNumber;
  if (n > count || n < 1) n = 1;
  RealRect b;
  HostError error = sArt->GetArtBounds(selection[n - 1], &b);
  if (error != kNoError) return error;
  *centre = Centre(b);
  return kNoError;
}

HostError MeasureSelectionCentre(const ArtRef* selection, int32_t count, RealPoint* centre) {
  RealRect all{};
  int32_t measured = 0;
  // Null entries are skipped; the union starts from the first measured box rather than from a zero
  // rectangle, so the origin is not drawn into it.
  for (int32_t i = 0; selection != nullptr && i < count; ++i) {
    if (selection[i] == nullptr) continue;
    RealRect b;
    HostError error = sArt->GetArtBounds(selection[i], &b);
    if (error != kNoError) return error;
    if (measured++ == 0) {
      all = b;
      continue;
    }
    if (b.left < all.left) all.left = b.left;
    if (b.right > all.right) all.right = b.right;
    if (b.top > all.top) all.top = b.top;
    if (b.bottom < all.bottom) all.bottom = b.bottom;
  }
  // A null array, a count of 0 or only null entries give kNoSelectionError.
  if (measured == 0) return kNoSelectionError;
  *centre = Centre(all);
  return kNoError;
}

// ---- Random addition -------------------------------------------------------

Real RandomAdditionDraw(Real radians) {
  // A zero range returns before drawing, so it uses no random numbers; any other call uses two,
  // one for the sign and one for the size.
  if (radians == 0.0f) return 0.0f;
  const Real sign = sRandom->RandomUnit() <= 0.5f ? -1.0f : 1.0f;
  return sRandom->RandomUnit() * radians * sign;
}

// ---- Variants --------------------------------------------------------------

const char* const kVariantIntervalEntries[kVariantIntervalModes] = {
    " Use defined Variant Interval",
    " Alternate Variant Interval",
    " Alternate Variant Interval (-)",
    " Accumulate Variant Interval",
    " Random Variant",
};

const char* const kRotationVariantEntries[kRotationVariantModes] = {
    " Basic Add Variant",
    " Accumulate Variant",
    " Accumulated Random Variant",
    " Random Variant",
    " Accumulated Alternate Variant",
    " Alternate Variant",
};

// Offset for the n-th copy. With variant 2 and n 3, defined gives 6, accumulate 18, alternate 0
// and alternate minus -2; with n 4 both alternates give 2.
Real VariantOffset(int32_t mode, Real variant, int32_t n) {
  const bool even = n % 2 == 0;
  switch (mode) {
    case kVariantDefined: return static_cast<Real>(n) * variant;
    case kVariantAlternate: return even ? variant : 0.0f;
    case kVariantAlternateMinus: return even ? variant : -variant;
    case kVariantAccumulate: return static_cast<Real>(n) * static_cast<Real>(n) * variant;
    case kVariantRandom: return sRandom->RandomUnit() * variant * static_cast<Real>(n);
    default: return 0.0f;
  }
}

// Next rotation variant from the current one. Basic add, random and alternate ignore current, and
// unknown modes keep it; accumulated alternate returns variant only when p % 2 plus current is
// exactly 0, for example p 0 with current 0.
Real RotationVariantUpdate(int32_t mode, Real variant, Real current, int32_t p) {
  switch (mode) {
    case kRotationBasicAdd: return variant;
    case kRotationAccumulate: return current + variant;
    case kRotationAccumulatedRandom: return current + sRandom->RandomUnit() * variant;
    case kRotationRandom: return sRandom->RandomUnit() * variant;
    case kRotationAccumulatedAlternate:
      return static_cast<Real>(p % 2) + current == 0.0f ? variant : 0.0f;
    case kRotationAlternate: return p % 2 == 0 ? variant : 0.0f;
    default: return current;
  }
}

// ---- Multi-pass repetition ---------------------------------------------------

MultiPassState MultiPassBegin() { return MultiPassState{0, 0.0f, 0.0f, 1.0f}; }

// The radius grows by passRadius on each pass and passFill compounds as a percentage, so 50 halves
// the fill factor on every pass; the angle is replaced, not added to, on each pass.
void MultiPassNext(const MultiPassSettings& settings, MultiPassState* state) {
  state->pass += 1;
  state->radius += settings.passRadius;
  state->fillFactor *= sMath->RealDivide(settings.passFill, 100.0f);
  state->angle = sMath->DegreesToRadians(settings.passAngle);
}

// Turns the pass's radius and angle into an x,y offset: a radius of 10 at a passAngle of 90 gives
// about (0, 10).
RealPoint MultiPassShift(const MultiPassState& state) {
  return RealPoint{state.radius * sMath->Cosine(state.angle),
                   state.radius * sMath->Sine(state.angle)};
}
