/*
 * Builds rings of copies from the raw parameter block. Ringcaster1Work converts the block once
 * into a Run, with angles in radians, percent rows, pass fractions and measured centres, then
 * calls RunPass once per pass. RunPass fixes the pass's step angle and rows and walks the ring
 * steps, advancing the bounce values, the two factor patterns, the skip/create counters and the
 * layers. On each made step, Copy duplicates every selected art, turns it about its ring centre,
 * pushes it outward, scales, turns and colours it. madeCounter, flipAngle and passFactor live in
 * Run and carry over from one pass to the next.
 */
#include "plugins/ringcaster-1/ringcaster1_run.h"

#include "framework/copyseries.h"
#include "plugins/replicor-1/early_copies.h"
#include "plugins/ringcaster-1/ringcaster1.h"

namespace {

int32_t AtLeast(int32_t n, int32_t least) { return n < least ? least : n; }

// The twelve real rows in the units they are used in.
struct Rows {
  BounceRow passRadial, passAngular, scaleV, scaleH, shiftV, shiftH, angleShift;
  BounceRow fill, stroke, width, pattern1, pattern2;
};

struct RowStates {
  BounceState passRadial, passAngular, scaleV, scaleH, shiftV, shiftH, angleShift;
  BounceState fill, stroke, width, pattern1, pattern2;
};

struct Values {
  Real passRadial, passAngular, scaleV, scaleH, shiftV, shiftH, angleShift;
  Real fill, stroke, width, pattern1, pattern2;
};

// Advances every row by one ring step. The shift and angle rows go through RefreshAdd and the
// scale, colour and pattern rows through RefreshMultiply, each with its own BounceState in s;
// RunPass hands in a zeroed RowStates at each pass, so the rows start over with every pass.
Values Refresh(const Rows& r, RowStates* s, int32_t k) {
  Values v;
  v.passRadial = RefreshAdd(r.passRadial, &s->passRadial, k);
  v.passAngular = RefreshAdd(r.passAngular, &s->passAngular, k);
  v.scaleV = RefreshMultiply(r.scaleV, &s->scaleV, k);
  v.scaleH = RefreshMultiply(r.scaleH, &s->scaleH, k);
  v.shiftV = RefreshAdd(r.shiftV, &s->shiftV, k);
  v.shiftH = RefreshAdd(r.shiftH, &s->shiftH, k);
  v.angleShift = RefreshAdd(r.angleShift, &s->angleShift, k);
  v.fill = RefreshMultiply(r.fill, &s->fill, k);
  v.stroke = RefreshMultiply(r.stroke, &s->stroke, k);
  v.width = RefreshMultiply(r.width, &s->width, k);
  v.pattern1 = RefreshMultiply(r.pattern1, &s->pattern1, k);
  v.pattern2 = RefreshMultiply(r.pattern2, &s->pattern2, k);
  return v;
}

// The state shared by RunPass and Copy for one run; madeCounter, flipAngle, passFactor and layers
// change during the passes and are not reset between them.
struct Run {
  const EarlyRingcasterParameters* block;
  Rows rows;                       // as converted once per run
  Real passFraction[kPassFactors]; // the "Multi" column as fractions
  // Starts at 1 and is multiplied by passFraction after each pass, so pass q uses the fraction to
  // the power q: a Multi of 50 gives 1, 0.5 and 0.25 for passes 0, 1 and 2.
  Real passFactor[kPassFactors];   // grown after each pass
  Real useAngle, arcOverride, passUseAngle, passArc, pathRotate;
  Real pi;
  RealPoint pathCentre;  // P
  RealPoint entered;     // E
  RealPoint selection;   // S, measured only for "Rotate Centre"
  Real enteredToSelection;  // the angle from E to S
  Real flipAngle;
  // Grows by 1 for every list entry of every made step, null or not, across all passes; Copy
  // multiplies it by the path shift.
  Real madeCounter;  // every list entry visited in a made ring step
  EarlyLayers layers;
  int32_t preview;
};

// One pass's rows: starts of the scaling rows, and step and start of the
// shift rows, times their pass factors.
Rows PassRows(const Run& run) {
  // passRadial, passAngular and angleShift are copied unchanged. With a pass factor of 0.5, a
  // shift start of 10 becomes 5.
  Rows r = run.rows;
  const Real* f = run.passFactor;
  r.scaleV.start *= f[kPassScaleV];
  r.scaleH.start *= f[kPassScaleH];
  r.shiftV.step *= f[kPassShiftV];
  r.shiftV.start *= f[kPassShiftV];
  r.shiftH.step *= f[kPassShiftH];
  r.shiftH.start *= f[kPassShiftH];
  r.fill.start *= f[kPassFill];
  r.stroke.start *= f[kPassStroke];
  r.width.start *= f[kPassWidth];
  r.pattern1.start *= f[kPassPattern1];
  r.pattern2.start *= f[kPassPattern2];
  return r;
}

// A nonzero entered angle for pass q wins; otherwise the arc for pass q, or a full circle when
// that is zero too, is split among the copies. Example: use angle 0 and arc 360 degrees with 10
// copies give (6.2832 + 0.0001) / 10, about 0.6283 radians or 36 degrees.
Real StepAngle(const Run& run, int32_t q) {
  const Real a = run.passUseAngle * static_cast<Real>(q) + run.useAngle;
  if (a != 0.0f) return a;
  Real t = run.passArc * static_cast<Real>(q) + run.arcOverride;
  if (t == 0.0f) t = sMath->DegreesToRadians(360.0f);
  return (t + 0.0001f) / static_cast<Real>(run.block->copies);
}

// The factors of one ring step for the seven "Ptn" targets.
struct Targets {
  Real f[kPatternTargets];
};

struct Step {
  int32_t k, q;
  Real angle;      // the step angle a
  Real alternate;  // T, the alternate push term
  Values v;
  Targets t;
  bool colour;
};

// The ring centre: the first box set, in this order.
RealPoint RingCentre(const Run& run, const RealRect& box, const RealPoint& anchor) {
  const EarlyRingcasterParameters* b = run.block;
  const Real cx = box.left + (box.right - box.left) / 2;
  const Real cy = box.bottom + (box.top - box.bottom) / 2;
  if (b->boxPoint[kBoxBottom]) return {cx, box.bottom};
  if (b->rotateCentre) return run.entered;
  if (b->rotateObject) return {cx, cy};
  if (b->boxPoint[kBoxTopLeft]) return {box.left, box.top};
  if (b->boxPoint[kBoxTop]) return {cx, box.top};
  if (b->boxPoint[kBoxTopRight]) return {box.right, box.top};
  if (b->boxPoint[kBoxMiddleLeft]) return {box.left, cy};
  if (b->boxPoint[kBoxMiddleRight]) return {box.right, cy};
  if (b->boxPoint[kBoxBottomLeft]) return {box.left, box.bottom};
  if (b->boxPoint[kBoxBottomRight]) return {box.right, box.bottom};
  if (b->rotateAround) return run.pathCentre;
  if (b->rotatePoint) return anchor;
  return {cx, box.bottom};
}

// The anchor point of segment pointNumber - 1, or of segment 0 when the
// path has fewer segments. A compound path's points are its members', in
// order, counted on from one member to the next.
HostError PointOf(ArtRef original, int32_t pointNumber, RealPoint* anchor) {
  // Walks the members twice: first to add up their segment counts, then to subtract each member's
  // count from m until m falls inside one. With members of 4 and 3 segments, pointNumber 6 gives m
  // 5, then 1, so segment 1 of the second member; pointNumber 9 is out of range and gives 0. With
  // no segments at all, anchor keeps the caller's value.
  int32_t total = 0;
  HostError error = ForEachPath(original, [&](ArtRef path) -> HostError {
    int16_t count = 0;
    HostError e = sPath->GetSegmentCount(path, &count);
    total += count;
    return e;
  });
  if (error != kNoError) return error;
  int32_t m = pointNumber - 1;
  if (m < 0 || m >= total) m = 0;
  bool found = false;
  return ForEachPath(original, [&](ArtRef path) -> HostError {
    if (found) return kNoError;
    int16_t count = 0;
    HostError e = sPath->GetSegmentCount(path, &count);
    if (e != kNoError) return e;
    if (m >= count) {
      m -= count;
      return kNoError;
    }
    PathSegment segment;
    e = sPath->GetSegments(path, static_cast<int16_t>(m), 1, &segment);
    if (e != kNoError) return e;
    *anchor = segment.p;
    found = true;
    return kNoError;
  });
}

HostError Copy(Run* run, ArtRef original, const Step& s) {
  const EarlyRingcasterParameters* b = run->block;
  const Real* t = s.t.f;
  EarlyColourState colours = EarlyColourReset();
  RealRect box;
  HostError error = sArt->GetArtBounds(original, &box);
  if (error != kNoError) return error;
  RealPoint anchor = {0, 0};
  if (b->rotatePoint) {
    error = PointOf(original, b->pointNumber, &anchor);
    if (error != kNoError) return error;
  }
  ArtRef copy = nullptr;
  error = sArt->DuplicateArt(original, kPlaceAboveAll, original, &copy);
  if (error != kNoError) return error;
  error = sArt->GetArtBounds(copy, &box);
  if (error != kNoError) return error;
  const RealPoint z = RingCentre(*run, box, anchor);
  const Real q = static_cast<Real>(s.q);
  // k steps of s.angle, plus the angle shift and q times the pass angular shift, each shift times
  // its pattern factor; k 3 with 36-degree steps and no shifts gives 108 degrees.
  const Real a = q * s.v.passAngular * t[kTargetPassAngular] +
                 s.v.angleShift * t[kTargetAngleShift] + static_cast<Real>(s.k) * s.angle;
  error = TurnEachAbout(copy, a, z);
  if (error != kNoError) return error;
  RealPoint c;
  error = CentreOf(copy, &c);
  if (error != kNoError) return error;

  // The madeCounter term makes later copies sit further out. With path shift 2, initial gap 30 and
  // no other terms, the fifth entry visited (madeCounter 4) is pushed 38.
  const Real push = b->pathShift * run->madeCounter + q * s.v.passRadial * t[kTargetPassRadial] +
                    b->initialGap + s.alternate;
  Real phi;
  RealPoint g = {0, 0};
  // About the entered centre, G is the selection centre S turned by a about E, rebuilt from r0 and
  // the angle a + eS. The push runs from E towards G, so every selected path moves along the same
  // line.
  if (b->rotateCentre) {
    const Real r0 = sMath->PointDistance(&run->entered, &run->selection);
    const Real th = a + run->enteredToSelection;
    g = RealPoint{run->entered.h + r0 * sMath->Cosine(th), run->entered.v + r0 * sMath->Sine(th)};
    phi = sMath->PointAngle(&run->entered, &g);
  } else {
    phi = sMath->PointAngle(&z, &c);
  }
  // The horizontal and vertical shifts join the push on their own axes; at phi 0, dy is zero.
  const Real dx = (s.v.shiftH * t[kTargetShiftH] + push) * sMath->Cosine(phi);
  const Real dy = (s.v.shiftV * t[kTargetShiftV] + push) * sMath->Sine(phi);
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, dx, dy);
  error = TransformEach(copy, m);
  if (error != kNoError) return error;
  // G follows the push so that it is still the selection centre when used as a pivot below;
  // outside Rotate Centre it is not read.
  g.h += dx;
  g.v += dy;

