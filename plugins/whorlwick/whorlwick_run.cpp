#include "plugins/whorlwick/whorlwick_run.h"

#include <string.h>

#include "framework/host.h"
#include "framework/stepping.h"
#include "plugins/whorlwick/whorlwick.h"

namespace {

// ---- Run state -----------------------------------------------------------

// Half the angle between two spiral points, in degrees, by points per turn
// (2 to 20): two half-steps per point make one turn per pointsPerTurn
// points. The values for 7 and 13 lie a little below 180 / k, as drawings
// made so far have them.
const Real kHalfSteps[21] = {
    0.0f,        0.0f,        90.0f,       60.0f,       45.0f,       36.0f,       30.0f,
    25.714279f,  22.5f,       20.0f,       18.0f,       16.3636360f, 15.0f,       13.846153f,
    12.8571424f, 12.0f,       11.25f,      10.5882349f, 10.0f,       9.47368431f, 9.0f};

// The measures a point is drawn with. A held point (skip) keeps the last
// growing point's.
struct Measures {
  Real centreV;
  Real centreH;
  Real nudgeV;
  Real nudgeH;
  Real nudgeAngle;
  Real decay;
  Real starNudge;
  Real accGap;
  Real accStarGap;
};

struct WhorlRun {
  const WhorlwickParameters* block;
  BounceRow decay;  // the percent rows as fractions
  BounceRow line;
  BounceRow weight;

  BounceState centreV, centreH, nudgeV, nudgeH, nudgeAngle, decayState, starNudge;
  BounceState lineState, weightState, gap, starGap;
  IntBounceState skip, create, layers;
  int32_t armCounter;
  int32_t pointCounter;
  int32_t pairCounter;

  Real h;
  Real angle;
  Real accGap;
  Real accStarGap;
  Real s;  // alternate radius term, every second point
  Real u;  // alternate angle term, every second point
  int32_t skipLeft;
  int32_t createLeft;
  int32_t layerLeft;

  // Stroke colour and width of every drawn turn (one path per turn) follow
  // those of the first drawn turn.
  int32_t firstStroke;
  Colour baseStroke;
  Real baseWidth;
};

void ArmUpdate(WhorlRun* run, bool lineAndWeight) {
  const WhorlwickParameters* b = run->block;
  const int32_t n = run->armCounter++;
  if (lineAndWeight) {
    RefreshMultiply(run->line, &run->lineState, n);
    RefreshMultiply(run->weight, &run->weightState, n);
  }
  RefreshAdd(b->centreV, &run->centreV, n);
  RefreshAdd(b->centreH, &run->centreH, n);
  RefreshAdd(b->nudgeV, &run->nudgeV, n);
  RefreshAdd(b->nudgeH, &run->nudgeH, n);
  RefreshAdd(b->nudgeAngle, &run->nudgeAngle, n);
  RefreshMultiply(run->decay, &run->decayState, n);
  RefreshAdd(b->starNudge, &run->starNudge, n);
}

void PointUpdate(WhorlRun* run) {
  const WhorlwickParameters* b = run->block;
  const int32_t n = run->pointCounter++;
  const Real gap = RefreshAdd(b->gap, &run->gap, n);
  const Real starGap = RefreshAdd(b->starGap, &run->starGap, n);
  run->accGap += gap / static_cast<Real>(b->pointsPerTurn);
  run->accStarGap += starGap;
}

void PairUpdate(WhorlRun* run, bool withLayers) {
  const WhorlwickParameters* b = run->block;
  const int32_t n = run->pairCounter++;
  RefreshInteger(b->skipRow, &run->skip, n);
  RefreshInteger(b->createRow, &run->create, n);
  if (withLayers) RefreshInteger(b->layersRow, &run->layers, n);
}

void Toggle(WhorlRun* run) {
  run->s = run->s == 0.0f ? run->block->altNudgeGap : 0.0f;
  run->u = run->u == 0.0f ? run->block->altAngle : 0.0f;
}

Measures Current(const WhorlRun& run) {
  return Measures{run.centreV.value,    run.centreH.value, run.nudgeV.value,
                  run.nudgeH.value,     run.nudgeAngle.value, run.decayState.value,
                  run.starNudge.value,  run.accGap,        run.accStarGap};
}

// ---- Writing points --------------------------------------------------------

// Appends the point at angle degrees and radius about (cx, cy), with the
// block's control-point offsets.
HostError WritePoint(ArtRef path, int32_t* count, const WhorlwickParameters* b, Real degrees,
                     Real radius, Real cx, Real cy) {
  const Real radians = sMath->DegreesToRadians(degrees);
  const Real x = cx + radius * sMath->Cosine(radians);
  const Real y = cy + radius * sMath->Sine(radians);
  PathSegment segment;
  segment.p = RealPoint{x, y};
  segment.in = RealPoint{x + b->inHandleH, y + b->inHandleV};
  segment.out = RealPoint{x + b->outHandleH, y + b->outHandleV};
  segment.corner = 0;
  return AppendSegment(path, count, segment);
}

// One spiral point (and before it, with stars, its star point) of the single
// path, the angle advancing by h before and after the spiral point.
HostError WriteOnePathPoint(WhorlRun* run, ArtRef path, int32_t* count, const Measures& m) {
  const WhorlwickParameters* b = run->block;
  HostError error;
  if (b->stars) {
    error = WritePoint(path, count, b, run->angle + m.starNudge + run->u,
                       (b->initialDistance + m.accStarGap + m.accGap) * m.decay, m.centreH,
                       m.centreV);
    if (error != kNoError) return error;
  }
  run->angle += run->h;
  error = WritePoint(path, count, b, run->angle + m.nudgeAngle + run->u,
                     (b->initialDistance + m.accGap + run->s) * m.decay, m.centreH + m.nudgeH,
                     m.centreV + m.nudgeV);
  run->angle += run->h;
  return error;
}

// Spiral points of a turn of its own: no alternate angle; the star radius
// takes the alternate radius term too.
HostError WriteSpiralPoint(WhorlRun* run, ArtRef path, int32_t* count) {
  const WhorlwickParameters* b = run->block;
  return WritePoint(path, count, b, run->angle + run->nudgeAngle.value,
                    (b->initialDistance + run->accGap + run->s) * run->decayState.value,
                    run->centreH.value + run->nudgeH.value, run->centreV.value + run->nudgeV.value);
}

HostError WriteStarPoint(WhorlRun* run, ArtRef path, int32_t* count) {
  const WhorlwickParameters* b = run->block;
  return WritePoint(path, count, b, run->angle + run->starNudge.value,
                    (b->initialDistance + run->accStarGap + run->accGap + run->s) *
                        run->decayState.value,
                    run->centreH.value, run->centreV.value);
}

// ---- Paths ---------------------------------------------------------------

// "No Fill": the fill paint of a new path is turned off. Its errors do not
// end the run; a style that could not be read is never written, so the path
// keeps the style the host gave it.
void TakeFillAway(ArtRef path) {
  PathStyle style;
  if (sStyle->GetPathStyle(path, &style) != kNoError) return;
  style.fillPaint = 0;
  sStyle->SetPathStyle(path, &style);
}

HostError NewSpiralPath(const WhorlwickParameters* b, ArtRef* path) {
  HostError error = sArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, path);
  if (error != kNoError) return error;
  if (b->noFill) TakeFillAway(*path);
  return kNoError;
}

