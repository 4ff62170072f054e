// The rings of copies: passes of ring steps, each made step one copy of
// every selected path, turned about its ring centre, pushed out, scaled,
// turned about its own centre and coloured.
#include <stddef.h>

#include "framework/copyseries.h"
#include "framework/fillstroke.h"
#include "framework/host.h"
#include "plugins/ringcaster/ringcaster.h"

namespace {

const char kLayerTitle[] = " Ringcaster";

// The arc of a step angle gets this much more, in radians, before it is
// divided among the steps, so the last step stops just short of the arc's end.
const Real kArcExtra = 0.0001f;

// Values prepared once per run.
struct RingRun {
  const RingcasterParameters* block;
  Real pi;
  // Per-pass fractions.
  Real passScaleX, passScaleY, passShiftX, passShiftY, passPattern, passFill, passWeight;
  // Angles in radians.
  Real useAngle, arc, passUseAngle, passArc, pathRotate, passAngular, angleShift;
  int32_t pivot;
  PivotContext pivots;
  RealPoint selectionCentre;  // S, with the entered centre
  Real enteredToSelection;    // eS = the angle from E to S
  FillStrokeRun colours;      // as prepared: the base of every pass's values
};

// The values of one ring step of one pass.
struct RingStep {
  int32_t pass;
  int32_t index;
  Real angle;  // the step angle of the pass
  Real sx, sy, hx, hy;
  // The factor pattern's factor for each of its targets (1 where it does not apply).
  Real fPassRadial, fPassAngular, fScaleX, fScaleY, fShiftX, fShiftY, fAngleShift;
  Real flipAngle;
};

// Applies the matrix to the art, or to every member of a compound path.
HostError Transform(ArtRef art, int16_t type, const RealMatrix& m) {
  return ForEachPath(art, type, [&](ArtRef path) {
    return sTransform->TransformArt(path, &m, 1.0f, 15);
  });
}

HostError TurnAbout(ArtRef art, int16_t type, Real radians, RealPoint p) {
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -p.h, -p.v);
  sMath->MatrixConcatRotate(&m, radians);
  sMath->MatrixConcatTranslate(&m, p.h, p.v);
  return Transform(art, type, m);
}

HostError Centre(ArtRef art, RealPoint* centre) {
  RealRect bounds;
  HostError error = sArt->GetArtBounds(art, &bounds);
  if (error != kNoError) return error;
  *centre = BoundsCentre(bounds);
  return kNoError;
}

