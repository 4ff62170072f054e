// Bevelon's earlier edition: defaults, the one large dialog and
// registration; the walk is in frame1.cpp.
#include "plugins/bevelon-1/bevelon1.h"

#include <stddef.h>

#include "framework/filter.h"

namespace {

// ---- The work ----------------------------------------------------------

HostError FrameWork(void* block, const ArtSelection&) {
  // The selection is not used; every value the walk reads, finalRun included, comes from this
  // host-kept block, which RunFrame1 takes as Bevelon1Parameters.
  return RunFrame1(static_cast<const Bevelon1Parameters*>(block));
}

// ---- Defaults ----------------------------------------------------------

void WriteDefaults(void* raw) {
  // Writes every field of the block. Each BounceRow is written in field order as step, start,
  // minimum and maximum, so the cut starts at 50 with no step.
  Bevelon1Parameters* b = static_cast<Bevelon1Parameters*>(raw);
  b->cut = BounceRow{0, 50, -1000, 1000};
  // The gap's minimum of 0.1 is also the floor that the dialog puts on the gap row's Min field,
  // the minMinimum argument of REAL_ROW.
  b->gap = BounceRow{0, 20, 0.1f, 1000};
  b->shift = BounceRow{0, 5, -1000, 1000};
  b->climb = BounceRow{0, 0, -1000, 1000};
  b->topShift = BounceRow{0, 0, -1000, 1000};
  b->topClimb = BounceRow{0, 0, -1000, 1000};
  for (int32_t s = 0; s < kB1Sides; ++s) {
    // Each side is 400 points long, and both ranges span -1000 to 1000, so by default every base
    // point and tip on the side takes the climb or the cut.
    b->sideLimits[s] = SideLimits{400, -1000, 1000, -1000, 1000};
    b->sideHandles[s] = SideHandles{0, 0, 0, 0};
    // With every factor at 1, each side uses the shared rows unchanged; an altCut of 0 keeps
    // walk->alt at 0, so the alternation adds nothing.
    b->sideFactors[s] = SideFactors{1, 1, 1, 1, 1, 1, 0};
    b->deleteCount[s] = 0;
  }
  b->crunch = 0;
  b->pullIn = 0;
  // A pinch of 100 percent becomes 1, so with angle 0 RunPass skips Pinch.
  b->pinch = 100;
  b->angle = 0;
  b->startV = 300;
  b->startH = 300;
  // Scaling compounds from pass to pass: at 96 percent the first pass is scaled by 0.96 and the
  // second by 0.9216.
  b->scalingV = 96;
  b->scalingH = 96;
  b->skipBase = IntBounceRow{0, 0, 0, 200};
  b->skipTop = IntBounceRow{0, 0, 0, 200};
  // A skip of 0 and a create of 1 make a base point and a tip group at every step; Pattern raises
  // a create below 1 to 1 and a skip below 0 to 0.
  b->createBase = IntBounceRow{0, 1, 1, 200};
  b->createTop = IntBounceRow{0, 1, 1, 200};
  b->pointSkip = 0;
  // One tip per group; the dialog's sawtooth field does not go below 1.
  b->sawtooth = 1;
  b->pinchSkip = 0;
  b->multiPass = 1;
  b->previewOn = 1;
  b->newLayer = 0;
  b->closedPath = 1;
  b->whiteBlackWhite = 0;
  b->finalRun = 0;
}

// ---- Dialog ------------------------------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(Bevelon1Parameters, field))

// Every item stores the dialog and previews as the user changes it, while
// the preview is on.
constexpr FieldSpec Real1(int32_t item, int32_t at, Real minimum = -1000, Real maximum = 1000) {
  // Most real fields use the default range of plus or minus 1000; DrivesPreview makes each edit
  // store the block and redraw while the preview is on.
  return RealField(item, at, minimum, maximum).DrivesPreview();
}
// Has no default bounds, so each integer field states its own.
constexpr FieldSpec Int1(int32_t item, int32_t at, int32_t minimum, int32_t maximum) {
  return IntField(item, at, minimum, maximum).DrivesPreview();
}

// A row's four fields: "Uniform", "Start", "Min", "Max".
#define REAL_ROW(item, row, minMinimum)                                                   \
  Real1(item, AT(row) + 0), Real1(item + 1, AT(row) + 4), Real1(item + 2, AT(row) + 8,    \
                                                                minMinimum, 1000),        \
      Real1(item + 3, AT(row) + 12)
// All four columns of an integer row are clamped to plus or minus 200, whatever the row's defaults
// are.
#define INT_ROW(item, row)                                                                \
  Int1(item, AT(row) + 0, -200, 200), Int1(item + 1, AT(row) + 4, -200, 200),             \
      Int1(item + 2, AT(row) + 8, -200, 200), Int1(item + 3, AT(row) + 12, -200, 200)

// Side s: its "Delete", five limits, four handles and seven factors.
#define SIDE(s)                                                                                \
  Int1(kB1DeleteItem + 6 * s, AT(deleteCount) + 4 * s, 0, 200),                                \
      Real1(kB1WidthItem + 6 * s + 0, AT(sideLimits) + 20 * s + 0),                            \
      Real1(kB1WidthItem + 6 * s + 1, AT(sideLimits) + 20 * s + 4),                            \
      Real1(kB1WidthItem + 6 * s + 2, AT(sideLimits) + 20 * s + 8),                            \
      Real1(kB1WidthItem + 6 * s + 3, AT(sideLimits) + 20 * s + 12),                           \
      Real1(kB1WidthItem + 6 * s + 4, AT(sideLimits) + 20 * s + 16),                           \
      Real1(kB1HandlesItem + 4 * s + 0, AT(sideHandles) + 16 * s + 0),                         \
      Real1(kB1HandlesItem + 4 * s + 1, AT(sideHandles) + 16 * s + 4),                         \
      Real1(kB1HandlesItem + 4 * s + 2, AT(sideHandles) + 16 * s + 8),                         \
      Real1(kB1HandlesItem + 4 * s + 3, AT(sideHandles) + 16 * s + 12),                        \
      Real1(kB1FactorsItem + 7 * s + 0, AT(sideFactors) + 28 * s + 0),                         \
      Real1(kB1FactorsItem + 7 * s + 1, AT(sideFactors) + 28 * s + 4, 0.1f, 1000),             \
      Real1(kB1FactorsItem + 7 * s + 2, AT(sideFactors) + 28 * s + 8),                         \
      Real1(kB1FactorsItem + 7 * s + 3, AT(sideFactors) + 28 * s + 12),                        \
      Real1(kB1FactorsItem + 7 * s + 4, AT(sideFactors) + 28 * s + 16),                        \
      Real1(kB1FactorsItem + 7 * s + 5, AT(sideFactors) + 28 * s + 20),                        \
      Real1(kB1FactorsItem + 7 * s + 6, AT(sideFactors) + 28 * s + 24)

// The byte offsets in the macros rest on the header's static_asserts: 16 bytes per BounceRow, 20
// per SideLimits, 16 per SideHandles and 28 per SideFactors. For example, side 2's Start(T) is
// item 45 + 12 + 3 = 60, stored at sideLimits + 40 + 12.
const FieldSpec kFields[] = {
    REAL_ROW(kB1CutItem, cut, -1000),
    REAL_ROW(kB1GapItem, gap, 0.1f),
    REAL_ROW(kB1ShiftItem, shift, -1000),
    REAL_ROW(kB1ClimbItem, climb, -1000),
    REAL_ROW(kB1TopShiftItem, topShift, -1000),
    REAL_ROW(kB1TopClimbItem, topClimb, -1000),
    INT_ROW(kB1SkipBaseItem, skipBase),
    INT_ROW(kB1SkipTopItem, skipTop),
    INT_ROW(kB1CreateBaseItem, createBase),
    INT_ROW(kB1CreateTopItem, createTop),
    SIDE(0), SIDE(1), SIDE(2), SIDE(3),
    CheckBox(kB1NewLayerItem, AT(newLayer)).DrivesPreview(),
    CheckBox(kB1ClosedPathItem, AT(closedPath)).DrivesPreview(),
    CheckBox(kB1WhiteBlackWhiteItem, AT(whiteBlackWhite)).DrivesPreview(),
    Real1(kB1CrunchItem, AT(crunch)),
    Int1(kB1PointSkipItem, AT(pointSkip), 0, 200),
    Real1(kB1PullInItem, AT(pullIn)),
    Int1(kB1SawtoothItem, AT(sawtooth), 1, 200),
    Real1(kB1PinchItem, AT(pinch), 1, 400),
    Int1(kB1PinchSkipItem, AT(pinchSkip), 0, 200),
    Real1(kB1AngleItem, AT(angle)),
    Int1(kB1MultiPassItem, AT(multiPass), 1, 200),
    Real1(kB1StartVItem, AT(startV)),
    Real1(kB1StartHItem, AT(startH)),
    Real1(kB1ScalingVItem, AT(scalingV)),
    Real1(kB1ScalingHItem, AT(scalingH)),
    CheckBox(kB1PreviewItem, AT(previewOn)).DrivesPreview(),
};

#undef SIDE
#undef INT_ROW
#undef REAL_ROW

// Sent to the cut row's first field as the dialog opens, so that the frame
// is drawn at once when the preview is on. The dialog's place is not
// remembered.
const int32_t kNotifyOnOpen[] = {kB1CutItem};

// Values are stored only on OK, and the cut row's first field takes the focus. The layout tells
// the framework where finalRun and previewOn are in the block.
constexpr DialogSpec kDialog =
    Dialog("Bevelon", kBevelon1Dialog, kStoreOnOk)
        .Fields(kFields)
        .Layout(NoRunState().FinalRun(AT(finalRun)).PreviewOn(AT(previewOn)))
        .Preview(kB1PreviewItem, RunFilterWork)
        .Focus(kB1CutItem)
        .NotifyOnOpen(kNotifyOnOpen);

// Every Go draws the frames anew, after removing any preview.
const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore, NoSelection(), FrameWork);

}  // namespace

// The block size, asserted in the header as 125 four-byte fields, is what the host keeps between
// uses and passes to WriteDefaults and FrameWork.
const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Bevelon",
    kFixedForm,
    " Corvane Kit 1",
    " Bevelon...",
    kMenuCodesB,
    0,
    kMatchingRow | kRandomRow | kShapesRow | kTagRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(Bevelon1Parameters),
    &kFilter,
};