// Cuts removePoints points off the end of the path, keeping at least one.
// The host's answer is not needed: a path it cannot shorten stays as drawn.
HostError RemovePoints(ArtRef path, int32_t removePoints) {
  int16_t count = 0;
  HostError error = sPath->GetSegmentCount(path, &count);
  if (error != kNoError) return error;
  if (count == 0) return kNoError;
  int32_t left = count - removePoints;
  if (left < 1) left = 1;
  sPath->SetSegmentCount(path, static_cast<int16_t>(left));
  return kNoError;
}

// Disposes of a path that holds fewer than two points. *path becomes null
// when it went.
HostError DropShortPath(ArtRef* path) {
  if (*path == nullptr) return kNoError;
  int16_t count = 0;
  HostError error = sPath->GetSegmentCount(*path, &count);
  if (error != kNoError) return error;
  if (count >= 2) return kNoError;
  error = sArt->DisposeArt(*path);
  if (error != kNoError) return error;
  *path = nullptr;
  return kNoError;
}

// ---- One path ---------------------------------------------------------------

// A growing point draws with the current measures and, after create of them,
// the next skip points hold the last one's measures still.
HostError DrawPointOfOnePath(WhorlRun* run, ArtRef path, int32_t* count, Measures* held) {
  const WhorlwickParameters* b = run->block;
  PointUpdate(run);
  if (!b->spiralArmPlus) ArmUpdate(run, false);
  HostError error;
  if (run->skipLeft == 0) {
    const Measures now = Current(*run);
    error = WriteOnePathPoint(run, path, count, now);
    if (error != kNoError) return error;
    if (--run->createLeft == 0) {
      PairUpdate(run, false);
      run->skipLeft = run->skip.value;
    }
    *held = now;
  } else {
    --run->skipLeft;
    run->createLeft = run->create.value;
    error = WriteOnePathPoint(run, path, count, *held);
    if (error != kNoError) return error;
  }
  Toggle(run);
  return kNoError;
}