// One copy of the original O in ring step `step`.
HostError MakeCopy(const RingRun& run, const RingStep& step, ArtRef original, int32_t madeCounter) {
  const RingcasterParameters* b = run.block;
  RealRect originalBounds;
  HostError error = sArt->GetArtBounds(original, &originalBounds);
  if (error != kNoError) return error;

  ArtRef copy = nullptr;
  error = sArt->DuplicateArt(original, kPlaceAboveAll, original, &copy);
  if (error != kNoError) return error;
  int16_t type = 0;
  error = sArt->GetArtType(copy, &type);
  if (error != kNoError) return error;

  // The ring centre, measured on the fresh copy (the original's place). A
  // path point that the copy does not have (an empty path, a compound path)
  // falls back to the centre of its box.
  RealPoint z = {0.0f, 0.0f};
  int32_t turns = 0;
  error = RotationPivot(run.pivot, copy, run.pivots, &z, &turns);
  if (error != kNoError) return error;
  if (!turns) {
    error = Centre(copy, &z);
    if (error != kNoError) return error;
  }

  const Real q = static_cast<Real>(step.pass);
  const Real ringAngle = static_cast<Real>(step.index) * step.angle +
                         run.angleShift * step.fAngleShift + run.passAngular * step.fPassAngular * q;
  error = TurnAbout(copy, type, ringAngle, z);
  if (error != kNoError) return error;

  // The push goes along the line from the ring centre to the copy; about the
  // entered centre, along the line to where the turn took the selection's
  // centre, so a group of paths moves out as one.
  const bool entered = b->ringCentreMode == kRingEnteredCentre;
  RealPoint moved = {0.0f, 0.0f};  // G: the selection centre after the turn
  Real phi;
  if (entered) {
    const RealPoint e = run.pivots.entered;
    const Real r0 = sMath->PointDistance(&e, &run.selectionCentre);
    const Real theta = ringAngle + run.enteredToSelection;
    moved = RealPoint{e.h + r0 * sMath->Cosine(theta), e.v + r0 * sMath->Sine(theta)};
    phi = sMath->PointAngle(&e, &moved);
  } else {
    RealPoint c;
    error = Centre(copy, &c);
    if (error != kNoError) return error;
    phi = sMath->PointAngle(&z, &c);
  }

  const Real distance = b->pathShift * static_cast<Real>(madeCounter) +
                        b->passRadialShift * step.fPassRadial * q + b->initialGap +
                        (step.index % 2 == 0 ? b->alternateShift : 0.0f);
  const Real dx = (step.hx * step.fShiftX + distance) * sMath->Cosine(phi);
  const Real dy = (step.hy * step.fShiftY + distance) * sMath->Sine(phi);
  RealMatrix push;
  sMath->MatrixSetTranslate(&push, dx, dy);
  error = Transform(copy, type, push);
  if (error != kNoError) return error;
  moved.h += dx;
  moved.v += dy;

  // Scale and own turn: about the copy's new centre, or, about the entered
  // centre with "Scale Selected", about the moved centre of the selection.
  const bool aboutSelection = entered && b->scaleSelected;
  const Real scaleX = step.sx * step.fScaleX;
  const Real scaleY = step.sy * step.fScaleY;
  if (scaleX != 1.0f || scaleY != 1.0f) {
    RealPoint v = moved;
    if (!aboutSelection) {
      error = Centre(copy, &v);
      if (error != kNoError) return error;
    }
    RealMatrix m;
    sMath->MatrixSetTranslate(&m, -v.h, -v.v);
    sMath->MatrixConcatScale(&m, scaleX, scaleY);
    sMath->MatrixConcatTranslate(&m, v.h, v.v);
    error = Transform(copy, type, m);
    if (error != kNoError) return error;
  }
  if (run.pathRotate != 0.0f || step.flipAngle != 0.0f) {
    RealPoint v = moved;
    if (!aboutSelection) {
      error = Centre(copy, &v);
      if (error != kNoError) return error;
    }
    error = TurnAbout(copy, type, step.flipAngle + run.pathRotate, v);
    if (error != kNoError) return error;
  }

  // Colours: a failed style read or write leaves that copy's colours as
  // they are and does not end the run; failing to walk a compound path's
  // members does.
  error = ForEachPath(copy, type, [&](ArtRef path) {
    ApplyFillStroke(path, run.colours, step.index, b->copies, step.pass, b->passCount);
    return kNoError;
  });
  if (error != kNoError) return error;
  // Previews leave the selection as it was, for the next preview.
  if (!b->finalRun) {
    sArt->SetArtAttributes(copy, kArtSelected, 0);
    sArt->SetArtAttributes(original, kArtSelected, kArtSelected);
  }
  return kNoError;
}

Real Fraction(Real percent) { return sMath->RealDivide(percent, 100.0f); }

}  // namespace

