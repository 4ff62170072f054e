#include "plugins/dentwell/dentwell_run.h"

#include "framework/copyseries.h"
#include "framework/fillstroke.h"

namespace {

// The constants of the random radial rules and of " Third Way", single
// precision as the rules are written.
constexpr Real kThird = 1.0f / 3.0f;
constexpr Real kThirdWayShare = 0.3f;

// What a run prepares once.
struct Prepared {
  const DentwellParameters* block;
  Real dx, dy;  // scale steps: change / 100
  Real fx, fy;  // 1 - change / 100
  Real stepAngle;  // radians per copy
  Real quarter;    // a quarter turn, radians
  bool insetting;
  FillStrokeRun colour;
  int32_t pivot;  // kPivot... of the rotation-centre entry
  PivotContext pivotContext;
};

// One copy's place in its series, with what has grown along the series up to
// and including it.
struct Step {
  int32_t j;          // 0-based copy index
  int32_t listIndex;  // the selected item's position in the selection list
  Real inset;         // accumulated inset I
  RealPoint shift;    // accumulated shift
  Real angle;         // accumulated turn, radians
  Real sx, sy;        // scale factors
};

bool Even(int32_t n) { return n % 2 == 0; }

Real Draw() { return sRandom->RandomUnit(); }

Real NextScale(int32_t mode, int32_t j, Real s, Real d, Real f) {
  switch (mode) {
    case kEvenScaling: return s - d;
    case kAccumulativeScaling: return s * f;
    case kHalfScaled: return Even(j) ? s - d : s - d * 0.5f;
    case kDragScaling: return s - d / static_cast<Real>(j + 1);
    case kIncreaseChangeBy1: return s - (d + 0.01f * static_cast<Real>(j));
    case kMaximumScaleHalf: {
      const Real next = s - d;
      return next < 0.5f ? 0.5f : next;
    }
    case kRandomScaling: return s - Draw() * d;
    default: return s;  // a block no dialog wrote: the scale stays
  }
}

RealPoint Radial(RealPoint z, Real radius, Real angle) {
  return RealPoint{z.h + radius * sMath->Cosine(angle), z.v + radius * sMath->Sine(angle)};
}

// How far towards the centre the rules that only choose a distance move
// anchor k; false for the rules that place the anchor their own way.
bool InsetDistance(int32_t mode, Real I, const Step& step, int32_t k, Real* t) {
  switch (mode) {
    case kBasicPointsInset: *t = I; return true;
    case kAlternatePtsInset: *t = Even(step.j) ? I : I / 2; return true;
    case kFiveByFive: *t = static_cast<Real>(step.j % 5) * I; return true;
    case kAlternatePoints: *t = Even(k) ? I : 0.0f; return true;
    case kPointsIncrease: *t = static_cast<Real>(k) * I; return true;
    case kThirdPoint: *t = k % 3 == 0 ? I : 0.0f; return true;
    case kDoubleOrHalfPoint: *t = Even(k) ? 2 * I : I / 2; return true;
    case kFourway: *t = k % 4 == 3 ? I : 0.0f; return true;
    case kAlternatePointsPathShift: *t = Even(k + step.listIndex) ? I : 0.0f; return true;
    case kThirdWay: *t = k % 3 == 2 ? I : kThirdWayShare * I; return true;
    default: return false;
  }
}

// The new place of an anchor at distance D and angle A from the centre z.
RealPoint NewAnchor(int32_t mode, RealPoint z, Real D, Real A, const Step& step, int32_t k,
                    RealPoint anchor) {
  const Real I = step.inset;
  Real t = 0.0f;
  if (InsetDistance(mode, I, step, k, &t)) return Radial(z, D - t, A);
  switch (mode) {
    case kAngleChange:
      return RealPoint{z.h + (D - I) * sMath->Cosine(A), z.v - (D - I) * sMath->Sine(A)};
    case kFlipAround:
      return RealPoint{z.h - (D - I) * sMath->Cosine(A), z.v - (D - I) * sMath->Sine(A)};
    case kInsetToRandom: {
      const Real ux = Draw();
      const Real x = z.h + (D - ux * I) * sMath->Cosine(A);
      const Real uy = Draw();
      return RealPoint{x, z.v + (D - uy * I) * sMath->Sine(A)};
    }
    case kSlightRandomisedRadial:
    case kRandomOid: {
      // " Random-oid" turns the odd copies' anchors the other way.
      const Real sign = mode == kRandomOid && !Even(step.j) ? -1.0f : 1.0f;
      const Real ux = Draw();
      const Real x = z.h + (D - I) * sMath->Cosine(A + sign * ux * kThird);
      const Real uy = Draw();
      return RealPoint{x, z.v + (D - I) * sMath->Sine(A + sign * uy * kThird)};
    }
    default: return anchor;  // a block no dialog wrote: the anchor stays
  }
}

HostError Centre(ArtRef art, RealPoint* centre) {
  RealRect bounds;
  HostError error = sArt->GetArtBounds(art, &bounds);
  if (error != kNoError) return error;
  *centre = BoundsCentre(bounds);
  return kNoError;
}

// Moves every anchor of one path by the inset rule, about the centre of its
// box; each handle keeps its offset from its anchor.
HostError InsetPiece(ArtRef piece, const Prepared& run, const Step& step) {
  RealPoint z;
  HostError error = Centre(piece, &z);
  if (error != kNoError) return error;
  const int32_t mode = run.block->insetMode;
  return ChangeEachSegment(piece, [&](int16_t k, PathSegment* s) -> HostError {
    const Real D = sMath->PointDistance(&z, &s->p);
    const Real A = sMath->PointAngle(&z, &s->p);
    const RealPoint in = {s->in.h - s->p.h, s->in.v - s->p.v};
    const RealPoint out = {s->out.h - s->p.h, s->out.v - s->p.v};
    const RealPoint p = NewAnchor(mode, z, D, A, step, k, s->p);
    s->p = p;
    s->in = RealPoint{sMath->RealAdd(in.h, p.h), sMath->RealAdd(in.v, p.v)};
    s->out = RealPoint{sMath->RealAdd(out.h, p.h), sMath->RealAdd(out.v, p.v)};
    return kNoError;
  });
}

// Scales art by (sx, sy) about c and carries c by the shift: translation by
// -c, the scale, translation by c + shift.
HostError ScaleAndShift(ArtRef art, RealPoint c, Real sx, Real sy, RealPoint shift) {
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -c.h, -c.v);
  sMath->MatrixConcatScale(&m, sx, sy);
  sMath->MatrixConcatTranslate(&m, c.h + shift.h, c.v + shift.v);
  return sTransform->TransformArt(art, &m, 1.0f, 15);
}