HostError DrawOnePath(WhorlRun* run) {
  const WhorlwickParameters* b = run->block;
  ArtRef path = nullptr;
  HostError error = NewSpiralPath(b, &path);
  if (error != kNoError) return error;
  int32_t count = 0;
  Measures held = Current(*run);
  for (int32_t turn = 0; turn < b->spiralCount; ++turn) {
    run->angle = 0.0f;
    if (b->spiralArmPlus) ArmUpdate(run, false);
    for (int32_t point = 0; point < b->pointsPerTurn; ++point) {
      error = DrawPointOfOnePath(run, path, &count, &held);
      if (error != kNoError) return error;
    }
  }
  if (b->closedPaths) {
    error = sPath->SetPathClosed(path, 1);
    if (error != kNoError) return error;
  }
  const int32_t remove = static_cast<int16_t>(b->removePoints & 0xFFFF);
  if (remove != 0) return RemovePoints(path, remove);
  return kNoError;
}

// ---- One path per turn --------------------------------------------------------

HostError DrawTurn(WhorlRun* run, ArtRef path) {
  const WhorlwickParameters* b = run->block;
  HostError error;
  if (run->layers.value != 0) {
    if (run->layerLeft == 0) {
      error = NewTitledLayer(" Whorlwick", 0);
      if (error != kNoError) return error;
      run->layerLeft = run->layers.value - 1;
    } else {
      --run->layerLeft;
    }
  }
  int32_t count = 0;
  error = WriteSpiralPoint(run, path, &count);
  if (error != kNoError) return error;
  run->angle += run->h;
  for (int32_t point = 0; point < b->pointsPerTurn; ++point) {
    PointUpdate(run);
    if (!b->spiralArmPlus) ArmUpdate(run, true);
    if (b->stars) {
      error = WriteStarPoint(run, path, &count);
      if (error != kNoError) return error;
    }
    run->angle += run->h;
    error = WriteSpiralPoint(run, path, &count);
    if (error != kNoError) return error;
    run->angle += run->h;
    Toggle(run);
  }
  if (b->closedPaths) {
    error = sPath->SetPathClosed(path, 1);
    if (error != kNoError) return error;
  }
  // Colour and width follow the first drawn turn; their errors are not the
  // run's (a turn whose style cannot be read keeps its own).
  ScaleStrokeFromOriginal(&run->firstStroke, path, run->lineState.value, b->strokeChannels,
                          &run->baseStroke);
  ScaleStrokeWidth(path, &run->baseWidth, run->weightState.value);
  if (--run->createLeft == 0 && run->skipLeft == 0) {
    PairUpdate(run, true);
    run->skipLeft = run->skip.value;
  }
  return kNoError;
}

// A left-out turn moves every measure on as a drawn one would.
void PassOverTurn(WhorlRun* run) {
  const WhorlwickParameters* b = run->block;
  run->angle += run->h;
  for (int32_t point = 0; point < b->pointsPerTurn; ++point) {
    PointUpdate(run);
    if (!b->spiralArmPlus) ArmUpdate(run, true);
    run->angle += 2.0f * run->h;
    Toggle(run);
  }
  --run->skipLeft;
  run->createLeft = run->create.value;
}

HostError DrawPathPerTurn(WhorlRun* run) {
  const WhorlwickParameters* b = run->block;
  ArtRef path = nullptr;
  HostError error;
  for (int32_t turn = 0; turn < b->spiralCount; ++turn) {
    run->angle = 0.0f;
    error = DropShortPath(&path);
    if (error != kNoError) return error;
    error = NewSpiralPath(b, &path);
    if (error != kNoError) return error;
    ArmUpdate(run, true);
    if (run->skipLeft == 0) {
      error = DrawTurn(run, path);
      if (error != kNoError) return error;
    } else {
      PassOverTurn(run);
    }
  }
  error = DropShortPath(&path);
  if (error != kNoError) return error;
  if (b->removePoints != 0 && path != nullptr) return RemovePoints(path, b->removePoints);
  return kNoError;
}

}  // namespace

// ---- The work -----------------------------------------------------------

HostError WhorlwickRun(void* raw, const ArtSelection&) {
  const WhorlwickParameters* b = static_cast<const WhorlwickParameters*>(raw);
  if (b->pointsPerTurn < 2 || b->pointsPerTurn > 20) return kBadParameterError;
  WhorlRun run;
  memset(&run, 0, sizeof run);
  run.block = b;
  run.decay = PercentRow(b->decay);
  run.line = PercentRow(b->lineScale);
  run.weight = PercentRow(b->weightScale);
  run.h = kHalfSteps[b->pointsPerTurn];
  run.firstStroke = 1;
  run.baseWidth = 0.0f;

  PairUpdate(&run, true);
  run.createLeft = run.create.value;
  run.skipLeft = 0;
  run.layerLeft = run.layers.value - 1;
  return b->pathMode == 0 ? DrawOnePath(&run) : DrawPathPerTurn(&run);
}
