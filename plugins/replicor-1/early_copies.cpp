/*
 * Gives the early copy-making editions their shared per-copy steps: colouring each path of a copy
 * from a stored reference, stepping a skip/create pattern and a layers row, each with its own
 * evaluation counter, and applying pivot matrices to every member of a compound copy. An
 * EarlyColourState is made by EarlyColourReset, and the same state is then passed to each
 * EarlyColourCopy call of a series. EarlyPatternStart evaluates once, so skip and create hold
 * values before they are used. EarlyLayerStep reads the value left by the last
 * EarlyLayersEvaluate.
 */
#include "plugins/replicor-1/early_copies.h"

#include "framework/copyseries.h"

// Every other field starts zeroed, the stored colours included; the two set flags are passed by
// address to the scaling routines on each call.
EarlyColourState EarlyColourReset() {
  EarlyColourState state = {};
  state.fillFirst = 1;
  state.strokeFirst = 1;
  state.baseWidth = 0.0f;
  return state;
}

namespace {

// Any kind but these three gives false.
bool IsProcessColour(int32_t kind) {
  return kind == kGreyColour || kind == kFourColour || kind == kThreeColour;
}

// Fresh components for a process-colour fill; false for other kinds, which
// get no draw.
bool DrawFill(Colour* fill) {
  // Each component gets its own draw, so a four-colour fill takes four draws per call and a grey
  // fill takes one.
  switch (fill->kind) {
    case kFourColour:
      fill->data.four.cyan = sRandom->RandomUnit();
      fill->data.four.magenta = sRandom->RandomUnit();
      fill->data.four.yellow = sRandom->RandomUnit();
      fill->data.four.black = sRandom->RandomUnit();
      return true;
    case kThreeColour:
      fill->data.three.red = sRandom->RandomUnit();
      fill->data.three.green = sRandom->RandomUnit();
      fill->data.three.blue = sRandom->RandomUnit();
      return true;
    case kGreyColour:
      fill->data.grey = sRandom->RandomUnit();
      return true;
    default:
      return false;
  }
}

// Example: with randomFill on and a grey fill, the grey is drawn and written, and no scaling is
// done; with processFillsOnly on and a fill of another kind, nothing is changed and the scaling
// routine is not called.
void ColourFill(ArtRef path, EarlyColourState* state, const EarlyColouring& how,
                const RealPoint& centre) {
  // The style is read only when one of the two options needs the fill's kind; otherwise the fill
  // goes straight to scaling.
  if (how.randomFill || how.processFillsOnly) {
    PathStyle style = {};
    // A style that could not be read holds nothing to write back.
    if (sStyle->GetPathStyle(path, &style) != kNoError) return;
    // A successful draw takes precedence over scaling by how.fill for this path.
    if (how.randomFill && DrawFill(&style.fill)) {
      sStyle->SetPathStyle(path, &style);
      return;
    }
    if (how.processFillsOnly && !IsProcessColour(style.fill.kind)) return;
  }
  ScaleFillFromOriginal(&state->fillFirst, path, how.fill, how.channels, &state->fillOriginal,
                        centre.h, centre.v);
}

}  // namespace

HostError EarlyColourCopy(ArtRef copy, EarlyColourState* state, const EarlyColouring& how) {
  // The same state is passed for every member and every copy, so all of them are scaled against
  // one stored reference.
  return ForEachPath(copy, [&](ArtRef path) -> HostError {
    RealPoint centre;
    HostError error = CentreOf(path, &centre);
    if (error != kNoError) return error;
    ColourFill(path, state, how, centre);
    ScaleStrokeFromOriginal(&state->strokeFirst, path, how.line, how.channels,
                            &state->strokeOriginal);
    ScaleStrokeWidth(path, &state->baseWidth, how.weight);
    return kNoError;
  });
}

// Zero initialisation clears both direction states and the evaluation index; the caller keeps any
// skip or create counters itself.
EarlyPattern EarlyPatternStart(const IntBounceRow* skipRow, const IntBounceRow* createRow) {
  EarlyPattern pattern = {};
  pattern.skipRow = skipRow;
  pattern.createRow = createRow;
  EarlyPatternEvaluate(&pattern);
  return pattern;
}