// Moves art by the shift, written as the same two translations about its
// centre.
HostError ShiftAboutCentre(ArtRef art, RealPoint shift) {
  RealPoint c;
  HostError error = Centre(art, &c);
  if (error != kNoError) return error;
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -c.h, -c.v);
  sMath->MatrixConcatTranslate(&m, c.h + shift.h, c.v + shift.v);
  return sTransform->TransformArt(art, &m, 1.0f, 15);
}

// The copy's shape: scaled, or inset, and shifted. A compound copy is inset
// member by member (each shifted first, then inset about its own centre) or
// scaled as a whole about the centre of all its members.
HostError Shape(ArtRef copy, int16_t type, const Prepared& run, const Step& step) {
  if (type == kCompoundPathArt) {
    if (run.insetting) {
      return ForEachPath(copy, type, [&](ArtRef member) -> HostError {
        HostError error = ShiftAboutCentre(member, step.shift);
        if (error != kNoError) return error;
        return InsetPiece(member, run, step);
      });
    }
    RealPoint c;
    HostError error = Centre(copy, &c);
    if (error != kNoError) return error;
    return ForEachPath(copy, type, [&](ArtRef member) {
      return ScaleAndShift(member, c, step.sx, step.sy, step.shift);
    });
  }
  if (run.insetting) {
    HostError error = InsetPiece(copy, run, step);
    if (error != kNoError) return error;
    return ShiftAboutCentre(copy, step.shift);
  }
  RealPoint c;
  HostError error = Centre(copy, &c);
  if (error != kNoError) return error;
  return ScaleAndShift(copy, c, step.sx, step.sy, step.shift);
}