HostError RingcasterGenerator(const RingcasterParameters* b, const ArtSelection& selection) {
  ArtRef* list = selection.arts;
  const int32_t n = selection.count;
  if (list == nullptr || n <= 0) return kNoSelectionError;

  RingRun run = {};
  run.block = b;
  run.pi = sMath->DegreesToRadians(180.0f);
  run.passScaleX = Fraction(b->passScaleX);
  run.passScaleY = Fraction(b->passScaleY);
  run.passShiftX = Fraction(b->passShiftX);
  run.passShiftY = Fraction(b->passShiftY);
  run.passPattern = Fraction(b->passPattern);
  run.passFill = Fraction(b->passFill);
  run.passWeight = Fraction(b->passStrokeWeight);
  run.useAngle = sMath->DegreesToRadians(b->useAngle);
  run.arc = sMath->DegreesToRadians(b->arcOverride);
  run.passUseAngle = sMath->DegreesToRadians(b->passUseAngle);
  run.passArc = sMath->DegreesToRadians(b->passArc);
  run.pathRotate = sMath->DegreesToRadians(b->pathRotate);
  run.passAngular = sMath->DegreesToRadians(b->passAngularShift);
  run.angleShift = sMath->DegreesToRadians(b->angleShift);
  run.pivot = PivotOfEntry(kRingcasterCentreList, b->ringCentreMode);
  run.pivots.entered = RealPoint{b->centreX, b->centreY};
  run.pivots.pointNumber = b->pointNumber;

  // Measured before the members of selected compound paths leave the list,
  // so that position N and the averaged colours count them as selected.
  HostError error = kNoError;
  if (b->ringCentreMode == kRingPathNumber) {
    error = MeasurePathNumberCentre(list, n, b->pathNumber, &run.pivots.pathNumberCentre);
    if (error != kNoError) return error;
  }
  run.colours = PrepareFillStroke(b->fillStroke, kMultiPassLists, list, n);
  if (b->ringCentreMode == kRingEnteredCentre) {
    error = MeasureSelectionCentre(list, n, &run.selectionCentre);
    if (error != kNoError) return error;
    run.enteredToSelection = sMath->PointAngle(&run.pivots.entered, &run.selectionCentre);
  }
  error = ClearCompoundMembers(list, n);
  if (error != kNoError) return error;

  Real flipAngle = 0.0f;
  int32_t madeCounter = 0;
  Real fScaleX = 1.0f, fScaleY = 1.0f, fShiftX = 1.0f, fShiftY = 1.0f, fPattern = 1.0f,
       fFill = 1.0f, fWeight = 1.0f;
  const SkipCreatePattern mainPattern = {b->skip, b->create};
  const SkipCreatePattern factorPattern = {b->factorSkip, b->factorCreate};
  const FillStrokeRun prepared = run.colours;

  for (int32_t pass = 0; pass < b->passCount; ++pass) {
    const Real q = static_cast<Real>(pass);
    RingStep step = {};
    step.pass = pass;
    step.angle = run.passUseAngle * q + run.useAngle;
    if (step.angle == 0.0f) {
      Real arc = run.passArc * q + run.arc;
      if (arc == 0.0f) arc = sMath->DegreesToRadians(360.0f);
      step.angle = (arc + kArcExtra) / static_cast<Real>(b->copies);
    }
    step.sx = Fraction(b->scaleX) * fScaleX;
    step.sy = Fraction(b->scaleY) * fScaleY;
    step.hx = b->shiftX * fShiftX;
    step.hy = b->shiftY * fShiftY;
    const Real factor = Fraction(b->factor) * fPattern;
    run.colours = prepared;
    if (run.colours.fillOn) {
      for (int32_t k = 0; k < kColourValueCount; ++k) run.colours.fill[k] = prepared.fill[k] * fFill;
    }
    if (run.colours.weightOn) run.colours.weight = b->fillStroke.weight * fWeight;

    SkipCreateState made = SkipCreateBegin(mainPattern, 0, kUnclampedCreate);
    SkipCreateState marks = SkipCreateBegin(factorPattern, 0, kClampedCounters);
    LayerDistribution layers = LayerDistributionBegin(b->copiesPerLayer, kFirstLayerAfterGroup);

    for (int32_t k = 0; k < b->copies; ++k) {
      step.index = k;
      step.flipAngle = flipAngle;
      const Real f = SkipCreateMarks(factorPattern, &marks) ? factor : 1.0f;
      step.fPassRadial = b->factorOnPassRadial ? f : 1.0f;
      step.fPassAngular = b->factorOnPassAngular ? f : 1.0f;
      step.fScaleX = b->factorOnScaleX ? f : 1.0f;
      step.fScaleY = b->factorOnScaleY ? f : 1.0f;
      step.fShiftX = b->factorOnShiftX ? f : 1.0f;
      step.fShiftY = b->factorOnShiftY ? f : 1.0f;
      step.fAngleShift = b->factorOnAngleShift ? f : 1.0f;

      if (SkipCreateNext(mainPattern, &made)) {
        error = LayerDistributionBeforeItem(&layers, kLayerTitle);
        if (error != kNoError) return error;
        // Last selected first; a dropped compound member still counts as
        // visited, so the spiral's push grows by it too.
        for (int32_t i = n - 1; i >= 0; --i) {
          if (list[i] != nullptr) {
            error = MakeCopy(run, step, list[i], madeCounter);
            if (error != kNoError) return error;
          }
          madeCounter += 1;
        }
        SkipCreateMade(mainPattern, &made);
      }
      if (b->alternateFlip) flipAngle = flipAngle == 0.0f ? run.pi : 0.0f;
    }

    if (run.passScaleY != 1.0f) fScaleY *= run.passScaleY;
    if (run.passScaleX != 1.0f) fScaleX *= run.passScaleX;
    if (run.passFill != 1.0f) fFill *= run.passFill;
    if (run.passWeight != 1.0f) fWeight *= run.passWeight;
    if (run.passPattern != 1.0f) fPattern *= run.passPattern;
    if (run.passShiftY != 1.0f) fShiftY *= run.passShiftY;
    if (run.passShiftX != 1.0f) fShiftX *= run.passShiftX;
  }

  // The originals go only after the last pass: every pass copies them.
  if (b->deleteOriginal) {
    for (int32_t i = 0; i < n; ++i) {
      if (list[i] == nullptr) continue;
      error = sArt->DisposeArt(list[i]);
      if (error != kNoError) return error;
    }
  }
  return kNoError;
}
