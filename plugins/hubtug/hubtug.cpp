/*
 * Pulls the anchor points of each selected path towards, or with inverse set away from, two
 * centres, and registers the dialog and filter that drive it. HubtugWork builds one TugState and
 * TugSelection runs it for `repeats` passes, each pass going over the selection from last to
 * first. For each art, TugArt first measures the largest anchor distances from both centres when
 * drag is on, then pulls every segment towards centre 1, writes it, pulls it towards centre 2, and
 * turns the path by the pass's accumulated angle. It can also leave a duplicate. The measured
 * maxima are reset for every art, while the turn `total` carries across passes.
 */
#include "plugins/hubtug/hubtug.h"

#include <stddef.h>

#include "framework/filter.h"

namespace {

// What one run works with: the block's values as the passes see them, and
// the largest anchor distances of the art being tugged.
struct TugState {
  const HubtugParameters* block;
  RealPoint centre1;
  RealPoint centre2;
  // The percent from the block divided by 100, so the default pull power of 3 gives 0.03.
  Real f1;     // pull fractions
  Real f2;
  // Only set when drag is on; otherwise both stay 0 and PullSegment does not read them.
  Real max1;   // largest distance of an anchor of the current art from centre 1
  Real max2;
  // Starts at 0 and grows by `angle` only after a whole pass, so the first pass never turns
  // anything.
  Real total;  // radians the current pass turns the art by
};

// With pullPower2 at 0 the second centre's fraction is 0, so by default only centre 1 acts.
void WriteDefaults(void* raw) {
  HubtugParameters* block = static_cast<HubtugParameters*>(raw);
  block->centre1X = 200.0f;
  block->centre1Y = 200.0f;
  block->pullPower1 = 3.0f;
  block->centre2X = 500.0f;
  block->centre2Y = 500.0f;
  block->pullPower2 = 0.0f;
  block->rotateCentreX = 200.0f;
  block->rotateCentreY = 200.0f;
  block->angle = 0.0f;
  block->repeatsSlider = 1;
  block->repeats = 1;
  block->anchorPoints = 1;
  block->drag = 1;
  block->duplicate = 0;
  block->inverse = 0;
  block->previewOn = 1;
  block->rotateObject = 1;
  block->rotateCentre = 0;
  block->layers = 0;
  block->randomColours = 0;
  block->finalRun = 0;
}

// ---- Pulling -------------------------------------------------------------

HostError GrowMaxDistances(ArtRef path, TugState* state) {
  // This only ever raises the maxima, so the caller must zero them first. Over a compound art it
  // gives the largest distance across all its members.
  return ForEachSegment(path, [state](int16_t, const PathSegment& segment) {
    Real d1 = sMath->PointDistance(&state->centre1, &segment.p);
    Real d2 = sMath->PointDistance(&state->centre2, &segment.p);
    if (d1 > state->max1) state->max1 = d1;
    if (d2 > state->max2) state->max2 = d2;
    return kNoError;
  });
}

// One pull of the segment's anchor towards (or, inverted, away from) centre.
void PullSegment(PathSegment* segment, const RealPoint& centre, Real f, Real max,
                 const HubtugParameters* block) {
  // The handles are made relative to the anchor here and added back at the end, so they travel
  // with it. Without this, only the corner flag is cleared and the handles stay where they were.
  if (block->anchorPoints) {
    sMath->PointSubtract(&segment->in, &segment->p, &segment->in);
    sMath->PointSubtract(&segment->out, &segment->p, &segment->out);
  } else {
    segment->corner = 0;
  }

  RealPoint target = centre;
  // The target becomes the centre reflected through the anchor. For centre (200,200) and anchor
  // (300,200) the target is (400,200), so moving towards it pushes the anchor away from the
  // centre.
  if (block->inverse) {
    RealPoint offset;
    sMath->PointSubtract(&segment->p, &centre, &offset);
    sMath->PointAdd(&segment->p, &offset, &target);
  }

  bool moves = true;
  Real t = f;
  // The fraction is scaled by the anchor's distance over the largest distance. For f 0.03,
  // distance 100 and max 200, t is 0.015, while the farthest anchor gets the full 0.03. A max of 0
  // leaves the anchor still instead of dividing by zero.
  if (block->drag) {
    if (max == 0.0f) {
      moves = false;
    } else {
      Real distance = sMath->PointDistance(&target, &segment->p);
      t = sMath->RealDivide(sMath->RealMultiply(f, distance), max);
    }
  }
  if (moves) {
    RealPoint anchor = segment->p;
    sMath->PointTowards(&target, &anchor, t, &segment->p);
  }

  if (block->anchorPoints) {
    sMath->PointAdd(&segment->in, &segment->p, &segment->in);
    sMath->PointAdd(&segment->out, &segment->p, &segment->out);
  }
}

// Each pull is written as it is made, so a pull the host refuses (strong
// inverse pulls over many repeats can push a point beyond what a real holds)
// ends the run with that error and leaves the pulls before it.
HostError PullPath(ArtRef path, const TugState& state) {
  return ChangeEachSegment(path, [&state, path](int16_t i, PathSegment* segment) {
    PullSegment(segment, state.centre1, state.f1, state.max1, state.block);
    HostError error = sPath->SetSegments(path, i, 1, segment);
    if (error != kNoError) return error;
    // The second pull starts from where the first left the anchor, and both pulls use maxima
    // measured before either moved.
    PullSegment(segment, state.centre2, state.f2, state.max2, state.block);
    return kNoError;
  });
}

HostError RotateArt(ArtRef art, const TugState& state) {
  // With a zero total neither rotation runs. If both boxes are checked, the turn about the art's
  // own centre comes first and the turn about the fixed centre second.
  if (state.total == 0.0f) return kNoError;
  const HubtugParameters* block = state.block;
  if (block->rotateObject) {
    RealRect bounds;
    HostError error = sArt->GetArtBounds(art, &bounds);
    if (error != kNoError) return error;
    RealPoint centre = BoundsCentre(bounds);
    error = RotateArtAbout(art, state.total, centre.h, centre.v);
    if (error != kNoError) return error;
  }
  if (block->rotateCentre) {
    return RotateArtAbout(art, state.total, block->rotateCentreX, block->rotateCentreY);
  }
  return kNoError;
}

// ---- Duplicates ----------------------------------------------------------

HostError RandomiseFill(ArtRef path) {
  PathStyle style;
  HostError error = sStyle->GetPathStyle(path, &style);
  if (error != kNoError) return error;
  Colour& fill = style.fill;
  switch (fill.kind) {
    case kFourColour:
      fill.data.four.cyan = sRandom->RandomUnit();
      fill.data.four.magenta = sRandom->RandomUnit();
      fill.data.four.yellow = sRandom->RandomUnit();
      fill.data.four.black = sRandom->RandomUnit();
      break;
    case kThreeColour:
      fill.data.three.red = sRandom->RandomUnit();
      fill.data.three.green = sRandom->RandomUnit();
      fill.data.three.blue = sRandom->RandomUnit();
      break;
    case kGreyColour:
      fill.data.grey = sRandom->RandomUnit();
      break;
    default:
      break;
  }
  return sStyle->SetPathStyle(path, &style);
}

HostError LeaveDuplicate(ArtRef art, int16_t type, const HubtugParameters* block) {
  HostError error;
  if (block->layers) {
    error = NewTitledLayer(" Hubtug ", 0);
    if (error != kNoError) return error;
  }
  ArtRef copy = nullptr;
  // The duplicate is taken after this pass's pull and turn, so it records this pass while the
  // original goes on to the next one.
  error = sArt->DuplicateArt(art, kPlaceAboveAll, nullptr, &copy);
  if (error != kNoError) return error;
  if (!block->randomColours) return kNoError;
  return ForEachPath(copy, type, RandomiseFill);
}

// ---- One art, one pass ---------------------------------------------------

HostError TugArt(ArtRef art, TugState* state) {
  int16_t type = 0;
  HostError error = sArt->GetArtType(art, &type);
  if (error != kNoError) return error;

  // Reset for every art so that one art's extent does not weaken the drag on another.
  state->max1 = 0.0f;
  state->max2 = 0.0f;
  if (state->block->drag) {
    error = ForEachPath(art, type, [state](ArtRef path) { return GrowMaxDistances(path, state); });
    if (error != kNoError) return error;
  }

  const TugState& pass = *state;
  error = ForEachPath(art, type, [&pass](ArtRef path) {
    HostError e = PullPath(path, pass);
    return e != kNoError ? e : RotateArt(path, pass);
  });
  if (error != kNoError) return error;

  if (!state->block->duplicate) return kNoError;
  return LeaveDuplicate(art, type, state->block);
}

HostError TugSelection(const ArtSelection& selection, TugState* state) {
  Real step = sMath->DegreesToRadians(state->block->angle);
  // The turn applied in pass k is k times angle, and turns stack on the already turned art. With
  // angle 10 and 3 repeats, the passes turn by 0, 10 and 20, which is 30 degrees in all.
  for (int32_t pass = 0; pass < state->block->repeats; ++pass) {
    for (int32_t i = selection.count - 1; i >= 0; --i) {
      if (selection.arts[i] == nullptr) continue;
      HostError error = TugArt(selection.arts[i], state);
      if (error != kNoError) return error;
    }
    state->total = sMath->RealAdd(state->total, step);
  }
  return kNoError;
}

// The work of both the preview (finalRun 0) and Go (finalRun 1).
HostError HubtugWork(void* raw, const ArtSelection& selection) {
  // The state is built afresh on every call, so preview and final runs both start with no turn.
  const HubtugParameters* block = static_cast<const HubtugParameters*>(raw);
  TugState state;
  state.block = block;
  state.centre1 = RealPoint{block->centre1X, block->centre1Y};
  state.centre2 = RealPoint{block->centre2X, block->centre2Y};
  state.f1 = sMath->RealDivide(block->pullPower1, 100.0f);
  state.f2 = sMath->RealDivide(block->pullPower2, 100.0f);
  state.max1 = 0.0f;
  state.max2 = 0.0f;
  state.total = 0.0f;
  return TugSelection(selection, &state);
}

// ---- Dialog --------------------------------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(HubtugParameters, field))

// Every field stores the dialog and previews as the user changes it.
const FieldSpec kFields[] = {
    RealField(kCentre1XItem, AT(centre1X), -5000, 5000).DrivesPreview(),
    RealField(kCentre1YItem, AT(centre1Y), -5000, 5000).DrivesPreview(),
    RealField(kPullPower1Item, AT(pullPower1), 0.0001f, 100).DrivesPreview(),
    RealField(kCentre2XItem, AT(centre2X), -5000, 5000).DrivesPreview(),
    RealField(kCentre2YItem, AT(centre2Y), -5000, 5000).DrivesPreview(),
    RealField(kPullPower2Item, AT(pullPower2), 0, 100).DrivesPreview(),
    RealField(kRotateCentreXItem, AT(rotateCentreX), -5000, 5000).DrivesPreview(),
    RealField(kRotateCentreYItem, AT(rotateCentreY), -5000, 5000).DrivesPreview(),
    RealField(kAngleItem, AT(angle), -360, 360).DrivesPreview(),
    IntSlider(kRepeatsSliderItem, AT(repeatsSlider), 1, 100)
        .PairedWith(kRepeatsItem).Steps(kUnitSmallStep).DrivesPreview(),
    IntField(kRepeatsItem, AT(repeats), 1, 100).PairedWith(kRepeatsSliderItem).DrivesPreview(),
    CheckBox(kAnchorPointsItem, AT(anchorPoints)).DrivesPreview(),
    CheckBox(kDragItem, AT(drag)).DrivesPreview(),
    CheckBox(kDuplicateItem, AT(duplicate)).DrivesPreview(),
    CheckBox(kInverseItem, AT(inverse)).DrivesPreview(),
    CheckBox(kHubtugPreviewItem, AT(previewOn)).DrivesPreview(),
    CheckBox(kRotateObjectItem, AT(rotateObject)).DrivesPreview(),
    CheckBox(kRotateCentreItem, AT(rotateCentre)).DrivesPreview(),
    CheckBox(kLayersItem, AT(layers)).DrivesPreview(),
    CheckBox(kRandomColoursItem, AT(randomColours)).DrivesPreview(),
};

// Sent to the first field as the dialog opens, so that the preview is drawn
// at once when it is on.
const int32_t kNotifyOnOpen[] = {kCentre1XItem};

constexpr DialogSpec kDialog =
    Dialog("Hubtug", kHubtugDialog, kStoreOnOk)
        .Fields(kFields)
        .Layout(NoRunState().FinalRun(AT(finalRun)).PreviewOn(AT(previewOn)))
        .Preview(kHubtugPreviewItem, RunFilterWork)
        .Focus(kCentre1XItem)
        .NotifyOnOpen(kNotifyOnOpen);

// The kinds of art the selection gate accepts; members of compound paths reach the work through
// their parent.
const int16_t kTypes[] = {kCompoundPathArt, kPathArt, kPathLikeArt};

const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
           Selection(kTypes, kNeedsSelection, kMembersThroughParent), HubtugWork);

}  // namespace

// The host keeps sizeof(HubtugParameters) bytes as the block that WriteDefaults fills and the
// dialog stores into.
const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Hubtug",
    kFixedForm,
    " Corvane Gifts",
    " Hubtug...",
    kMenuCodesA,
    0,
    kShapesRow | kTagRow | kBezierRow | kListRow | kEntryRow,
    nullptr,
    nullptr,
    sizeof(HubtugParameters),
    &kFilter,
};