// The flip of the even copies about the piece's own centre, then the
// accumulated turn about the chosen pivot.
HostError Turn(ArtRef piece, const Prepared& run, const Step& step) {
  if (run.block->alternateFlip && Even(step.j)) {
    RealPoint c;
    HostError error = Centre(piece, &c);
    if (error != kNoError) return error;
    error = RotateArtAbout(piece, run.quarter, c.h, c.v);
    if (error != kNoError) return error;
  }
  RealPoint pivot;
  int32_t turns = 0;
  HostError error = RotationPivot(run.pivot, piece, run.pivotContext, &pivot, &turns);
  if (error != kNoError || !turns) return error;
  return RotateArtAbout(piece, step.angle, pivot.h, pivot.v);
}

// Colours the copy from its source: each copy is a fresh duplicate of the
// selected path, so the additive rules do not accumulate along the series.
// A compound copy is coloured member by member, each paired with the source
// member at the same place. The engine's result is not examined: a style the
// host refuses leaves that copy's colour as it was.
HostError Colour(ArtRef copy, ArtRef source, int16_t type, const Prepared& run, int32_t j) {
  const int32_t n = run.block->copyCount;
  if (type != kCompoundPathArt) {
    ApplyFillStroke(copy, run.colour, j, n);
    return kNoError;
  }
  ArtRef copyMember = nullptr;
  ArtRef sourceMember = nullptr;
  HostError error = sArt->GetFirstChild(copy, &copyMember);
  if (error != kNoError) return error;
  error = sArt->GetFirstChild(source, &sourceMember);
  if (error != kNoError) return error;
  while (copyMember != nullptr && sourceMember != nullptr) {
    ApplyFillStroke(copyMember, run.colour, j, n);
    error = sArt->GetNextSibling(copyMember, &copyMember);
    if (error != kNoError) return error;
    error = sArt->GetNextSibling(sourceMember, &sourceMember);
    if (error != kNoError) return error;
  }
  return kNoError;
}

