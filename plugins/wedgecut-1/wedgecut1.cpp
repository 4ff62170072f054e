#include "plugins/wedgecut-1/wedgecut1.h"

#include <stddef.h>
#include <string.h>

#include "framework/filter.h"
#include "plugins/wedgecut/wedge.h"

namespace {

// ---- The work ----------------------------------------------------------

// Copies the path's style to the wedge. A style that cannot be read is not
// written: the wedge keeps the style the host gave it, never a stale or
// unset record. A spot-colour fill carries the wedge's own centre in its
// second and third data words.
HostError CopyPathStyle(ArtRef path, ArtRef wedge) {
  PathStyle style;
  if (sStyle->GetPathStyle(path, &style) != kNoError) return kNoError;
  if (style.fill.kind == kSpotColour) {
    RealRect bounds;
    RealPoint centre;
    HostError error = ArtCentre(wedge, &bounds, &centre);
    if (error != kNoError) return error;
    memcpy(style.fill.data.raw + 4, &centre.h, sizeof centre.h);
    memcpy(style.fill.data.raw + 8, &centre.v, sizeof centre.v);
  }
  sStyle->SetPathStyle(wedge, &style);  // a style the host refuses leaves the wedge's own
  return kNoError;
}

HostError CutWedge(const Wedgecut1Parameters* b, ArtRef path, int32_t s, int32_t i,
                   int32_t count, Real approach, const RealPoint& middle) {
  const RealPoint shift{b->shiftX[s], b->shiftY[s]};
  ArtRef wedge = nullptr;
  HostError error = sArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &wedge);
  if (error != kNoError) return error;
  WedgeStretch stretch;
  error = WedgeEdge(path, wedge, i, i == count - 1 ? 0 : i + 1, shift, &stretch);
  if (error != kNoError) return error;
  const RealPoint base = b->usePathCentre ? middle : RealPoint{b->centreX[s], b->centreY[s]};
  error = WedgeTip(wedge, WedgeApex(base, DividePoint(stretch, 0.5f), approach), shift);
  if (error != kNoError) return error;
  // A wedge whose count or closing the host refuses is left as it is.
  sPath->SetSegmentCount(wedge, 3);
  sPath->SetPathClosed(wedge, 1);
  if (b->usePathInfo) {
    error = CopyPathStyle(path, wedge);
    if (error != kNoError) return error;
  }
  if (!b->finalRun) sArt->SetArtAttributes(wedge, kArtSelected, 0);
  return kNoError;
}

HostError CutPath(const Wedgecut1Parameters* b, const Real* approach, ArtRef path) {
  RealPoint middle{0, 0};
  if (b->usePathCentre) {
    RealRect bounds;
    HostError error = ArtCentre(path, &bounds, &middle);
    if (error != kNoError) return error;
  }
  int16_t count = 0;
  HostError error = sPath->GetSegmentCount(path, &count);
  if (error != kNoError) return error;
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t s = 0; s < kEarlySliceSets; ++s) {
      if (approach[s] == 0.0f) continue;
      error = CutWedge(b, path, s, i, count, approach[s], middle);
      if (error != kNoError) return error;
    }
  }
  if (b->deleteOriginal) return sArt->DisposeArt(path);
  if (!b->finalRun) sArt->SetArtAttributes(path, kArtSelected, kArtSelected);
  return kNoError;
}

// The work of both the preview (finalRun 0) and Go (finalRun 1).
HostError Wedgecut1Run(void* raw, const ArtSelection& selection) {
  const Wedgecut1Parameters* b = static_cast<const Wedgecut1Parameters*>(raw);
  Real approach[kEarlySliceSets];
  for (int32_t s = 0; s < kEarlySliceSets; ++s) {
    approach[s] = sMath->RealDivide(b->approach[s], 100.0f);
  }
  for (int32_t j = selection.count - 1; j >= 0; --j) {
    if (selection.arts[j] == nullptr) continue;
    HostError error = CutPath(b, approach, selection.arts[j]);
    if (error != kNoError) return error;
  }
  return kNoError;
}