// Both rows use the same index, which then moves on, so the nth call gives each row its nth value.
void EarlyPatternEvaluate(EarlyPattern* p) {
  p->create = RefreshInteger(*p->createRow, &p->createState, p->evaluations);
  p->skip = RefreshInteger(*p->skipRow, &p->skipState, p->evaluations);
  ++p->evaluations;
}

// This counter is separate from the pattern's, so stepping the layers row does not move skip or
// create.
void EarlyLayersEvaluate(EarlyLayers* layers) {
  layers->value = RefreshInteger(*layers->row, &layers->state, layers->evaluations);
  ++layers->evaluations;
}

// Example with value 3 and a countdown of 0: the first copy makes a layer and sets the countdown
// to 2; the next two copies count down; the fourth makes the next layer, so there are three copies
// per layer.
HostError EarlyLayerStep(EarlyLayers* layers, const char* title) {
  if (layers->value == 0) return kNoError;
  if (layers->countdown != 0) {
    --layers->countdown;
    return kNoError;
  }
  HostError error = NewTitledLayer(title, 0);
  if (error != kNoError) return error;
  // A value of 1 or below gives a countdown of 0, so every made copy opens a new layer.
  layers->countdown = layers->value - 1 < 0 ? 0 : layers->value - 1;
  return kNoError;
}

HostError TransformEach(ArtRef art, const RealMatrix& matrix) {
  return ForEachPath(art, [&](ArtRef path) {
    return sTransform->TransformArt(path, &matrix, 1.0f, 15);
  });
}

// Moving the pivot to the origin, turning, then moving it back keeps the pivot fixed.
HostError TurnEachAbout(ArtRef art, Real radians, const RealPoint& pivot) {
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -pivot.h, -pivot.v);
  sMath->MatrixConcatRotate(&m, radians);
  sMath->MatrixConcatTranslate(&m, pivot.h, pivot.v);
  return TransformEach(art, m);
}

// Example: a scale of 2 about (100, 100) takes (110, 100) to (10, 0), then to (20, 0), then to
// (120, 100).
HostError ScaleEachAbout(ArtRef art, Real sx, Real sy, const RealPoint& pivot) {
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -pivot.h, -pivot.v);
  sMath->MatrixConcatScale(&m, sx, sy);
  sMath->MatrixConcatTranslate(&m, pivot.h, pivot.v);
  return TransformEach(art, m);
}

HostError EarlyPathNumberCentre(const ArtSelection& selection, int32_t pathNumber,
                                RealPoint* centre) {
  // The clamped index is used only for the null check; the measuring calls get the unclamped
  // pathNumber. Example: pathNumber 5 with three entries checks the first entry.
  int32_t n = pathNumber;
  if (n > selection.count || n < 1) n = 1;
  // With an empty selection the list is measured directly, with no fetch.
  if (selection.count == 0 || selection.arts[n - 1] != nullptr) {
    return MeasurePathNumberCentre(selection.arts, selection.count, pathNumber, centre);
  }
  // The same three kinds that the filter's selection asks for.
  const int16_t types[] = {kCompoundPathArt, kPathArt, kPathLikeArt};
  SelectedArt all;
  HostError error = all.Fetch(types, 3);
  if (error != kNoError) return error;
  return MeasurePathNumberCentre(all.View().arts, all.Count(), pathNumber, centre);
}

// The limits and the step are converted with the start, so every bounce comparison is in radians.
BounceRow RowInRadians(const BounceRow& row) {
  return BounceRow{sMath->DegreesToRadians(row.step), sMath->DegreesToRadians(row.start),
                   sMath->DegreesToRadians(row.minimum), sMath->DegreesToRadians(row.maximum)};
}

HostError CentreOf(ArtRef art, RealPoint* centre) {
  RealRect bounds;
  HostError error = sArt->GetArtBounds(art, &bounds);
  // On failure the centre is left as it was.
  if (error != kNoError) return error;
  *centre = BoundsCentre(bounds);
  return kNoError;
}