// The series of one selected item. *stop is set when the item ends the
// whole run with success (a group, which the gate never lists).
HostError Series(ArtRef source, int32_t listIndex, const Prepared& run, bool* stop) {
  const DentwellParameters* b = run.block;
  int16_t type = 0;
  HostError error = sArt->GetArtType(source, &type);
  if (error != kNoError) return error;
  if (type == kGroupArt) {
    *stop = true;
    return kNoError;
  }
  // The source's box is not used for the copies (each copy is measured
  // itself), but an item whose box cannot be read ends the run before any
  // copy of it is made.
  RealRect sourceBounds;
  error = sArt->GetArtBounds(source, &sourceBounds);
  if (error != kNoError) return error;

  Step step = {};
  step.listIndex = listIndex;
  step.sx = step.sy = 1.0f;
  // Both counters load as they are: a create of 0 goes negative at the
  // first made copy and never reaches 0 again, so nothing is left out.
  const SkipCreatePattern pattern = {b->skip, b->create};
  SkipCreateState counters = SkipCreateBegin(pattern, 0, kUnclampedCounters);
  // The first new layer comes one copy earlier than the group size says.
  int32_t layerCountdown = b->copiesPerLayer - 1;

  for (int32_t j = 0; j < b->copyCount; ++j) {
    step.j = j;
    // Copies pushed outwards go directly below their source.
    int16_t order = kPlaceAboveAll;
    if (run.insetting) {
      step.inset += b->insetAmount;
      order = step.inset < 0 ? kPlaceBelow : kPlaceAboveAll;
    }
    step.angle += run.stepAngle;
    step.shift.h += b->shiftX;
    step.shift.v += b->shiftY;
    // Evaluated when insetting too, so the random draws are the same.
    step.sx = NextScale(b->scalingMode, j, step.sx, run.dx, run.fx);
    step.sy = NextScale(b->scalingMode, j, step.sy, run.dy, run.fy);

    if (!SkipCreateNext(pattern, &counters)) continue;

    if (b->copiesPerLayer != 0) {
      if (layerCountdown == 0) {
        LayerRef layer = nullptr;
        error = sLayer->InsertLayer(nullptr, order, &layer);
        if (error != kNoError) return error;
        error = sLayer->SetLayerTitle(layer, kDentwellLayerTitle);
        if (error != kNoError) return error;
        layerCountdown = b->copiesPerLayer - 1;
      } else {
        layerCountdown -= 1;
      }
    }

    ArtRef copy = nullptr;
    error = sArt->DuplicateArt(source, order, source, &copy);
    if (error != kNoError) return error;
    error = Shape(copy, type, run, step);
    if (error != kNoError) return error;
    if (step.angle != 0.0f || (b->alternateFlip && Even(j))) {
      error = ForEachPath(copy, type, [&](ArtRef piece) { return Turn(piece, run, step); });
      if (error != kNoError) return error;
    }
    error = Colour(copy, source, type, run, j);
    if (error != kNoError) return error;
    if (!b->finalRun) {
      error = sArt->SetArtAttributes(copy, kArtSelected, 0);
      if (error != kNoError) return error;
    }
    SkipCreateMade(pattern, &counters);
  }
  if (!b->finalRun) return sArt->SetArtAttributes(source, kArtSelected, 1);
  return kNoError;
}

}  // namespace

HostError DentwellWork(void* raw, const ArtSelection& selection) {
  const DentwellParameters* b = static_cast<const DentwellParameters*>(raw);
  Prepared run = {};
  run.block = b;
  run.dx = sMath->RealDivide(b->changeX, 100.0f);
  run.dy = sMath->RealDivide(b->changeY, 100.0f);
  run.fx = 1.0f - run.dx;
  run.fy = 1.0f - run.dy;
  run.stepAngle = sMath->DegreesToRadians(b->angleTenths) / 10.0f;
  run.quarter = sMath->DegreesToRadians(90.0f);
  run.insetting = b->insetAmount != 0.0f;
  run.pivot = PivotOfEntry(kDentwellCentreList, b->rotateAround);
  run.pivotContext.entered = RealPoint{b->centreX, b->centreY};

  // Measured on the whole list, members of compound paths included, before
  // those members are handed over to their parents.
  if (run.pivot == kPivotPathNumber) {
    int32_t n = b->pathNumber;
    if (n > selection.count || n < 1) n = 1;
    int16_t type = 0;
    HostError error = sArt->GetArtType(selection.arts[n - 1], &type);
    if (error != kNoError) return error;
    if (type == kGroupArt) return kNoError;
    error = MeasurePathNumberCentre(selection.arts, selection.count, b->pathNumber,
                                    &run.pivotContext.pathNumberCentre);
    if (error != kNoError) return error;
  }
  run.colour = PrepareFillStroke(b->fillStroke, kAveragedLists, selection.arts, selection.count);

  HostError error = ClearCompoundMembers(selection.arts, selection.count);
  if (error != kNoError) return error;
  for (int32_t i = selection.count - 1; i >= 0; --i) {
    if (selection.arts[i] == nullptr) continue;
    bool stop = false;
    error = Series(selection.arts[i], i, run, &stop);
    if (error != kNoError || stop) return error;
  }
  return kNoError;
}
