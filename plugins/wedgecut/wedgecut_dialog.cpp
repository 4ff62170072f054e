// Wedgecut's defaults, dialog and registration.
#include "plugins/wedgecut/wedgecut.h"

#include <stddef.h>

#include "framework/filter.h"
#include "plugins/wedgecut/wedgecut_work.h"

namespace {

// ---- Defaults ----------------------------------------------------------

// The page size a new block's centres start from, read just before the
// block is made.
DocumentBounds gNewBlockPage;

HostError ReadNewBlockPage() { return sDocument->GetDocumentBounds(&gNewBlockPage); }

// The centre fields' range.
constexpr Real kCentreLimit = 2000.0f;

// Half a page measure, within the centre fields' range: a block holding a
// centre the dialog cannot show would be set aside as damaged at every use.
Real MiddleOf(Real measure) {
  const Real middle = measure / 2;
  return middle > kCentreLimit ? kCentreLimit : middle < -kCentreLimit ? -kCentreLimit : middle;
}

// Fields 1 to 82 and previewCurrent; the centres on the middle of the page.
void WriteValueDefaults(WedgecutParameters* b, const DocumentBounds& page) {
  b->previewOn = 1;
  b->shownSlice = 0;
  for (int32_t s = 0; s < kSliceSets; ++s) {
    b->approach[s] = s == 0 ? 50.0f : 0.0f;
    b->dividePoint[s] = 50.0f;
    b->sliceOption[s] = kSliceDefault;
    b->centreOption[s] = kCentrePath;
    b->centreX[s] = MiddleOf(page.width);
    b->centreY[s] = MiddleOf(page.height);
    b->variantOption[s] = kVariantDefault;
    b->variantX[s] = 0.0f;
    b->variantY[s] = 0.0f;
    b->shiftOption[s] = kShiftDefault;
    b->shiftX[s] = 0.0f;
    b->shiftY[s] = 0.0f;
    b->pathAngle[s] = 0.0f;
    b->wedgeScaleX[s] = 100.0f;
    b->wedgeScaleY[s] = 100.0f;
  }
  b->deleteOriginal = 1;
  b->randomFill = 0;
  b->threshold = 0.0f;
  b->pointOption = kPointNext;
  b->pointFlow = 1;
  b->previewCurrent = 0;
}

void WriteDefaults(void* raw) {
  WedgecutParameters* b = static_cast<WedgecutParameters*>(raw);
  WriteValueDefaults(b, gNewBlockPage);
  b->finalRun = 0;
  b->mainDialogBounds = IntRect{0, 0, 0, 0};
  b->mainBoundsSaved = 0;
}

// ---- Dialog: one page per slice set ------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(WedgecutParameters, field))

constexpr const char* kSliceTexts[kSliceSets] = {" Slice 1", " Slice 2 ", " Slice 3",
                                                 " Slice 4", " Slice 5"};

constexpr const char* kSliceOptionTexts[kSliceOptions] = {
    " Default Wedgecut",
    " Horizontal Sliced",
    " Vertical Sliced",
    " Alternate directions",
    " Alternate Approach Halved",
    " Randomised Approach",
    " Randomised Approach Directions",
    " Decrease Approach By 1%",
    " Decrease Approach By 1% Pulsed",
    " Alternate directions By Slice",
    " Alternate directions By Slice And Path",
    " Add Additional Random Approach",
    " Other Side",
};

constexpr const char* kCentreTexts[kCentreOptions] = {
    " Default Centre - Path Centre", " User Defined Centre",     " Document Centre",
    " Document Top",                 " Randomised Path Centre", " Alternate Document Top By Path",
};

constexpr const char* kVariantTexts[kVariantOptions] = {
    " Default Centre Variant", " Alternate variant",   " Accumulate variant",
    " Alternate By Path",      " Randomised Variant", " Randomised Increase",
};

constexpr const char* kShiftTexts[kShiftOptions] = {
    " Default Shift Option",
    " Alternate Shift",
    " Random Horizontal Shift",
    " Random Vertical Shift",
    " Random Shifts",
    " Accumulate Shift",
    " Alternate Negative Shift",
    " Alternate Negative Randomised Shift/Path",
};

constexpr const char* kPointTexts[kPointOptions] = {
    " Default Point-to-point", " Two Points ",          " Three Points ",
    " Five Points ",           " Randomised ",          " One Either Way Random ",
    " Alternate Three Point",  " Alternate Two Point",  " Alternate Randomised",
    " Four Points ",           " Three-ville ",
};

// An edit field of the shown set and its slider, which shows the same value
// over its own range and stores nothing of its own.
struct PairRow {
  int32_t edit;
  int32_t slider;
  int32_t at;  // offset of the set-0 element
  Real minimum, maximum;
  Real sliderMinimum, sliderMaximum;
};

constexpr PairRow kPairRows[] = {
    {kApproachItem, kApproachSlider, AT(approach), -100, 100, -100, 100},
    {kDividePointItem, kDividePointSlider, AT(dividePoint), 0, 100, 0, 100},
    {kCentreXItem, kCentreXSlider, AT(centreX), -kCentreLimit, kCentreLimit, -kCentreLimit, kCentreLimit},
    {kCentreYItem, kCentreYSlider, AT(centreY), -kCentreLimit, kCentreLimit, -kCentreLimit, kCentreLimit},
    {kVariantXItem, kVariantXSlider, AT(variantX), -50, 50, -100, 100},
    {kVariantYItem, kVariantYSlider, AT(variantY), -100, 100, -100, 100},
    {kShiftXItem, kShiftXSlider, AT(shiftX), -100, 100, -100, 100},
    {kShiftYItem, kShiftYSlider, AT(shiftY), -100, 100, -100, 100},
    {kPathAngleItem, kPathAngleSlider, AT(pathAngle), 0, 360, 0, 360},
    {kWedgecutScaleXItem, kWedgecutScaleXSlider, AT(wedgeScaleX), -200, 200, -200, 200},
    {kWedgecutScaleYItem, kWedgecutScaleYSlider, AT(wedgeScaleY), -200, 200, -200, 200},
};
constexpr int32_t kPairs = sizeof kPairRows / sizeof kPairRows[0];

struct SlicePage {
  FieldSpec fields[2 * kPairs + 4];
};

constexpr SlicePage MakeSlicePage(int32_t s) {
  SlicePage page = {};
  int32_t n = 0;
  for (const PairRow& row : kPairRows) {
    const int32_t at = row.at + 4 * s;
    page.fields[n++] = RealField(row.edit, at, row.minimum, row.maximum).PairedWith(row.slider);
    page.fields[n++] = RealSlider(row.slider, at, row.sliderMinimum, row.sliderMaximum)
                           .PairedWith(row.edit).NotStored().Steps(kUnitLargeStep);
  }
  page.fields[n++] = PopupList(kSliceOptionItem, AT(sliceOption) + 4 * s, kSliceOptionTexts);
  page.fields[n++] = PopupList(kCentreOptionItem, AT(centreOption) + 4 * s, kCentreTexts);
  page.fields[n++] = PopupList(kVariantOptionItem, AT(variantOption) + 4 * s, kVariantTexts);
  page.fields[n++] = PopupList(kShiftOptionItem, AT(shiftOption) + 4 * s, kShiftTexts);
  return page;
}

constexpr SlicePage kSlicePages[kSliceSets] = {MakeSlicePage(0), MakeSlicePage(1),
                                               MakeSlicePage(2), MakeSlicePage(3),
                                               MakeSlicePage(4)};

constexpr PageSpec PageFor(const SlicePage& p) {
  return {p.fields, 2 * kPairs + 4, nullptr, 0, nullptr, 0};
}

constexpr PageSpec kPages[kSliceSets] = {PageFor(kSlicePages[0]), PageFor(kSlicePages[1]),
                                         PageFor(kSlicePages[2]), PageFor(kSlicePages[3]),
                                         PageFor(kSlicePages[4])};

// The slice list chooses which set the items show; `shownSlice` keeps it.
constexpr PageSetSpec kSliceList = PageSet(kSliceListItem, AT(shownSlice), kSliceTexts, kPages);

// The values of every set at once.
const FieldSpec kFields[] = {
    CheckBox(kDeleteOriginalItem, AT(deleteOriginal)),
    CheckBox(kRandomFillItem, AT(randomFill)),
    RealField(kThresholdItem, AT(threshold), 0, 100).PairedWith(kThresholdSlider),
    RealSlider(kThresholdSlider, AT(threshold), 0, 100)
        .PairedWith(kThresholdItem).NotStored().Steps(kUnitLargeStep),
    PopupList(kPointOptionItem, AT(pointOption), kPointTexts),
    IntField(kPointFlowItem, AT(pointFlow), 1, 10).PairedWith(kPointFlowSlider),
    IntSlider(kPointFlowSlider, AT(pointFlow), 1, 10)
        .PairedWith(kPointFlowItem).NotStored().Steps(kUnitLargeStep),
};

// The creation defaults, with the centres on the page as it is now (kept as
// they were when the page cannot be read), and set 1 shown; the toolkit
// then shows the block and the renotified "Approach" stores and previews.
void ResetValues(DialogRef dialog, void* raw) {
  WedgecutParameters* b = static_cast<WedgecutParameters*>(raw);
  const WedgecutParameters before = *b;
  DocumentBounds page = {};
  const bool pageRead = sDocument->GetDocumentBounds(&page) == kNoError;
  WriteValueDefaults(b, page);
  if (!pageRead) {
    for (int32_t s = 0; s < kSliceSets; ++s) {
      b->centreX[s] = before.centreX[s];
      b->centreY[s] = before.centreY[s];
    }
  }
  SelectListId(sDialog->GetItem(dialog, kSliceListItem), 0);
  ItemRef approach = sDialog->GetItem(dialog, kApproachItem);
  sItem->FocusItem(approach, 1);
  sItem->SelectItemText(approach);
}
const int32_t kResetRenotify[] = {kApproachItem};

const ButtonSpec kButtons[] = {
    RepreviewButton(kWedgecutRandomiseItem),
    ActionButton(kWedgecutResetItem, ResetValues, kResetRenotify),
};

// The slice list shows its set; "Approach" then stores the dialog and, with
// the preview on, draws it as the dialog opens.
const int32_t kNotifyOnOpen[] = {kSliceListItem, kApproachItem};

constexpr DialogSpec kDialog =
    Dialog("Wedgecut", kWedgecutDialog, kStoreOnChange)
        .Fields(kFields)
        .Pages(&kSliceList)
        .Buttons(kButtons)
        .Layout(NoRunState()
                    .FinalRun(AT(finalRun))
                    .PreviewOn(AT(previewOn))
                    .PreviewCurrent(AT(previewCurrent))
                    .Bounds(AT(mainDialogBounds), AT(mainBoundsSaved)))
        .Preview(kWedgecutPreviewItem, RunFilterWork)
        .Focus(kApproachItem)
        .NotifyOnOpen(kNotifyOnOpen)
        .RemembersPlace();

const int16_t kTypes[] = {kPathArt, kPathLikeArt};

const FilterSpec kFilter = Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
                                  Selection(kTypes, kNeedsSelection), WedgecutRun)
                               .PreparesDefaults(ReadNewBlockPage);

}  // namespace

const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Wedgecut",
    kFixedForm,
    " Corvane Kit 1.2",
    " Wedgecut...",
    kMenuCodesA,
    0,
    kShapesRow | kLayerRow,
    nullptr,
    nullptr,
    sizeof(WedgecutParameters),
    &kFilter,
};
