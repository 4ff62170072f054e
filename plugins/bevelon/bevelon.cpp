/*
 * Defaults, dialog and registration of the newer Bevelon, whose block is handed to RunFrame. The
 * side list is a page set keyed by edgeChoice: each of its five entries shows the same eight
 * items, bound to one side's EdgeSet, and the first two entries are both bound to the top side.
 * The dialog stores every change; after each store, AfterStore copies the top set to the other
 * three sides while All Edges is chosen, and then sets changeMark. The layout tells the framework
 * where the block holds the final-run flag, the preview flag, the plug-in reference and the saved
 * dialog bounds.
 */
#include "plugins/bevelon/bevelon.h"

#include <stddef.h>

#include "framework/filter.h"

namespace {

// The byte offset of a block field as an int32, the form that field specs and the layout take.
#define AT(field) static_cast<int32_t>(offsetof(BevelonParameters, field))

// Kept in the same order as kSidePages below, where entries 0 and 1 both show the top side.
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

// One text per term mode, in the same order as the height list.
constexpr const char* kGapVariantTexts[kTermModes] = {
    " Use defined gap variant",
    " Accumulate gap variant",
    " Alternate defined gap variant",
    " Top/Bottom use defined variant ",
    " Decreasing Gap Variant ",
    " Flat Change ",
    " Pulsed Change ",
};

// WriteDefaults starts this list at kSkipCreateBase.
constexpr const char* kSkipCreateTexts[kSkipCreateModes] = {
    " Skip/Create Base", " Skip/Create Top", " Link Skip/Create Base/top",
};

// WriteDefaults starts this list at kSlantBasic.
constexpr const char* kSlantTexts[kSlantModes] = {
    " Basic Slant (All)", " Opposite Edge", " Follow Around",
};

// ---- The work ----------------------------------------------------------

HostError FrameWork(void* block, const ArtSelection&) {
  // The selection is not used; RunFrame reads everything from the block.
  return RunFrame(static_cast<const BevelonParameters*>(block));
}

// ---- Defaults ----------------------------------------------------------

void WriteDefaults(void* raw) {
  // Every side gets the same set, so the block starts out in the state that AfterStore keeps while
  // All Edges is shown.
  BevelonParameters* block = static_cast<BevelonParameters*>(raw);
  block->previewOn = 1;
  block->edgeChoice = kAllEdges;
  for (EdgeSet& set : block->edgeSets) set = EdgeSet{100.0f, 20.0f, 0.0f, 0.0f};
  block->heightVariantMode = kTermDefined;
  block->heightVariant = 0.0f;
  block->gapVariantMode = kTermDefined;
  block->gapVariant = 0.0f;
  block->skipCreateMode = kSkipCreateBase;
  // Skip 0 and create 1 are the lowest values that their fields accept.
  block->skip = 0;
  block->create = 1;
  block->startX = 200.0f;
  block->startY = 500.0f;
  // Ten teeth per side; the teeth fields accept 2 to 100.
  block->teethTopBottom = 10;
  block->teethLeftRight = 10;
  block->newLayer = 0;
  block->closedPath = 1;
  block->addBaseToHeight = 0;
  block->slantMode = kSlantBasic;
  block->finalRun = 0;
  // The plug-in reference, the change mark and the bounds pair named in the layout all start
  // cleared.
  block->pluginRef = 0;
  block->changeMark = 0;
  block->mainDialogBounds = IntRect{0, 0, 0, 0};
  block->mainBoundsSaved = 0;
}

// ---- Dialog: the side list's pages -------------------------------------

// Items 5 to 12 show and edit one side's set: " All Edges" and " Top Edge"
// show the top side's.
struct SidePage {
  // Four field and slider pairs: height, gap, slant and base.
  FieldSpec fields[8];
};

// Each slider is paired with its field, uses the field's offset and range, and is NotStored, so
// the block value is written through the field alone. Height, slant and base range over plus or
// minus 200; the gap ranges over 1 to 100.
constexpr SidePage MakeSidePage(int32_t set) {
  // Set 2 begins at the edgeSets offset plus twice sizeof(EdgeSet).
  const int32_t at = AT(edgeSets) + static_cast<int32_t>(sizeof(EdgeSet)) * set;
  const int32_t height = at + static_cast<int32_t>(offsetof(EdgeSet, height));
  const int32_t gap = at + static_cast<int32_t>(offsetof(EdgeSet, gap));
  const int32_t slant = at + static_cast<int32_t>(offsetof(EdgeSet, slant));
  const int32_t base = at + static_cast<int32_t>(offsetof(EdgeSet, base));
  return SidePage{{
      RealField(kBevelonHeightItem, height, -200, 200).PairedWith(kBevelonHeightSliderItem),
      RealSlider(kBevelonHeightSliderItem, height, -200, 200)
          .PairedWith(kBevelonHeightItem).NotStored().Steps(kUnitLargeStep),
      RealField(kBevelonGapItem, gap, 1, 100).PairedWith(kBevelonGapSliderItem),
      RealSlider(kBevelonGapSliderItem, gap, 1, 100).PairedWith(kBevelonGapItem).NotStored().Steps(kUnitLargeStep),
      RealField(kBevelonSlantItem, slant, -200, 200).PairedWith(kBevelonSlantSliderItem),
      RealSlider(kBevelonSlantSliderItem, slant, -200, 200)
          .PairedWith(kBevelonSlantItem).NotStored().Steps(kUnitLargeStep),
      RealField(kBevelonBaseItem, base, -200, 200).PairedWith(kBevelonBaseSliderItem),
      RealSlider(kBevelonBaseSliderItem, base, -200, 200)
          .PairedWith(kBevelonBaseItem).NotStored().Steps(kUnitLargeStep),
  }};
}

// Entries 0 (All Edges) and 1 (Top Edge) both edit the top side's set; AfterStore spreads that set
// to the other sides only while entry 0 is chosen.
constexpr SidePage kSidePages[kEdgeChoices] = {
    MakeSidePage(kTopSide), MakeSidePage(kTopSide), MakeSidePage(kRightSide),
    MakeSidePage(kBottomSide), MakeSidePage(kLeftSide),
};

// A page has only its eight fields; the other lists are empty.
constexpr PageSpec PageFor(const SidePage& p) { return {p.fields, 8, nullptr, 0, nullptr, 0}; }

// One page per edge choice, in the same order as kEdgeTexts.
constexpr PageSpec kPages[kEdgeChoices] = {
    PageFor(kSidePages[0]), PageFor(kSidePages[1]), PageFor(kSidePages[2]),
    PageFor(kSidePages[3]), PageFor(kSidePages[4]),
};

// The value stored at edgeChoice selects which page of kPages is shown.
constexpr PageSetSpec kEdgeList = PageSet(kBevelonEdgeListItem, AT(edgeChoice), kEdgeTexts, kPages);

// ---- Dialog: the other items -------------------------------------------

const FieldSpec kFields[] = {
    PopupList(kBevelonHeightVariantListItem, AT(heightVariantMode), kHeightVariantTexts),
    RealField(kBevelonHeightVariantItem, AT(heightVariant), -50, 50).PairedWith(kBevelonHeightVariantSliderItem),
    RealSlider(kBevelonHeightVariantSliderItem, AT(heightVariant), -50, 50)
        .PairedWith(kBevelonHeightVariantItem).NotStored().Steps(kUnitLargeStep),
    PopupList(kBevelonGapVariantListItem, AT(gapVariantMode), kGapVariantTexts),
    RealField(kBevelonGapVariantItem, AT(gapVariant), 0, 40).PairedWith(kBevelonGapVariantSliderItem),
    RealSlider(kBevelonGapVariantSliderItem, AT(gapVariant), 0, 40)
        .PairedWith(kBevelonGapVariantItem).NotStored().Steps(kUnitLargeStep),
    PopupList(kBevelonSkipCreateListItem, AT(skipCreateMode), kSkipCreateTexts),
    IntField(kBevelonSkipItem, AT(skip), 0, 20).PairedWith(kBevelonSkipSliderItem),
    IntSlider(kBevelonSkipSliderItem, AT(skip), 0, 20)
        .PairedWith(kBevelonSkipItem).NotStored().Steps(kUnitLargeStep),
    IntField(kBevelonCreateItem, AT(create), 1, 20).PairedWith(kBevelonCreateSliderItem),
    IntSlider(kBevelonCreateSliderItem, AT(create), 1, 20)
        .PairedWith(kBevelonCreateItem).NotStored().Steps(kUnitLargeStep),
    RealField(kBevelonStartXItem, AT(startX), -1000, 1000).PairedWith(kBevelonStartXSliderItem),
    RealSlider(kBevelonStartXSliderItem, AT(startX), -1000, 1000)
        .PairedWith(kBevelonStartXItem).NotStored().Steps(kUnitLargeStep),
    RealField(kBevelonStartYItem, AT(startY), -1000, 1000).PairedWith(kBevelonStartYSliderItem),
    RealSlider(kBevelonStartYSliderItem, AT(startY), -1000, 1000)
        .PairedWith(kBevelonStartYItem).NotStored().Steps(kUnitLargeStep),
    IntField(kBevelonTeethTopBottomItem, AT(teethTopBottom), 2, 100).PairedWith(kBevelonTeethTopBottomSliderItem),
    IntSlider(kBevelonTeethTopBottomSliderItem, AT(teethTopBottom), 2, 100)
        .PairedWith(kBevelonTeethTopBottomItem).NotStored().Steps(kUnitLargeStep),
    IntField(kBevelonTeethLeftRightItem, AT(teethLeftRight), 2, 100).PairedWith(kBevelonTeethLeftRightSliderItem),
    IntSlider(kBevelonTeethLeftRightSliderItem, AT(teethLeftRight), 2, 100)
        .PairedWith(kBevelonTeethLeftRightItem).NotStored().Steps(kUnitLargeStep),
    CheckBox(kBevelonNewLayerItem, AT(newLayer)),
    CheckBox(kBevelonClosedPathItem, AT(closedPath)),
    CheckBox(kBevelonAddBaseItem, AT(addBaseToHeight)),
    PopupList(kBevelonSlantListItem, AT(slantMode), kSlantTexts),
};

// After every stored change: with " All Edges" shown, the top side's set,
// just stored, becomes every side's.
void AfterStore(DialogRef, void* raw) {
  BevelonParameters* block = static_cast<BevelonParameters*>(raw);
  // Choosing a single side afterwards leaves the copied sets in place until that side is edited.
  if (block->edgeChoice == kAllEdges) {
    // Starts after the top side, which is the source of the copy.
    for (int32_t side = kRightSide; side < kSides; ++side) {
      block->edgeSets[side] = block->edgeSets[kTopSide];
    }
  }
  // Set after every stored change, whether or not All Edges is shown.
  block->changeMark = 1;
}

// The bounds pair lets the framework save and restore where the dialog sits.
constexpr BlockLayout kLayout = NoRunState()
                                    .FinalRun(AT(finalRun))
                                    .PreviewOn(AT(previewOn))
                                    .PluginRefAt(AT(pluginRef))
                                    .Bounds(AT(mainDialogBounds), AT(mainBoundsSaved));

// "R&eset" only remembers where the dialog is, as OK does; it changes no
// value.
void StoreRectangle(DialogRef dialog, void* block) { StoreDialogBounds(dialog, block, &kLayout); }

// The Reset item's only action.
const ButtonSpec kButtons[] = {
    ActionButton(kBevelonResetItem, StoreRectangle),
};

// The first field stores the dialog as it opens and, with the preview on,
// draws the frame at once.
const int32_t kNotifyOnOpen[] = {kBevelonHeightItem};

// Stores on every change, unlike kStoreOnOk, and RemembersPlace keeps the dialog's position
// through the layout's bounds.
constexpr DialogSpec kDialog = Dialog("Bevelon", kBevelonDialog, kStoreOnChange)
                                   .Fields(kFields)
                                   .Pages(&kEdgeList)
                                   .Buttons(kButtons)
                                   .Layout(kLayout)
                                   .Preview(kBevelonPreviewItem, RunFilterWork)
                                   .AfterStore(AfterStore)
                                   .Focus(kBevelonHeightItem)
                                   .NotifyOnOpen(kNotifyOnOpen)
                                   .RemembersPlace();

// Bevelon keeps no previewCurrent: every Go draws the frame anew, after
// removing any preview.
const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore, NoSelection(), FrameWork);

}  // namespace

// sizeof(BevelonParameters) is the block that the host keeps between uses and passes to
// WriteDefaults and FrameWork.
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
