#include "plugins/bevelon/bevelon.h"

#include <stddef.h>

#include "framework/filter.h"

namespace {

#define AT(field) static_cast<int32_t>(offsetof(BevelonParameters, field))

constexpr const char* kEdgeTexts[kEdgeChoices] = {
    " All Edges", " Top Edge", " Right Edge", " Bottom Edge", " Left Edge",
};

// Some entries end with a space; the texts are the list's own.
constexpr const char* kHeightVariantTexts[kTermModes] = {
    " Use defined height variant",
    " Accumulate height variant",
    " Alternate defined height variant",
    " Top/Bottom use defined variant ",
    " Decreasing Height Variant ",
    " Flat Change ",
    " Pulsed Change ",
};

constexpr const char* kGapVariantTexts[kTermModes] = {
    " Use defined gap variant",
    " Accumulate gap variant",
    " Alternate defined gap variant",
    " Top/Bottom use defined variant ",
    " Decreasing Gap Variant ",
    " Flat Change ",
    " Pulsed Change ",
};

constexpr const char* kSkipCreateTexts[kSkipCreateModes] = {
    " Skip/Create Base", " Skip/Create Top", " Link Skip/Create Base/top",
};

constexpr const char* kSlantTexts[kSlantModes] = {
    " Basic Slant (All)", " Opposite Edge", " Follow Around",
};

// ---- The work ----------------------------------------------------------

HostError FrameWork(void* block, const ArtSelection&) {
  return RunFrame(static_cast<const BevelonParameters*>(block));
}

// ---- Defaults ----------------------------------------------------------

void WriteDefaults(void* raw) {
  BevelonParameters* block = static_cast<BevelonParameters*>(raw);
  block->previewOn = 1;
  block->edgeChoice = kAllEdges;
  for (EdgeSet& set : block->edgeSets) set = EdgeSet{100.0f, 20.0f, 0.0f, 0.0f};
  block->heightVariantMode = kTermDefined;
  block->heightVariant = 0.0f;
  block->gapVariantMode = kTermDefined;
  block->gapVariant = 0.0f;
  block->skipCreateMode = kSkipCreateBase;
  block->skip = 0;
  block->create = 1;
  block->startX = 200.0f;
  block->startY = 500.0f;
  block->teethTopBottom = 10;
  block->teethLeftRight = 10;
  block->newLayer = 0;
  block->closedPath = 1;
  block->addBaseToHeight = 0;
  block->slantMode = kSlantBasic;
  block->finalRun = 0;
  block->pluginRef = 0;
  block->changeMark = 0;
  block->mainDialogBounds = IntRect{0, 0, 0, 0};
  block->mainBoundsSaved = 0;
}

// ---- Dialog: the side list's pages -------------------------------------

// Items 5 to 12 show and edit one side's set: " All Edges" and " Top Edge"
// show the top side's.
struct SidePage {
  FieldSpec fields[8];
};

constexpr SidePage MakeSidePage(int32_t set) {
  const int32_t at = AT(edgeSets) + static_cast<int32_t>(sizeof(EdgeSet)) * set;
  const int32_t height = at + static_cast<int32_t>(offsetof(EdgeSet, height));
  const int32_t gap = at + static_cast<int32_t>(offsetof(EdgeSet, gap));
  const int32_t slant = at + static_cast<int32_t>(offsetof(EdgeSet, slant));
  const int32_t base = at + static_cast<int32_t>(offsetof(EdgeSet, base));
  return SidePage{{
      RealField(kHeightItem, height, -200, 200).PairedWith(kHeightSliderItem),
      RealSlider(kHeightSliderItem, height, -200, 200)
          .PairedWith(kHeightItem).NotStored().Steps(kUnitLargeStep),
      RealField(kGapItem, gap, 1, 100).PairedWith(kGapSliderItem),
      RealSlider(kGapSliderItem, gap, 1, 100).PairedWith(kGapItem).NotStored().Steps(kUnitLargeStep),
      RealField(kSlantItem, slant, -200, 200).PairedWith(kSlantSliderItem),
      RealSlider(kSlantSliderItem, slant, -200, 200)
          .PairedWith(kSlantItem).NotStored().Steps(kUnitLargeStep),
      RealField(kBaseItem, base, -200, 200).PairedWith(kBaseSliderItem),
      RealSlider(kBaseSliderItem, base, -200, 200)
          .PairedWith(kBaseItem).NotStored().Steps(kUnitLargeStep),
  }};
}

constexpr SidePage kSidePages[kEdgeChoices] = {
    MakeSidePage(kTopSide), MakeSidePage(kTopSide), MakeSidePage(kRightSide),
    MakeSidePage(kBottomSide), MakeSidePage(kLeftSide),
};

constexpr PageSpec PageFor(const SidePage& p) { return {p.fields, 8, nullptr, 0, nullptr, 0}; }

constexpr PageSpec kPages[kEdgeChoices] = {
    PageFor(kSidePages[0]), PageFor(kSidePages[1]), PageFor(kSidePages[2]),
    PageFor(kSidePages[3]), PageFor(kSidePages[4]),
};

constexpr PageSetSpec kEdgeList = PageSet(kEdgeListItem, AT(edgeChoice), kEdgeTexts, kPages);

// ---- Dialog: the other items -------------------------------------------

const FieldSpec kFields[] = {
    PopupList(kHeightVariantListItem, AT(heightVariantMode), kHeightVariantTexts),
    RealField(kHeightVariantItem, AT(heightVariant), -50, 50).PairedWith(kHeightVariantSliderItem),
    RealSlider(kHeightVariantSliderItem, AT(heightVariant), -50, 50)
        .PairedWith(kHeightVariantItem).NotStored().Steps(kUnitLargeStep),
    PopupList(kGapVariantListItem, AT(gapVariantMode), kGapVariantTexts),
    RealField(kGapVariantItem, AT(gapVariant), 0, 40).PairedWith(kGapVariantSliderItem),
    RealSlider(kGapVariantSliderItem, AT(gapVariant), 0, 40)
        .PairedWith(kGapVariantItem).NotStored().Steps(kUnitLargeStep),
    PopupList(kSkipCreateListItem, AT(skipCreateMode), kSkipCreateTexts),
    IntField(kSkipItem, AT(skip), 0, 20).PairedWith(kSkipSliderItem),
    IntSlider(kSkipSliderItem, AT(skip), 0, 20)
        .PairedWith(kSkipItem).NotStored().Steps(kUnitLargeStep),
    IntField(kCreateItem, AT(create), 1, 20).PairedWith(kCreateSliderItem),
    IntSlider(kCreateSliderItem, AT(create), 1, 20)
        .PairedWith(kCreateItem).NotStored().Steps(kUnitLargeStep),
    RealField(kStartXItem, AT(startX), -1000, 1000).PairedWith(kStartXSliderItem),
    RealSlider(kStartXSliderItem, AT(startX), -1000, 1000)
        .PairedWith(kStartXItem).NotStored().Steps(kUnitLargeStep),
    RealField(kStartYItem, AT(startY), -1000, 1000).PairedWith(kStartYSliderItem),
    RealSlider(kStartYSliderItem, AT(startY), -1000, 1000)
        .PairedWith(kStartYItem).NotStored().Steps(kUnitLargeStep),
    IntField(kTeethTopBottomItem, AT(teethTopBottom), 2, 100).PairedWith(kTeethTopBottomSliderItem),
    IntSlider(kTeethTopBottomSliderItem, AT(teethTopBottom), 2, 100)
        .PairedWith(kTeethTopBottomItem).NotStored().Steps(kUnitLargeStep),
    IntField(kTeethLeftRightItem, AT(teethLeftRight), 2, 100).PairedWith(kTeethLeftRightSliderItem),
    IntSlider(kTeethLeftRightSliderItem, AT(teethLeftRight), 2, 100)
        .PairedWith(kTeethLeftRightItem).NotStored().Steps(kUnitLargeStep),
    CheckBox(kBevelonNewLayerItem, AT(newLayer)),
    CheckBox(kClosedPathItem, AT(closedPath)),
    CheckBox(kAddBaseItem, AT(addBaseToHeight)),
    PopupList(kSlantListItem, AT(slantMode), kSlantTexts),
};

// After every stored change: with " All Edges" shown, the top side's set,
// just stored, becomes every side's.
void AfterStore(DialogRef, void* raw) {
  BevelonParameters* block = static_cast<BevelonParameters*>(raw);
  if (block->edgeChoice == kAllEdges) {
    for (int32_t side = kRightSide; side < kSides; ++side) {
      block->edgeSets[side] = block->edgeSets[kTopSide];
    }
  }
  block->changeMark = 1;
}

constexpr BlockLayout kLayout = NoRunState()
                                    .FinalRun(AT(finalRun))
                                    .PreviewOn(AT(previewOn))
                                    .PluginRefAt(AT(pluginRef))
                                    .Bounds(AT(mainDialogBounds), AT(mainBoundsSaved));

// "R&eset" only remembers where the dialog is, as OK does; it changes no
// value.
void StoreRectangle(DialogRef dialog, void* block) { StoreDialogBounds(dialog, block, &kLayout); }

const ButtonSpec kButtons[] = {
    ActionButton(kBevelonResetItem, StoreRectangle),
};

// The first field stores the dialog as it opens and, with the preview on,
// draws the frame at once.
const int32_t kNotifyOnOpen[] = {kHeightItem};

constexpr DialogSpec kDialog = Dialog("Bevelon", kBevelonDialog, kStoreOnChange)
                                   .Fields(kFields)
                                   .Pages(&kEdgeList)
                                   .Buttons(kButtons)
                                   .Layout(kLayout)
                                   .Preview(kBevelonPreviewItem, RunFilterWork)
                                   .AfterStore(AfterStore)
                                   .Focus(kHeightItem)
                                   .NotifyOnOpen(kNotifyOnOpen)
                                   .RemembersPlace();

// Bevelon keeps no previewCurrent: every Go draws the frame anew, after
// removing any preview.
const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore, NoSelection(), FrameWork);

}  // namespace

const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Bevelon",
    kFixedForm,
    " Corvane Kit 1.2",
    " Bevelon...",
    kMenuCodesB,
    0,
    kMatchingRow | kStyleRow | kRandomRow | kTransformRow | kShapesRow | kTagRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(BevelonParameters),
    &kFilter,
};
