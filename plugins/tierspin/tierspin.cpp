/*
 * Builds the Tierspin filter on the series core. TierspinWork turns the stored block into
 * SeriesSettings and a zeroed SpinState and hands both, with the kSeries hooks, to RunSeries. For
 * each copy, Advance steps four accumulators (angle, radius, x shift and y shift) by the chosen
 * modes. Transform then picks a centre P and a post point Q from the centre option and builds a
 * matrix that turns the copy by the accumulated angle about P and sets P on Q. The rest are the
 * dialog lists, field and button tables, defaults and plugin record, all naming block fields by
 * byte offset.
 */
#include "plugins/tierspin/tierspin.h"

#include <stddef.h>

#include "framework/filter.h"
#include "plugins/tierspin/series.h"

namespace {

// This is the byte offset of a block field, the form in which every field, button and fill/stroke
// table here names where its value lives.
#define AT(field) static_cast<int32_t>(offsetof(TierspinParameters, field))

// ---- Lists -------------------------------------------------------------

constexpr const char* kCentreEntries[kTierspinCentres] = {
    " Rotate Around Path(s) Bottom Point",
    " Rotate Around Path(s) Top ",
    " Rotate Around Current Set Centre ",
    " Flipback ",
    " Rotate Around Path's centre ",
    " Rotate Around Document's centre ",
    " Rotate Around Path Split Increased Radius ",
    " Rotate Around Set Centre Alternate Radius ",
    " Rotate Path Worm ",
    " Rotate Radius Splitter ",
    " Rotate Around Selected Centre ",
    " Rotate Around Last Created Path ",
    " Rotate Randomised ",
    " Alternate Flip ",
};

// AdvanceAngle works entries 0 to 4 itself; entries 5 to 16 reuse contribution modes 3 to 14.
constexpr const char* kAngleEntries[kTierspinAngleOptions] = {
    " Uniform",           " Use Entered",          " Full Circle",
    " Semi Circle",       " Quarter Circle",       " Decreasing Angle",
    " Increasing Angle",  " Slow Start Angle",     " Slow Down Angle",
    " Skip A Beat",       " Random Translation",   " Slight Angle Change",
    " Total Random <= Entered", " Total Random Either Way", " Limited Range",
    " Either way Angle",  " Doubled",
};

// Entry i goes straight to AdvanceContribution as mode i, as do the entries of both shift lists
// below.
constexpr const char* kRadiusEntries[kTierspinContributions] = {
    " Ignore Radius",
    " Single-shot Radius Contribution",
    " Uniform Radius Contribution",
    " Decreasing Radius Contribution",
    " Increasing Radius Contribution",
    " Slow Start Radius Contribution",
    " Slow Down Radius Contribution",
    " Skip A Beat",
    " Random Translation",
    " Rapid Fire Contribution",
    " Random Radius <=Entered",
    " Random Radius Either Way",
    " Radius Limits",
    " Either Way Radius Contribution",
    " Doubled",
};

constexpr const char* kShiftXEntries[kTierspinContributions] = {
    " No Translation (x)",
    " Shift By Entered (x)",
    " Uniform Shift (x) Contribution",
    " Decreasing Shift(x) Contribution",
    " Increasing Shift (x)",
    " Slow Start Shift (x)",
    " Slow Down Shift (x)",
    " Skip A Beat",
    " Random Translation(x) Contribution",
    " Rapid Shift (x)",
    " Random Shift (x) <= Entered",
    " Random Shift (x) Either Way",
    " Limit Shift (x)",
    " Either Way Shift (x)",
    " Doubled Distance",
};

constexpr const char* kShiftYEntries[kTierspinContributions] = {
    " No Translation (y)",
    " Shift By Entered (y)",
    " Uniform Shift (y) Contribution",
    " Decreasing Shift (y) Contribution",
    " Increasing Shift (y)",
    " Slow Start Shift (y)",
    " Slow Down Shift (y)",
    " Skip A Beat",
    " Random Translation",
    " Rapid Shift (y)",
    " Random Shift (y) <= Entered",
    " Random Shift (y) Either Way",
    " Limit Shift (y)",
    " Either Way Shift (y)",
    " Doubled Distance",
};

// ---- The run -----------------------------------------------------------

// Added to the angle, in radians, of the odd copies of " Alternate Flip ":
// a degree figure taken for radians, kept because stored settings and
// earlier results depend on it.
const Real kAlternateFlipTurn = 28.64789f;

// One run's working state, zeroed by TierspinWork at the start of every run.
struct SpinState {
  const TierspinParameters* block;
  Real angleStep;  // the entered angle in radians
  // These are the four accumulators: the angle in radians, the radius and the shifts in points.
  Real theta, rho, sx, sy;
  // The post point Q of options 6, 8 and 9 is not worked out for every
  // copy; until one copy of the run has, it is the copy's own centre P, so
  // the copy only turns about its own point.
  RealPoint q;
  // qSet is set once any copy of the run stores a computed Q. Reset clears neither qSet nor q, so
  // both carry over from one object to the next.
  int32_t qSet;
};

uint32_t CentresNeeded(const void* raw) {
  const SpinState* s = static_cast<const SpinState*>(raw);
  if (s->block->centreOption == 10) return kNeedsSelectionCentre;
  if (s->block->centreOption == 11) return kNeedsFirstCentre;
  return 0;
}

void Reset(void* raw) {
  SpinState* s = static_cast<SpinState*>(raw);
  s->theta = s->rho = s->sx = s->sy = 0.0f;
}

Real AdvanceAngle(int32_t option, int32_t k, int32_t n, Real v, Real theta) {
  switch (option) {
    case 0: return theta + v;
    case 1: return v;
    // Options 2 to 4 ignore the entered angle and add a fixed share of a turn. With n 8, Full
    // Circle adds 45 degrees a copy and reaches 360 at the last copy.
    case 2: return theta + sMath->DegreesToRadians(360.0f / static_cast<Real>(n));
    case 3: return theta + sMath->DegreesToRadians(180.0f / static_cast<Real>(n));
    case 4: return theta + sMath->DegreesToRadians(90.0f / static_cast<Real>(n));
    default:
      // Entries 5 to 16 are the contribution modes 3 to 14.
      return option >= 5 && option <= 16 ? AdvanceContribution(option - 2, k, n, v, theta) : theta;
  }
}

void Advance(void* raw, const SeriesRun& run, int32_t k) {
  SpinState* s = static_cast<SpinState*>(raw);
  const TierspinParameters* b = s->block;
  const int32_t n = run.copyCount;
  s->theta = AdvanceAngle(b->angleOption, k, n, s->angleStep, s->theta);
  // The radius and shift lists index the contribution modes directly, with the entered points as
  // v.
  s->rho = AdvanceContribution(b->radiusOption, k, n, b->radius, s->rho);
  s->sx = AdvanceContribution(b->shiftXOption, k, n, b->shiftX, s->sx);
  s->sy = AdvanceContribution(b->shiftYOption, k, n, b->shiftY, s->sy);
}

// The radius offset along an angle; nothing is evaluated without a radius.
void Offset(Real rho, Real angle, Real* dx, Real* dy) {
  if (rho == 0.0f) {
    *dx = *dy = 0.0f;
    return;
  }
  *dx = rho * sMath->Cosine(angle);
  *dy = rho * sMath->Sine(angle);
}

// The signs of the shift in each quarter of the series (options 8 and 9).
void QuarterSigns(int32_t k, int32_t q, Real* a, Real* b) {
  // Worked for n 10, q 2: copies 0-1 get (-,-), 2-3 get (-,+), 4-5 get (+,-) and 6 onward get
  // (+,+). With n below 4, q is 0 and every copy gets (+,+).
  if (k < q) *a = -1.0f, *b = -1.0f;
  else if (k < 2 * q) *a = -1.0f, *b = 1.0f;
  else if (k < 3 * q) *a = 1.0f, *b = -1.0f;
  else *a = 1.0f, *b = 1.0f;
}

void Transform(void* raw, const SeriesRun& run, int32_t k, const RealRect& bounds,
               RealMatrix* matrix) {
  SpinState* s = static_cast<SpinState*>(raw);
  const int32_t n = run.copyCount;
  // This quarter length serves options 6, 8 and 9, and is 0 when n is below 4.
  const int32_t q = n / 4;
  const RealPoint c = SeriesCentre(bounds);
  const Real W = run.pageWidth, H = run.pageHeight;
  Real angle = s->theta;
  Real dx, dy;
  // The radius is laid along the accumulated angle, so Q swings round P as theta grows.
  Offset(s->rho, s->theta, &dx, &dy);
  RealPoint p = {0.0f, 0.0f};
  RealPoint q2 = {0.0f, 0.0f};
  // Options 6, 8 and 9 clear this flag for copies beyond their quarters; every other option
  // computes Q for each copy.
  bool qComputed = true;
  switch (s->block->centreOption) {
    case 0:
      p = {c.h, bounds.bottom};
      q2 = {c.h + dx + s->sx, bounds.bottom + dy + s->sy};
      break;
    case 1:
      p = {c.h, bounds.top};
      q2 = {c.h + dx + s->sx, bounds.top + dy + s->sy};
      break;
    case 2:
      // Options 2, 7 and 13 take the shift accumulators themselves as P, a point on the page
      // rather than an offset from the copy.
      p = {s->sx, s->sy};
      q2 = {s->sx + dx, s->sy + dy};
      break;
    case 3:
      // The second half of the series turns the other way. With n 7, n / 2 is 3, so copies 3 to 6
      // use -theta, and the offset is recomputed along it.
      if (k + 1 > n / 2) {
        angle = -s->theta;
        Offset(s->rho, angle, &dx, &dy);
      }
      p = {c.h, bounds.bottom};
      q2 = {c.h + dx + s->sx, bounds.bottom + dy + s->sy};
      break;
    case 4:
      p = c;
      q2 = {c.h + dx + s->sx, c.v + dy + s->sy};
      break;
    case 5:
      p = {W / 2.0f, H / 2.0f};
      q2 = {W / 2.0f + dx + s->sx, H / 2.0f + dy + s->sy};
      break;
    case 6: {
      p = c;
      // f multiplies the radius offset by the quarter that k falls in. Worked for n 11, q 2:
      // copies 0-1 get f 1, 2-3 f 2, 4-5 f 3, 6-7 f 4, 8-9 f 5, and copy 10 gets f 0 and keeps the
      // stored Q.
      Real f = 0.0f;
      if (k < q) f = 1.0f;
      else if (k < 2 * q) f = 2.0f;
      else if (k < 3 * q) f = 3.0f;
      else if (k < 4 * q) f = 4.0f;
      else if (k < 5 * q) f = 5.0f;
      qComputed = f != 0.0f;
      q2 = {c.h + f * dx + s->sx, c.v + f * dy + s->sy};
      break;
    }
    case 7:
      p = {s->sx, s->sy};
      // Even copies take the radius offset; odd copies land on P itself.
      q2 = (k % 2 == 0) ? RealPoint{s->sx + dx, s->sy + dy} : RealPoint{s->sx, s->sy};
      break;
    case 8: {
      p = c;
      // Copies from 4q on keep the stored Q, as does every copy when n is below 4.
      qComputed = k < 4 * q;
      Real a, b;
      QuarterSigns(k, q, &a, &b);
      q2 = {c.h + dx + a * s->sx, c.v + dy + b * s->sy};
      break;
    }
    case 9: {
      p = c;
      qComputed = k < 4 * q;
      // The offset runs along twice theta, and each shift is scaled by its own draw and signed by
      // quarter. The draws happen only for copies that compute Q.
      if (qComputed) {
        Offset(s->rho, 2.0f * s->theta, &dx, &dy);
        const Real r1 = sRandom->RandomUnit();
        const Real r2 = sRandom->RandomUnit();
        Real a, b;
        QuarterSigns(k, q, &a, &b);
        q2 = {c.h + dx + a * r1 * s->sx, c.v + dy + b * r2 * s->sy};
      }
      break;
    }
    case 10:
      // WorkOutCentres works this out once per run, so every copy of every object turns about the
      // same point.
      p = run.selectionCentre;
      q2 = {p.h + dx + s->sx, p.v + dy + s->sy};
      break;
    case 11:
      p = run.firstCentre;
      q2 = {p.h + dx + s->sx, p.v + dy + s->sy};
      break;
    case 12: {
      // Each copy gets a fresh random point on the page, and Q follows it by the offset and the
      // shift.
      const Real r1 = sRandom->RandomUnit();
      const Real r2 = sRandom->RandomUnit();
      p = {r1 * W, r2 * H};
      q2 = {p.h + dx + s->sx, p.v + dy + s->sy};
      break;
    }
    case 13:
      p = {s->sx, s->sy};
      // Only odd copies get the extra turn; even ones use theta unchanged.
      if (k % 2 != 0) {
        angle = s->theta + kAlternateFlipTurn;
        Offset(s->rho, angle, &dx, &dy);
      }
      q2 = {s->sx + dx, s->sy + dy};
      break;
    default:
      // A block no dialog wrote: the copy stays where it was made.
      p = q2 = c;
      angle = 0.0f;
      break;
  }
  // The newest computed Q is stored. A copy that computes none reuses the last one of this run,
  // even one from an earlier object, or its own P if none has been computed yet.
  if (qComputed) {
    s->q = q2;
    s->qSet = 1;
  } else if (!s->qSet) {
    s->q = p;
  }
  // The matrix combines a move of P to the origin, the turn and a move to Q, so P ends on Q. angle
  // is the accumulated value, not one step.
  sMath->MatrixSetTranslate(matrix, -p.h, -p.v);
  sMath->MatrixConcatRotate(matrix, angle);
  sMath->MatrixConcatTranslate(matrix, s->q.h, s->q.v);
}

// There is no begin or firstCopy hook; " Tierspin" names the new layers and kTierspinLists picks
// the fill/stroke list variant.
const SeriesFilter kSeries = {
    " Tierspin", kTierspinLists, CentresNeeded, nullptr, Reset, nullptr, Advance, Transform,
};

// These offsets tell the fill/stroke engine where its switches, modes and values sit in the block;
// the work routine and the fill dialog both use them.
constexpr FillStrokeOffsets kFillStrokeAt = {
    AT(fillOn),   AT(fillMode),   AT(fillValues), AT(strokeOn), AT(strokeMode),
    AT(strokeValues), AT(weightOn), AT(weightMode), AT(weight)};

HostError TierspinWork(void* raw, const ArtSelection& selection) {
  const TierspinParameters* block = static_cast<const TierspinParameters*>(raw);
  SpinState state = {};
  state.block = block;
  // The angle is converted to radians once per run; AdvanceAngle uses this value wherever an angle
  // mode takes the entered amount.
  state.angleStep = sMath->DegreesToRadians(block->angle);
  SeriesSettings settings = {block->copyCount, block->copiesPerLayer, block->useOriginal,
                             block->layerOption, block->finalRun,
                             ReadFillStrokeOptions(block, kFillStrokeAt)};
  return RunSeries(settings, selection, kSeries, &state);
}

// ---- Defaults ----------------------------------------------------------

void WriteDefaults(void* raw) {
  TierspinParameters* b = static_cast<TierspinParameters*>(raw);
  *b = TierspinParameters{};
  b->previewOn = 1;
  // Each edit field and its slider start with the same value.
  b->copyCount = b->copyCountSlider = 7;
  b->angle = b->angleSlider = 10.0f;
  b->radius = b->radiusSlider = 50.0f;
  b->shiftX = b->shiftXSlider = 100.0f;
  b->shiftY = b->shiftYSlider = 100.0f;
  b->copiesPerLayer = b->copiesPerLayerSlider = 1;
  b->useOriginal = 1;
  // All eight fill and stroke values start at 1, then the stroke's kGreyValue entry is raised to
  // 100.
  for (int32_t i = 0; i < 8; ++i) b->fillValues[i] = b->strokeValues[i] = 1.0f;
  b->strokeValues[kGreyValue] = 100.0f;
  b->weight = 0.0f;
  // Mode 1 returns the entered amount as it is, so radius and shifts start fixed for every copy.
  b->radiusOption = 1;
  b->shiftXOption = 1;
  b->shiftYOption = 1;
  b->layerOption = kLayerEachPath;
  b->fillMode = b->strokeMode = b->weightMode = 1;
}

// ---- Dialogs -----------------------------------------------------------

constexpr BlockLayout kRunState = NoRunState()
                                      .FinalRun(AT(finalRun))
                                      .PreviewOn(AT(previewOn))
                                      .PreviewCurrent(AT(previewCurrent))
                                      .PluginRefAt(AT(pluginRef));

constexpr FillStrokeDialogSetup kFillSetup =
    MakeFillStrokeSetup(kTierspinFillStroke, kFillStrokeAt,
                        kRunState.Bounds(AT(fillDialogBounds), AT(fillBoundsSaved)), RunFilterWork);
constexpr FillStrokeFieldTable kFillFields = FillStrokeFieldSpecs(kFillSetup);
constexpr DialogSpec kFillDialog = FillStrokeDialogSpec(kFillSetup, kFillFields);

// The dialog keeps Copies between 1 and 200, and each field is paired with its slider so that
// changing one updates the other.
const FieldSpec kFields[] = {
    IntField(kTierspinCopiesItem, AT(copyCount), 1, 200).PairedWith(kTierspinCopiesSlider),
    IntSlider(kTierspinCopiesSlider, AT(copyCountSlider), 1, 200).PairedWith(kTierspinCopiesItem),
    RealField(kTierspinAngleItem, AT(angle), -180, 180).PairedWith(kTierspinAngleSlider),
    RealSlider(kTierspinAngleSlider, AT(angleSlider), -180, 180).PairedWith(kTierspinAngleItem),
    RealField(kTierspinRadiusItem, AT(radius), -500, 500).PairedWith(kTierspinRadiusSlider),
    RealSlider(kTierspinRadiusSlider, AT(radiusSlider), -500, 500).PairedWith(kTierspinRadiusItem),
    RealField(kTierspinShiftXItem, AT(shiftX), -500, 500).PairedWith(kTierspinShiftXSlider),
    RealSlider(kTierspinShiftXSlider, AT(shiftXSlider), -500, 500).PairedWith(kTierspinShiftXItem),
    RealField(kTierspinShiftYItem, AT(shiftY), -500, 500).PairedWith(kTierspinShiftYSlider),
    RealSlider(kTierspinShiftYSlider, AT(shiftYSlider), -500, 500).PairedWith(kTierspinShiftYItem),
    IntField(kTierspinLayersItem, AT(copiesPerLayer), 1, 30).PairedWith(kTierspinLayersSlider),
    IntSlider(kTierspinLayersSlider, AT(copiesPerLayerSlider), 1, 30).PairedWith(kTierspinLayersItem),
    CheckBox(kTierspinUseOriginalItem, AT(useOriginal)),
    PopupList(kTierspinCentreList, AT(centreOption), kCentreEntries),
    PopupList(kTierspinAngleList, AT(angleOption), kAngleEntries),
    PopupList(kTierspinRadiusList, AT(radiusOption), kRadiusEntries),
    PopupList(kTierspinShiftXList, AT(shiftXOption), kShiftXEntries),
    PopupList(kTierspinShiftYList, AT(shiftYOption), kShiftYEntries),
    PopupList(kTierspinLayerList, AT(layerOption), kLayerOptionEntries),
};

// The first button previews again; the second opens Tierspin's copy of the Fill/Stroke dialog.
const ButtonSpec kButtons[] = {
    RepreviewButton(kTierRandomItem),
    FillStrokeButton(kTierFillStrokeItem, &kFillDialog),
};

// "Copies" is notified as the dialog opens, which draws the first preview.
const int32_t kNotifyOnOpen[] = {kTierspinCopiesItem};

// The block is stored on each change, kTierPreviewItem runs RunFilterWork as the preview, and the
// dialog's place is kept in mainDialogBounds.
constexpr DialogSpec kDialog =
    Dialog("Tierspin", kTierspinDialog, kStoreOnChange)
        .Fields(kFields)
        .Buttons(kButtons)
        .Layout(kRunState.Bounds(AT(mainDialogBounds), AT(mainBoundsSaved)))
        .Preview(kTierPreviewItem, RunFilterWork)
        .Focus(kTierspinCopiesItem)
        .NotifyOnOpen(kNotifyOnOpen)
        .RemembersPlace();

// Compound paths are taken through their parent, so a selected compound path's members do not each
// start a series.
const int16_t kTypes[] = {kCompoundPathArt, kPathArt, kPathLikeArt};

const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
           Selection(kTypes, kNeedsSelectionFirst, kMembersThroughParent), TierspinWork);

}  // namespace

// The block size given here, 224 bytes by the header's checks, is what the host keeps between
// uses.
const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Tierspin Filter",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kShapesRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(TierspinParameters),
    &kFilter,
};