  // Scale and own turn: about the moved selection centre, or the copy's
  // centre measured afresh.
  const bool aboutSelection = b->rotateCentre && b->scaleSelectedCentre;
  const Real sx = s.v.scaleH * t[kTargetScaleH];
  const Real sy = s.v.scaleV * t[kTargetScaleV];
  if (sx != 1.0f || sy != 1.0f) {
    RealPoint pivot = g;
    if (!aboutSelection) {
      error = CentreOf(copy, &pivot);
      if (error != kNoError) return error;
    }
    error = ScaleEachAbout(copy, sx, sy, pivot);
    if (error != kNoError) return error;
  }
  // The flip angle is 0 or pi, toggled by RunPass on each ring step.
  if (run->pathRotate != 0.0f || run->flipAngle != 0.0f) {
    RealPoint pivot = g;
    if (!aboutSelection) {
      error = CentreOf(copy, &pivot);
      if (error != kNoError) return error;
    }
    error = TurnEachAbout(copy, run->pathRotate + run->flipAngle, pivot);
    if (error != kNoError) return error;
  }
  if (s.colour) {
    const EarlyColouring how = {s.v.fill, s.v.stroke, s.v.width, b->channel, b->randomColour, 1};
    error = EarlyColourCopy(copy, &colours, how);
    if (error != kNoError) return error;
  }
  // In a preview the copy is deselected and the original selected again, so the next preview
  // starts from the same selection.
  if (run->preview) {
    sArt->SetArtAttributes(copy, kArtSelected, 0);
    sArt->SetArtAttributes(original, kArtSelected, kArtSelected);
  }
  return kNoError;
}

