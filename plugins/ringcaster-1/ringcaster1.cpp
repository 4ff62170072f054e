// Ringcaster-1's defaults, dialog and registration; the rings are made in
// ringcaster1_run.cpp.
#include "plugins/ringcaster-1/ringcaster1.h"

#include <stddef.h>

#include "framework/filter.h"
#include "plugins/ringcaster-1/ringcaster1_run.h"

namespace {

// Builds a BounceRow from its step and start, with the minimum and maximum fixed at -1000 and
// 1000, the same range the dialog's real boxes accept.
BounceRow Row(Real step, Real start) { return BounceRow{step, start, -1000, 1000}; }

// An integer row whose step is 0, so it stays at its start from ring step to ring step until the
// user enters a step; the maximum is fixed at 200.
IntBounceRow IntRow(int32_t start, int32_t minimum) {
  return IntBounceRow{0, start, minimum, 200};
}

// Fills every field of the block, spares included. By default there are 10 ring steps in one pass,
// the bottom box is the ring centre and the original is deleted.
void WriteDefaults(void* raw) {
  EarlyRingcasterParameters* b = static_cast<EarlyRingcasterParameters*>(raw);
  b->passRadialShift = Row(0, 120);
  b->passAngularShift = Row(0, 0);
  b->scaleV = Row(100, 100);
  b->scaleH = Row(100, 100);
  b->shiftV = Row(0, 0);
  b->shiftH = Row(0, 0);
  b->angleShift = Row(0, 0);
  b->fillScale = Row(100, 100);
  b->strokeScale = Row(100, 100);
  b->widthScale = Row(100, 100);
  b->pattern1 = Row(100, 100);
  b->pattern2 = Row(100, 100);
  // Every per-pass factor starts at 100 percent.
  for (Real& f : b->passFactor) f = 100;
  b->useAngle = 0;
  // With useAngle at 0 the ring steps are spread over this arc, so the 10 default copies fall 360
  // / 10 = 36 degrees apart.
  b->arcOverride = 360;
  b->initialGap = 30;
  b->passUseAngle = 0;
  b->passArc = 0;
  b->pathRotate = 0;
  b->rotateCentreX = 200;
  b->rotateCentreY = 200;
  b->pathShift = 0;
  b->alternateShift = 0;
  b->skip = IntRow(0, 0);
  // create starts at 1 with a minimum of 1, while skip may be 0.
  b->create = IntRow(1, 1);
  b->copiesPerLayer = IntRow(0, 0);
  b->pattern1Skip = 0;
  b->pattern1Create = 1;
  b->pattern2Skip = 0;
  b->pattern2Create = 1;
  // Each slider's copy is set to the same value as its box (10 and 1), so the pair agrees when the
  // dialog opens.
  b->copiesSlider = 10;
  b->passCountSlider = 1;
  b->copies = 10;
  b->passCount = 1;
  b->pathNumber = 1;
  b->pointNumber = 1;
  for (int32_t& on : b->channel) on = 1;
  b->deleteOriginal = 1;
  b->randomColour = 0;
  b->alternateFlip = 0;
  for (int32_t& on : b->patternTarget) on = 1;
  b->rotateObject = 0;
  // All eight centre boxes are cleared first, so the bottom box is the only one on.
  for (int32_t& on : b->boxPoint) on = 0;
  b->boxPoint[kBoxBottom] = 1;
  b->rotateAround = 0;
  b->rotatePoint = 0;
  b->previewOn = 1;
  b->rotateCentre = 0;
  b->scaleSelectedCentre = 0;
  // finalRun 0 marks a preview run until the dialog's layout sets it.
  b->finalRun = 0;
  for (int32_t& s : b->spare) s = 0;
  b->previewCurrent = 0;
}

// ---- Dialog --------------------------------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(EarlyRingcasterParameters, field))

// A real box with the -1000 to 1000 range that redraws the preview when it changes.
constexpr FieldSpec Real1000(int32_t item, int32_t offset) {
  return RealField(item, offset, -1000, 1000).DrivesPreview();
}
// Item and byte offset advance together: column c is item item + c at rowOffset + 4 * c, because
// each field of the row takes four bytes. For example, skip column 2 is item 72 at byte 67 * 4 + 8
// = 276.
constexpr FieldSpec IntRowItem(int32_t item, int32_t rowOffset, int32_t column) {
  return IntField(item + column, rowOffset + 4 * column, -200, 200).DrivesPreview();
}
// A check box that redraws the preview; only the Preview box itself is a plain CheckBox below.
constexpr FieldSpec Box(int32_t item, int32_t offset) {
  return CheckBox(item, offset).DrivesPreview();
}

// Binds four consecutive items (step, start, minimum, maximum) to four consecutive four-byte
// fields of a BounceRow.
#define REAL_ROW(item, row)                                                  \
  Real1000(item, AT(row)), Real1000(item + 1, AT(row) + 4),                  \
      Real1000(item + 2, AT(row) + 8), Real1000(item + 3, AT(row) + 12)
// The same as REAL_ROW for integer rows, though these boxes accept -200 to 200.
#define INT_ROW(item, row)                                                   \
  IntRowItem(item, AT(row), 0), IntRowItem(item, AT(row), 1),                \
      IntRowItem(item, AT(row), 2), IntRowItem(item, AT(row), 3)

// Each entry ties a dialog item to a byte offset in the block. The entries are matched by item
// number and offset, not by their order, so alternateShift (item 119) can sit among the lower
// items. The offsets hold only while the header's static_asserts keep the layout flat.
const FieldSpec kFields[] = {
    REAL_ROW(kRing1PassRadialItem, passRadialShift),
    REAL_ROW(kRing1PassAngularItem, passAngularShift),
    REAL_ROW(kRing1ScaleVItem, scaleV),
    REAL_ROW(kRing1ScaleHItem, scaleH),
    REAL_ROW(kRing1ShiftVItem, shiftV),
    REAL_ROW(kRing1ShiftHItem, shiftH),
    REAL_ROW(kRing1AngleShiftItem, angleShift),
    REAL_ROW(kRing1FillItem, fillScale),
    REAL_ROW(kRing1LineItem, strokeScale),
    REAL_ROW(kRing1WeightItem, widthScale),
    REAL_ROW(kRing1Pattern1Item, pattern1),
    REAL_ROW(kRing1Pattern2Item, pattern2),
    Real1000(kRing1MultiFirstItem + kPassScaleV, AT(passFactor[kPassScaleV])),
    Real1000(kRing1MultiFirstItem + kPassScaleH, AT(passFactor[kPassScaleH])),
    Real1000(kRing1MultiFirstItem + kPassShiftV, AT(passFactor[kPassShiftV])),
    Real1000(kRing1MultiFirstItem + kPassShiftH, AT(passFactor[kPassShiftH])),
    Real1000(kRing1MultiFirstItem + kPassFill, AT(passFactor[kPassFill])),
    Real1000(kRing1MultiFirstItem + kPassStroke, AT(passFactor[kPassStroke])),
    Real1000(kRing1MultiFirstItem + kPassWidth, AT(passFactor[kPassWidth])),
    Real1000(kRing1MultiFirstItem + kPassPattern1, AT(passFactor[kPassPattern1])),
    Real1000(kRing1MultiFirstItem + kPassPattern2, AT(passFactor[kPassPattern2])),
    Real1000(kRing1UseAngleItem, AT(useAngle)),
    Real1000(kRing1ArcOverrideItem, AT(arcOverride)),
    Real1000(kRing1InitialGapItem, AT(initialGap)),
    Real1000(kRing1PassUseAngleItem, AT(passUseAngle)),
    Real1000(kRing1PassArcItem, AT(passArc)),
    Real1000(kRing1PathRotateItem, AT(pathRotate)),
    Real1000(kRing1RotateCentreXItem, AT(rotateCentreX)),
    Real1000(kRing1RotateCentreYItem, AT(rotateCentreY)),
    Real1000(kRing1PathShiftItem, AT(pathShift)),
    Real1000(kRing1AlternateShiftItem, AT(alternateShift)),
    INT_ROW(kRing1SkipItem, skip),
    INT_ROW(kRing1CreateItem, create),
    INT_ROW(kRing1LayersItem, copiesPerLayer),
    IntField(kRing1Pattern1SkipItem, AT(pattern1Skip), 0, 200).DrivesPreview(),
    IntField(kRing1Pattern1CreateItem, AT(pattern1Create), 1, 200).DrivesPreview(),
    IntField(kRing1Pattern2SkipItem, AT(pattern2Skip), 0, 200).DrivesPreview(),
    IntField(kRing1Pattern2CreateItem, AT(pattern2Create), 1, 200).DrivesPreview(),
    IntField(kRing1CopiesItem, AT(copies), 1, 1000)
        .PairedWith(kRing1CopiesSliderItem)
        .DrivesPreview(),
    IntField(kRing1PassCountItem, AT(passCount), 1, 1000)
        .PairedWith(kRing1PassCountSliderItem)
        .DrivesPreview(),
    // The sliders keep copies of their counts in the block; they reach
    // fewer steps than the boxes.
    IntSlider(kRing1CopiesSliderItem, AT(copiesSlider), 1, 200)
        .PairedWith(kRing1CopiesItem)
        .Steps(kUnitSmallStep)
        .DrivesPreview(),
    IntSlider(kRing1PassCountSliderItem, AT(passCountSlider), 1, 20)
        .PairedWith(kRing1PassCountItem)
        .Steps(kUnitSmallStep)
        .DrivesPreview(),
    IntField(kRing1PathNumberItem, AT(pathNumber), 1, 200).DrivesPreview(),
    IntField(kRing1PointNumberItem, AT(pointNumber), 1, 200).DrivesPreview(),
    Box(kRing1Channel1Item, AT(channel[0])),
    Box(kRing1Channel1Item + 1, AT(channel[1])),
    Box(kRing1Channel1Item + 2, AT(channel[2])),
    Box(kRing1Channel1Item + 3, AT(channel[3])),
    Box(kRing1DeleteOriginalItem, AT(deleteOriginal)),
    Box(kRing1RandomColourItem, AT(randomColour)),
    Box(kRing1AlternateFlipItem, AT(alternateFlip)),
    Box(kRing1TargetFirstItem + kTargetPassRadial, AT(patternTarget[kTargetPassRadial])),
    Box(kRing1TargetFirstItem + kTargetPassAngular, AT(patternTarget[kTargetPassAngular])),
    Box(kRing1TargetFirstItem + kTargetScaleV, AT(patternTarget[kTargetScaleV])),
    Box(kRing1TargetFirstItem + kTargetScaleH, AT(patternTarget[kTargetScaleH])),
    Box(kRing1TargetFirstItem + kTargetShiftV, AT(patternTarget[kTargetShiftV])),
    Box(kRing1TargetFirstItem + kTargetShiftH, AT(patternTarget[kTargetShiftH])),
    Box(kRing1TargetFirstItem + kTargetAngleShift, AT(patternTarget[kTargetAngleShift])),
    Box(kRing1RotateObjectItem, AT(rotateObject)),
    Box(kRing1BoxFirstItem + kBoxTopLeft, AT(boxPoint[kBoxTopLeft])),
    Box(kRing1BoxFirstItem + kBoxTop, AT(boxPoint[kBoxTop])),
    Box(kRing1BoxFirstItem + kBoxTopRight, AT(boxPoint[kBoxTopRight])),
    Box(kRing1BoxFirstItem + kBoxMiddleLeft, AT(boxPoint[kBoxMiddleLeft])),
    Box(kRing1BoxFirstItem + kBoxMiddleRight, AT(boxPoint[kBoxMiddleRight])),
    Box(kRing1BoxFirstItem + kBoxBottomLeft, AT(boxPoint[kBoxBottomLeft])),
    Box(kRing1BoxFirstItem + kBoxBottom, AT(boxPoint[kBoxBottom])),
    Box(kRing1BoxFirstItem + kBoxBottomRight, AT(boxPoint[kBoxBottomRight])),
    Box(kRing1RotateAroundItem, AT(rotateAround)),
    Box(kRing1RotatePointItem, AT(rotatePoint)),
    Box(kRing1RotateCentreItem, AT(rotateCentre)),
    Box(kRing1ScaleSelectedCentreItem, AT(scaleSelectedCentre)),
    CheckBox(kRing1PreviewItem, AT(previewOn)).DrivesPreview(),
};

#undef REAL_ROW
#undef INT_ROW

// Sent to the first row's first box as the dialog opens, so the preview is
// drawn at once when it is on.
const int32_t kNotifyOnOpen[] = {kRing1PassRadialItem};

// The block is stored only on OK. finalRun, previewOn and previewCurrent are run state kept in the
// block rather than tied to a box, and the Preview item runs the filter's work.
constexpr DialogSpec kDialog =
    Dialog("Corvane Ringcaster Plugin", kRingcaster1Dialog, kStoreOnOk)
        .Fields(kFields)
        .Layout(NoRunState()
                    .FinalRun(AT(finalRun))
                    .PreviewOn(AT(previewOn))
                    .PreviewCurrent(AT(previewCurrent)))
        .Preview(kRing1PreviewItem, RunFilterWork)
        .Focus(kRing1PassRadialItem)
        .NotifyOnOpen(kNotifyOnOpen);

// The three art types the selection may hold.
const int16_t kTypes[] = {kCompoundPathArt, kPathArt, kPathLikeArt};

// Cancel first undoes the preview's changes and then restores the block. A selection is required,
// and compound members are reached through their parent paths.
const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
           Selection(kTypes, kNeedsSelectionFirst, kMembersThroughParent), Ringcaster1Work);

}  // namespace

// The size given to the host is sizeof the block, which the header pins to 125 four-byte words,
// 500 bytes.
const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Ringcaster Filter",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kShapesRow | kTagRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(EarlyRingcasterParameters),
    &kFilter,
};
