/*
 * Builds the grid of copies for each selected path. Replicor1Work prepares one Run from the stored
 * block, then runs passCount passes for every original. Each pass lays out hCopies column heads,
 * duplicated from the original, and each head grows a stack of up to vCopies - 1 duplicates of
 * itself. Every measure comes from a BounceRow advanced once per copy: RunPass restarts the
 * horizontal row states, colour state and skip/create pattern, and VerticalSeries restarts the
 * vertical ones for each column. Run is shared by all of these calls, and RunPass resets only its
 * layer direction and countdown.
 */
#include "plugins/replicor-1/replicor1_run.h"

#include "framework/copyseries.h"
#include "plugins/replicor-1/early_copies.h"
#include "plugins/replicor-1/replicor1.h"

namespace {

int32_t AtLeast(int32_t n, int32_t least) { return n < least ? least : n; }

// A direction's rows in the units they are used in.
struct Rows {
  BounceRow distance, scaleV, scaleH, nudge, rotate, fill, line, weight;
};

// Distance and nudge stay in points, the percent rows become factors and the turn becomes radians,
// so Colours can compare the colour rows against 1.
Rows Prepare(const EarlyReplicorRows& r) {
  return Rows{r.distance,      PercentRow(r.scaleV), PercentRow(r.scaleH),
              r.nudge,         RowInRadians(r.rotate),  PercentRow(r.fill),
              PercentRow(r.line), PercentRow(r.weight)};
}

// Colours change along a direction only when a colour row moves off 1 or the
// fill is random.
bool Colours(const Rows& rows, int32_t randomFill) {
  // Compared after Prepare, so a colour row with both step and start at 100% reads as 1 here. A
  // direction with all three colour rows at 1 and no random fill never calls EarlyColourCopy.
  return randomFill || rows.fill.step != 1.0f || rows.fill.start != 1.0f ||
         rows.line.step != 1.0f || rows.line.start != 1.0f || rows.weight.step != 1.0f ||
         rows.weight.start != 1.0f;
}

struct RowStates {
  BounceState distance, scaleV, scaleH, nudge, rotate, fill, line, weight;
};

struct Values {
  Real distance, scaleV, scaleH, nudge, rotate, fill, line, weight;
};

// Each row advances its own bounce state with the copy's counter. Distance, nudge and turn go
// through RefreshAdd, while the scale and colour rows go through RefreshMultiply.
Values Refresh(const Rows& rows, RowStates* s, int32_t counter) {
  Values v;
  v.nudge = RefreshAdd(rows.nudge, &s->nudge, counter);
  v.distance = RefreshAdd(rows.distance, &s->distance, counter);
  v.rotate = RefreshAdd(rows.rotate, &s->rotate, counter);
  v.scaleV = RefreshMultiply(rows.scaleV, &s->scaleV, counter);
  v.scaleH = RefreshMultiply(rows.scaleH, &s->scaleH, counter);
  v.weight = RefreshMultiply(rows.weight, &s->weight, counter);
  v.fill = RefreshMultiply(rows.fill, &s->fill, counter);
  v.line = RefreshMultiply(rows.line, &s->line, counter);
  return v;
}

// The run's state shared by every original, pass and column.
struct Run {
  const EarlyReplicorParameters* block;
  Rows v, h;
  bool vColour, hColour;
  Real randomAngle;
  Real pi;
  RealPoint pathCentre;   // P, the centre of the entered path number
  RealPoint selection;    // S, the centre of the selection's bounds
  // Either 0 or pi. It toggles after each column when flip180 is set and is never reset, so it
  // carries into the next pass and the next original.
  Real flipAngle;
  // The "Layers" row walks across passes and columns with its own counter.
  EarlyLayers layers;
  // Set when finalRun is 0. Made copies are then deselected, and a kept original is reselected.
  int32_t preview;
};

// The turns of one copy by angle plus a fresh random addition for each box
// set: about the copy's own centre (a compound copy: each member about its
// own, each with its own addition), about P, about the entered centre.
HostError Turn(Run* run, ArtRef copy, Real angle) {
  const EarlyReplicorParameters* b = run->block;
  // With no turn box ticked, the copy is still turned about its own centre, as if rotateObject
  // were set.
  const bool none = !b->rotateObject && !b->rotateAround && !b->rotateCentre;
  if (b->rotateObject || none) {
    HostError error = ForEachPath(copy, [&](ArtRef path) -> HostError {
      RealPoint centre;
      HostError e = CentreOf(path, &centre);
      if (e != kNoError) return e;
      // Each member of a compound copy draws its own random addition and turns about its own
      // centre.
      return TurnEachAbout(path, angle + RandomAdditionDraw(run->randomAngle), centre);
    });
    if (error != kNoError) return error;
  }
  if (b->rotateAround) {
    HostError error =
        TurnEachAbout(copy, angle + RandomAdditionDraw(run->randomAngle), run->pathCentre);
    if (error != kNoError) return error;
  }
  if (b->rotateCentre) {
    const RealPoint entered = {b->rotateCentreX, b->rotateCentreY};
    return TurnEachAbout(copy, angle + RandomAdditionDraw(run->randomAngle), entered);
  }
  return kNoError;
}

// Moves a fresh duplicate by (dx, dy) through its centre, then scales it
// about the moved group centre g or its own new centre.
HostError MoveAndScale(Run* run, ArtRef copy, Real dx, Real dy, const RealPoint& g, Real sx,
                       Real sy) {
  RealPoint c;
  HostError error = CentreOf(copy, &c);
  if (error != kNoError) return error;
  RealMatrix m;
  // Translating by -c and then by c + d nets a plain shift by (dx, dy), because the centre cancels
  // out.
  sMath->MatrixSetTranslate(&m, -c.h, -c.v);
  sMath->MatrixConcatTranslate(&m, c.h + dx, c.v + dy);
  error = TransformEach(copy, m);
  if (error != kNoError) return error;
  RealPoint pivot = g;
  // With scaleSelect the pivot is the caller's moved group centre. Otherwise it is the copy's
  // centre, measured after the move.
  if (!run->block->scaleSelect) {
    error = CentreOf(copy, &pivot);
    if (error != kNoError) return error;
  }
  // One random factor for both axes keeps the copy's proportions.
  const Real s = run->block->randomScale ? sRandom->RandomUnit() : 1.0f;
  return ScaleEachAbout(copy, sx * s, sy * s, pivot);
}

HostError Colour(Run* run, ArtRef copy, EarlyColourState* state, const Values& v) {
  EarlyColouring how = {v.fill, v.line, v.weight, run->block->channel, run->block->randomFill, 0};
  return EarlyColourCopy(copy, state, how);
}

// The stack of copies above a made head.
HostError VerticalSeries(Run* run, ArtRef head, const RealPoint& g) {
  const EarlyReplicorParameters* b = run->block;
  // Fresh row and colour states for each column, so every column walks its vertical rows from the
  // same beginning.
  RowStates states = {};
  EarlyColourState colours = EarlyColourReset();
  Real yAcc = 0.0f;
  EarlyPattern pattern = EarlyPatternStart(&b->vSkip, &b->vCreate);
  EarlyLayersEvaluate(&run->layers);
  int32_t createCounter = AtLeast(pattern.create, 1);
  // Taken as it is: a negative skip never counts down to 0, so such a column
  // keeps only its head.
  int32_t skipCounter = pattern.skip;
  // The head counts as one of vCopies, so a vCopies of 1 or less makes no stack.
  for (int32_t k = 0; k < b->vCopies - 1; ++k) {
    const Values v = Refresh(run->v, &states, k);
    // Accumulated before the skip test, so a skipped copy still leaves its gap. With a constant
    // distance of 20 and the second copy skipped, the third copy sits 60 above the head.
    yAcc += v.distance;
    if (skipCounter != 0) {
      --skipCounter;
      createCounter = AtLeast(pattern.create, 1);
      continue;
    }
    HostError error = EarlyLayerStep(&run->layers, " Replicor");
    if (error != kNoError) return error;
    ArtRef copy = nullptr;
    // Duplicated from the head, so each copy starts from the head's place, scale, turn and colour.
    // The offsets and factors below then add to those.
    error = sArt->DuplicateArt(head, kPlaceAboveAll, head, &copy);
    if (error != kNoError) return error;
    const RealPoint moved = {g.h + v.nudge, g.v + yAcc};
    error = MoveAndScale(run, copy, v.nudge, yAcc, moved, v.scaleH, v.scaleV);
    if (error != kNoError) return error;
    error = Turn(run, copy, v.rotate);
    if (error != kNoError) return error;
    if (run->vColour) {
      error = Colour(run, copy, &colours, v);
      if (error != kNoError) return error;
    }
    if (run->preview) sArt->SetArtAttributes(copy, kArtSelected, 0);
    // With skip 1 and create 2 staying so, the stack goes skipped, made, made, skipped, made,
    // made, because the first skip is taken before any copy.
    if (--createCounter == 0) {
      EarlyPatternEvaluate(&pattern);
      EarlyLayersEvaluate(&run->layers);
      skipCounter = AtLeast(pattern.skip, 0);
    }
  }
  return kNoError;
}

// Kept per original. x and y grow by the multi shift after each pass; RunPass restarts every other
// field.
struct Pass {
  Real x, y;  // accumulated multi shift
  RowStates states;
  EarlyColourState colours;
  EarlyPattern pattern;
  Real xAcc;
  int32_t createCounter;
  int32_t skipCounter;
};

HostError MakeColumn(Run* run, Pass* pass, ArtRef original, const Values& v) {
  HostError error = EarlyLayerStep(&run->layers, " Replicor");
  if (error != kNoError) return error;
  ArtRef head = nullptr;
  error = sArt->DuplicateArt(original, kPlaceAboveAll, original, &head);
  if (error != kNoError) return error;
  // g is the selection centre shifted exactly like the head. It is the scaleSelect pivot for the
  // head and the base its column's copies are placed from.
  const RealPoint g = {run->selection.h + pass->xAcc + pass->x,
                       run->selection.v + v.nudge + pass->y};
  error = MoveAndScale(run, head, pass->xAcc + pass->x, v.nudge + pass->y, g, v.scaleH, v.scaleV);
  if (error != kNoError) return error;
  // Advanced after the move, so the first column sits at the pass offset alone and each later
  // column one distance further on.
  pass->xAcc += v.distance;
  // Only heads get the flip half turn. Their copies are duplicated from the turned head, so they
  // carry it too.
  error = Turn(run, head, v.rotate + run->flipAngle);
  if (error != kNoError) return error;
  if (run->hColour) {
    error = Colour(run, head, &pass->colours, v);
    if (error != kNoError) return error;
  }
  if (run->preview) sArt->SetArtAttributes(head, kArtSelected, 0);
  if (--pass->createCounter == 0) {
    EarlyPatternEvaluate(&pass->pattern);
    EarlyLayersEvaluate(&run->layers);
    pass->skipCounter = AtLeast(pass->pattern.skip, 0);
  }
  return VerticalSeries(run, head, g);
}

HostError RunPass(Run* run, Pass* pass, ArtRef original) {
  const EarlyReplicorParameters* b = run->block;
  pass->states = RowStates{};
  pass->colours = EarlyColourReset();
  pass->xAcc = 0.0f;
  pass->pattern = EarlyPatternStart(&b->hSkip, &b->hCreate);
  // The layer row restarts each pass: its direction goes back to 0, its value is freshly
  // evaluated, and its countdown starts from that value, with negatives counted as 0.
  run->layers.state.direction = 0;
  EarlyLayersEvaluate(&run->layers);
  pass->createCounter = AtLeast(pass->pattern.create, 1);
  run->layers.countdown = AtLeast(run->layers.value, 0);
  // Unlike a vertical stack, a pass never skips its first column. With skip 1 and create 2 staying
  // so, the columns go made, made, skipped, made, made.
  pass->skipCounter = 0;
  RealRect bounds;
  HostError error = sArt->GetArtBounds(original, &bounds);
  if (error != kNoError) return error;
  for (int32_t j = 0; j < b->hCopies; ++j) {
    const Values v = Refresh(run->h, &pass->states, j);
    if (pass->skipCounter == 0) {
      error = MakeColumn(run, pass, original, v);
      if (error != kNoError) return error;
    } else {
      --pass->skipCounter;
      pass->createCounter = AtLeast(pass->pattern.create, 1);
      // A skipped column still takes its distance, leaving a gap.
      pass->xAcc += v.distance;
    }
    // Toggled for skipped columns too.
    if (b->flip180) run->flipAngle = run->flipAngle == 0.0f ? run->pi : 0.0f;
  }
  return kNoError;
}

}  // namespace

