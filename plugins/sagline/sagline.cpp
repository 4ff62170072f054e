#include "plugins/sagline/sagline.h"

#include <stddef.h>

#include "framework/filter.h"

namespace {

void WriteDefaults(void* raw) {
  SaglineParameters* block = static_cast<SaglineParameters*>(raw);
  block->byPoints = 1.0f;
  block->percentage = 0.0f;
  block->sagRepeats = 1;
  block->moveUp = 0;
  block->moveLeft = 0;
  block->moveRight = 0;
  block->moveDown = 1;
  block->previewOn = 1;
  block->sagDuplicate = 0;
  block->newLayer = 0;
  block->finalRun = 0;
}

// The amount one move adds to coordinate c: a share f of c itself when f is
// not 0, otherwise the distance d.
Real Shift(Real c, Real f, Real d) { return f != 0.0f ? sMath->RealMultiply(c, f) : d; }

void MoveAnchor(RealPoint* anchor, Real f, Real d, const SaglineParameters* block) {
  if (block->moveDown) anchor->v = sMath->RealAdd(anchor->v, -Shift(anchor->v, f, d));
  if (block->moveUp) anchor->v = sMath->RealAdd(anchor->v, Shift(anchor->v, f, d));
  if (block->moveLeft) anchor->h = sMath->RealAdd(anchor->h, -Shift(anchor->h, f, d));
  if (block->moveRight) anchor->h = sMath->RealAdd(anchor->h, Shift(anchor->h, f, d));
}

HostError LeaveDuplicate(ArtRef path, const SaglineParameters* block) {
  if (block->newLayer) {
    HostError error = NewTitledLayer(" Sagline   ", 0);
    if (error != kNoError) return error;
  }
  ArtRef copy = nullptr;
  return sArt->DuplicateArt(path, kPlaceAboveAll, nullptr, &copy);
}

// Moves the anchors of one path sagRepeats times; the control points and
// corner flags are left as they are. Large percentages over many repeats can
// multiply a coordinate beyond what a real holds; the host refuses to store
// it and the run ends with that error.
HostError SagPath(ArtRef path, Real f, Real d, const SaglineParameters* block) {
  for (int32_t step = 0; step < block->sagRepeats; ++step) {
    HostError error = ChangeEachSegment(path, [&](int16_t, PathSegment* segment) {
      MoveAnchor(&segment->p, f, d, block);
      return kNoError;
    });
    if (error != kNoError) return error;
    if (block->sagDuplicate) {
      error = LeaveDuplicate(path, block);
      if (error != kNoError) return error;
    }
  }
  return kNoError;
}

// The work of both the preview (finalRun 0) and Go (finalRun 1).
HostError SaglineWork(void* raw, const ArtSelection& selection) {
  const SaglineParameters* block = static_cast<const SaglineParameters*>(raw);
  Real d = block->byPoints;
  Real f = sMath->RealDivide(block->percentage, 100.0f);
  for (int32_t i = selection.count - 1; i >= 0; --i) {
    if (selection.arts[i] == nullptr) continue;
    HostError error =
        ForEachPath(selection.arts[i], [&](ArtRef path) { return SagPath(path, f, d, block); });
    if (error != kNoError) return error;
  }
  return kNoError;
}

// ---- Dialog --------------------------------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(SaglineParameters, field))

// Every field stores the dialog and previews as the user changes it.
const FieldSpec kFields[] = {
    RealField(kByPointsItem, AT(byPoints), -5000, 5000).DrivesPreview(),
    RealField(kPercentageItem, AT(percentage), -5000, 5000).DrivesPreview(),
    IntSlider(kSagRepeatsItem, AT(sagRepeats), 1, 200).Steps(kUnitSmallStep).DrivesPreview(),
    CheckBox(kMoveUpItem, AT(moveUp)).DrivesPreview(),
    CheckBox(kMoveLeftItem, AT(moveLeft)).DrivesPreview(),
    CheckBox(kMoveRightItem, AT(moveRight)).DrivesPreview(),
    CheckBox(kMoveDownItem, AT(moveDown)).DrivesPreview(),
    CheckBox(kSaglinePreviewItem, AT(previewOn)).DrivesPreview(),
    CheckBox(kSagDuplicateItem, AT(sagDuplicate)).DrivesPreview(),
    CheckBox(kNewLayerItem, AT(newLayer)).DrivesPreview(),
};

// Sent to the first field as the dialog opens, so that the preview is drawn
// at once when it is on.
const int32_t kNotifyOnOpen[] = {kByPointsItem};

constexpr DialogSpec kDialog =
    Dialog("Sagline", kSaglineDialog, kStoreOnOk)
        .Fields(kFields)
        .Layout(NoRunState().FinalRun(AT(finalRun)).PreviewOn(AT(previewOn)))
        .Preview(kSaglinePreviewItem, RunFilterWork)
        .Focus(kByPointsItem)
        .NotifyOnOpen(kNotifyOnOpen);

const int16_t kTypes[] = {kCompoundPathArt, kPathArt, kPathLikeArt};

const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelRestoreThenUndo,
           Selection(kTypes, kNeedsSelection, kMembersThroughParent), SaglineWork);

}  // namespace

const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Sagline",
    kFixedForm,
    " Corvane Extras",
    " Sagline...",
    kMenuCodesA,
    0,
    kRandomRow | kTransformRow | kShapesRow | kTagRow | kBezierRow | kListRow | kEntryRow,
    nullptr,
    nullptr,
    sizeof(SaglineParameters),
    &kFilter,
};