// Made steps follow the main skip/create pattern, but every step, made or skipped, advances the
// rows, the factor patterns, the flip and the alternate push.
HostError RunPass(Run* run, const ArtSelection& selection, int32_t q) {
  const EarlyRingcasterParameters* b = run->block;
  Step s = {};
  s.q = q;
  s.angle = StepAngle(*run, q);
  const Rows rows = PassRows(*run);
  // Copies are coloured only when random colour is on or a fill, stroke or width row differs from
  // 1 in its step or its pass-scaled start.
  s.colour = b->randomColour || rows.fill.step != 1.0f || rows.fill.start != 1.0f ||
             rows.stroke.step != 1.0f || rows.stroke.start != 1.0f ||
             rows.width.step != 1.0f || rows.width.start != 1.0f;
  RowStates states = {};
  EarlyPattern pattern = EarlyPatternStart(&b->skip, &b->create);
  run->layers.state.direction = 0;
  EarlyLayersEvaluate(&run->layers);
  // Kept at 1 or more, so a create of 0 still makes one step before the first skip.
  int32_t createCounter = AtLeast(pattern.create, 1);
  run->layers.countdown = AtLeast(run->layers.value, 0);
  int32_t skipCounter = 0;
  const SkipCreatePattern factor1 = {b->pattern1Skip, b->pattern1Create};
  const SkipCreatePattern factor2 = {b->pattern2Skip, b->pattern2Create};
  SkipCreateState marks1 = SkipCreateBegin(factor1, 0, kClampedCounters);
  SkipCreateState marks2 = SkipCreateBegin(factor2, 0, kClampedCounters);
  s.alternate = 0.0f;
  for (int32_t k = 0; k < b->copies; ++k) {
    s.k = k;
    s.v = Refresh(rows, &states, k);
    // A step marked by a factor pattern takes that pattern's refreshed value, otherwise 1; when
    // both patterns mark it the values multiply, so 2 and 0.5 give 1.
    const Real f1 = SkipCreateMarks(factor1, &marks1) ? s.v.pattern1 : 1.0f;
    const Real f2 = SkipCreateMarks(factor2, &marks2) ? s.v.pattern2 : 1.0f;
    const Real f = f1 * f2;
    for (int32_t i = 0; i < kPatternTargets; ++i) s.t.f[i] = b->patternTarget[i] ? f : 1.0f;
    // Skipped steps count down and reset createCounter, so the next made group is again create
    // steps long.
    if (skipCounter != 0) {
      --skipCounter;
      createCounter = AtLeast(pattern.create, 1);
    } else {
      HostError error = EarlyLayerStep(&run->layers, " Ringcaster");
      if (error != kNoError) return error;
      // Null entries make no copy but still add to madeCounter.
      for (int32_t i = selection.count - 1; i >= 0; --i) {
        if (selection.arts[i] != nullptr) {
          error = Copy(run, selection.arts[i], s);
          if (error != kNoError) return error;
        }
        run->madeCounter += 1.0f;
      }
      // With skip 2 and create 3 and a pattern that stays the same, steps 0 to 2 are made, 3 and 4
      // skipped, 5 to 7 made, and so on.
      if (--createCounter == 0) {
        EarlyPatternEvaluate(&pattern);
        EarlyLayersEvaluate(&run->layers);
        skipCounter = AtLeast(pattern.skip, 0);
      }
    }
    if (b->alternateFlip) run->flipAngle = run->flipAngle == 0.0f ? run->pi : 0.0f;
    // Odd ring steps get the alternate push.
    s.alternate = s.alternate == 0.0f ? b->alternateShift : 0.0f;
  }
  for (int32_t i = 0; i < kPassFactors; ++i) {
    if (run->passFraction[i] != 1.0f) run->passFactor[i] *= run->passFraction[i];
  }
  return kNoError;
}

}  // namespace