HostError Replicor1Work(void* raw, const ArtSelection& selection) {
  const EarlyReplicorParameters* b = static_cast<const EarlyReplicorParameters*>(raw);
  Run run = {};
  run.block = b;
  // The layer row is read straight from the block.
  run.layers.row = &b->copiesPerLayer;
  run.preview = !b->finalRun;
  run.pi = sMath->DegreesToRadians(180.0f);
  run.v = Prepare(b->vertical);
  run.h = Prepare(b->horizontal);
  run.randomAngle = sMath->DegreesToRadians(b->randomAngle);
  run.vColour = Colours(run.v, b->randomFill);
  run.hColour = Colours(run.h, b->randomFill);
  HostError error = kNoError;
  if (b->rotateAround) {
    error = EarlyPathNumberCentre(selection, b->pathNumber, &run.pathCentre);
    if (error != kNoError) return error;
  }
  // S is measured from the whole selection before any copy exists.
  error = MeasureSelectionCentre(selection.arts, selection.count, &run.selection);
  if (error != kNoError) return error;
  // Walked from the last selected entry to the first, passing over null entries. Each original
  // gets a zeroed Pass, so its multi shift starts at 0.
  for (int32_t i = selection.count - 1; i >= 0; --i) {
    ArtRef original = selection.arts[i];
    if (original == nullptr) continue;
    Pass pass = {};
    for (int32_t p = 0; p < b->passCount; ++p) {
      error = RunPass(&run, &pass, original);
      if (error != kNoError) return error;
      pass.x += b->multiShiftX;
      pass.y += b->multiShiftY;
    }
    // Done only after all of the original's passes, since every column is duplicated from it.
    if (b->deleteOriginal) {
      error = sArt->DisposeArt(original);
      if (error != kNoError) return error;
    } else if (run.preview) {
      sArt->SetArtAttributes(original, kArtSelected, kArtSelected);
    }
  }
  return kNoError;
}