// ---- Defaults ----------------------------------------------------------

void WriteDefaults(void* raw) {
  Wedgecut1Parameters* b = static_cast<Wedgecut1Parameters*>(raw);
  const Real centres[kEarlySliceSets] = {200.0f, 400.0f, 100.0f};
  for (int32_t s = 0; s < kEarlySliceSets; ++s) {
    b->centreX[s] = centres[s];
    b->centreY[s] = centres[s];
    b->approach[s] = s == 0 ? 50.0f : 0.0f;
    b->shiftX[s] = 0.0f;
    b->shiftY[s] = 0.0f;
  }
  b->previewOn = 1;
  b->usePathCentre = 1;
  b->deleteOriginal = 1;
  b->usePathInfo = 1;
  b->finalRun = 0;
}

// ---- Dialog ------------------------------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(Wedgecut1Parameters, field))

// Every field stores the dialog and previews as the user changes it.
constexpr FieldSpec Column(int32_t firstItem, int32_t at, int32_t s, Real minimum, Real maximum) {
  return RealField(firstItem + s, at + 4 * s, minimum, maximum).DrivesPreview();
}

const FieldSpec kFields[] = {
    Column(kEarlyCentreXItem, AT(centreX), 0, -1000, 1000),
    Column(kEarlyCentreXItem, AT(centreX), 1, -1000, 1000),
    Column(kEarlyCentreXItem, AT(centreX), 2, -1000, 1000),
    Column(kEarlyCentreYItem, AT(centreY), 0, -1000, 1000),
    Column(kEarlyCentreYItem, AT(centreY), 1, -1000, 1000),
    Column(kEarlyCentreYItem, AT(centreY), 2, -1000, 1000),
    Column(kEarlyApproachItem, AT(approach), 0, 0, 100),
    Column(kEarlyApproachItem, AT(approach), 1, 0, 100),
    Column(kEarlyApproachItem, AT(approach), 2, 0, 100),
    Column(kEarlyShiftXItem, AT(shiftX), 0, -1000, 1000),
    Column(kEarlyShiftXItem, AT(shiftX), 1, -1000, 1000),
    Column(kEarlyShiftXItem, AT(shiftX), 2, -1000, 1000),
    Column(kEarlyShiftYItem, AT(shiftY), 0, -1000, 1000),
    Column(kEarlyShiftYItem, AT(shiftY), 1, -1000, 1000),
    Column(kEarlyShiftYItem, AT(shiftY), 2, -1000, 1000),
    CheckBox(kEarlyPreviewItem, AT(previewOn)).DrivesPreview(),
    CheckBox(kUsePathCentreItem, AT(usePathCentre)).DrivesPreview(),
    CheckBox(kEarlyDeleteOriginalItem, AT(deleteOriginal)).DrivesPreview(),
    CheckBox(kUsePathInfoItem, AT(usePathInfo)).DrivesPreview(),
};

// Sent to "Centre X" of the first set as the dialog opens, so that the
// preview is drawn at once when it is on.
const int32_t kNotifyOnOpen[] = {kEarlyCentreXItem};

constexpr DialogSpec kDialog =
    Dialog("Wedgecut", kWedgecut1Dialog, kStoreOnOk)
        .Fields(kFields)
        .Layout(NoRunState().FinalRun(AT(finalRun)).PreviewOn(AT(previewOn)))
        .Preview(kEarlyPreviewItem, RunFilterWork)
        .Focus(kEarlyCentreXItem)
        .NotifyOnOpen(kNotifyOnOpen);

const int16_t kTypes[] = {kPathArt, kPathLikeArt};

const FilterSpec kFilter = Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
                                  Selection(kTypes, kNeedsSelection), Wedgecut1Run);

}  // namespace

const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Wedgecut",
    kFixedForm,
    " Corvane Kit 1",
    " Wedgecut...",
    kMenuCodesA,
    0,
    kShapesRow | kLayerRow | kTagRow,
    nullptr,
    nullptr,
    sizeof(Wedgecut1Parameters),
    &kFilter,
};