HostError Ringcaster1Work(void* raw, const ArtSelection& selection) {
  const EarlyRingcasterParameters* b = static_cast<const EarlyRingcasterParameters*>(raw);
  Run run = {};
  run.block = b;
  run.preview = !b->finalRun;
  run.layers.row = &b->copiesPerLayer;
  HostError error = kNoError;
  if (b->rotateAround) {
    error = EarlyPathNumberCentre(selection, b->pathNumber, &run.pathCentre);
    if (error != kNoError) return error;
  }
  // E is set on every run, since RingCentre returns it for Rotate Centre.
  run.entered = RealPoint{b->rotateCentreX, b->rotateCentreY};
  if (b->rotateCentre) {
    error = MeasureSelectionCentre(selection.arts, selection.count, &run.selection);
    if (error != kNoError) return error;
    run.enteredToSelection = sMath->PointAngle(&run.entered, &run.selection);
  }
  run.pi = sMath->DegreesToRadians(180.0f);
  // The angle rows go to radians, the scale, colour and pattern rows through PercentRow, and the
  // shift rows stay as entered.
  run.rows = Rows{b->passRadialShift,        RowInRadians(b->passAngularShift),
                  PercentRow(b->scaleV),     PercentRow(b->scaleH),
                  b->shiftV,                 b->shiftH,
                  RowInRadians(b->angleShift),  PercentRow(b->fillScale),
                  PercentRow(b->strokeScale), PercentRow(b->widthScale),
                  PercentRow(b->pattern1),   PercentRow(b->pattern2)};
  run.useAngle = sMath->DegreesToRadians(b->useAngle);
  run.arcOverride = sMath->DegreesToRadians(b->arcOverride);
  run.passUseAngle = sMath->DegreesToRadians(b->passUseAngle);
  run.passArc = sMath->DegreesToRadians(b->passArc);
  run.pathRotate = sMath->DegreesToRadians(b->pathRotate);
  for (int32_t i = 0; i < kPassFactors; ++i) {
    // A Multi of 100 gives a fraction of 1, which RunPass leaves unapplied.
    run.passFraction[i] = sMath->RealDivide(b->passFactor[i], 100.0f);
    run.passFactor[i] = 1.0f;
  }
  for (int32_t q = 0; q < b->passCount; ++q) {
    error = RunPass(&run, selection, q);
    if (error != kNoError) return error;
  }
  // Originals go only after the last pass, since every pass copies them.
  if (b->deleteOriginal) {
    for (int32_t i = 0; i < selection.count; ++i) {
      if (selection.arts[i] == nullptr) continue;
      error = sArt->DisposeArt(selection.arts[i]);
      if (error != kNoError) return error;
    }
  }
  return kNoError;
}
