/*
 * Makes a series of scaled and shifted copies of each selected path. TiergrowWork fills a
 * GrowState from the stored block and hands RunSeries the kSeries callbacks. Advance moves the
 * running scale factors gx, gy and shifts ux, uy one step per copy. Transform builds each copy's
 * matrix from them about a point picked by scalingOption. The rest binds block fields to dialog
 * items by byte offset and writes defaults.
 */
#include "plugins/tiergrow/tiergrow.h"

#include <stddef.h>

#include "framework/filter.h"
#include "plugins/tierspin/series.h"

namespace {

// Byte offset of a block field as int32_t; every field, fill/stroke and run-state binding below
// locates its value this way, so the block's layout and these offsets must stay in step.
#define AT(field) static_cast<int32_t>(offsetof(TiergrowParameters, field))

// ---- Lists -------------------------------------------------------------

constexpr const char* kPointEntries[kTiergrowPoints] = {
    " Scale Path Centre",
    " Scale Path Top Left",
    " Scale Path Bottom Right",
    " Scale Path + Random 100pts",
    " Circular Path 500pts (New Centre)",
    " Circular Path 500pts (Original)",
    " Scale Around Last Created Path",
    " Pile On Top At (0,0)",
    " Document Middle",
    " Document Left Side",
    " Document Right Corner",
    " Document Bottom",
    " Document Top",
    " Upwards",
    " Distant Point",
    " Selected Path's Centre",
    " Total Random",
    " Bend",
    " Scale Path Splitter1",
    " Scale Path Splitter2",
    " Scale Path Splitter3",
    " Curved Split 1",
    " Tentacycloid",
    " Meets Tentacon...",
};

// Entry i selects case i of AdvanceScale for the X scale; a stored value past 13 reaches its
// default and leaves the scale unchanged.
constexpr const char* kScaleXEntries[kTiergrowScaleRules] = {
    " Default Scale (x)", " Scale (x) Fixed Rate", " Scale (x) Accelerating", " Direction Reversal",
    " Skip A Beat",       " Random Scaling",       " Rapid",                  " Jumps",
    " Total Random",      " Threshold Scale",      " Either Way Scale",       " Doubled Scale Alternate",
    " Addition",          " Subtraction",
};

constexpr const char* kScaleYEntries[kTiergrowScaleRules] = {
    " Default Scale (y)", " Scale Fixed Rate", " Scale Accelerating", " Direction Reversal",
    " Skip A Beat",       " Random Scaling",   " Rapid",              " Jumps",
    " Total Random",      " Threshold Scale",  " Either Way Scale",   " Doubled Scale Alternate",
    " Addition",          " Subtraction",
};

// Entry i is handed to AdvanceShift: 15 is handled there, every other entry goes to
// AdvanceContribution as a mode.
constexpr const char* kShiftXEntries[kTiergrowShiftRules] = {
    " Ignore Shift (x) Contribution",
    " Fixed Shift (x) Contribution",
    " Uniform Shift (x) Contribution",
    " Decreasing Shift (x) Contribution",
    " Increasing Shift (x) Contribution",
    " Slow Start Shift (x) Contribution",
    " Slow Down Shift (x) Contribution",
    " Skip A Beat",
    " Random Shift (x) Contribution",
    " Rapid",
    " Total Random <= Entered",
    " Total Random Either Way",
    " Threshold Shift (x)",
    " Either Way Shift",
    " Doubled Shift (x) Contribution",
    " Uniform Shift Variant",
};

constexpr const char* kShiftYEntries[kTiergrowShiftRules] = {
    " Ignore Shift (y) Contribution",
    " Fixed Shift (y) Contribution",
    " Uniform Shift (y) Contribution",
    " Decreasing Shift (y) Contribution",
    " Increasing Shift (y) Contribution",
    " Slow Start Shift (y) Contribution",
    " Slow Down Shift (y) Contribution",
    " Skip A Beat",
    " Random Shift (y) Contribution",
    " Rapid",
    " Total Random <= Entered",
    " Total Random Either Way",
    " Threshold Shift (y)",
    " Either way Shift",
    " Doubled Shift (y) Contribution",
    " Uniform Shift Variant",
};

// ---- The run -----------------------------------------------------------

Real Draw() { return sRandom->RandomUnit(); }

// One per run, reached by every callback through the void pointer that RunSeries passes back.
struct GrowState {
  const TiergrowParameters* block;
  // Percent over 100: the default 96 gives 0.96.
  Real vx, vy;  // the scales as factors
  // gx, gy are the running scale factors and ux, uy the running shifts; Reset sets them to 1 and
  // 0, and Advance replaces them each step.
  Real gx, gy, ux, uy;
  RealPoint objectCentre;  // of the object whose copy 0 was made last
  RealPoint setPoint;      // " Selected Path's Centre": walks by the shifts
};

// New factor from rule, copy k, copy count n, base factor v and current factor g. Rule 0 is
// geometric: with v = 0.96 and g = 1 it gives 0.96, then 0.9216. Rule 1 holds v, and rule 4
// alternates between v*g and 1.
Real AdvanceScale(int32_t rule, int32_t k, int32_t n, Real v, Real g) {
  switch (rule) {
    case 0: return v * g;
    case 1: return v;
    case 2: return v * g / static_cast<Real>(k + 1);
    case 3: return (static_cast<Real>(k + 1) / static_cast<Real>(n) + 1.0f) * v * g;
    case 4: return k % 2 == 0 ? v * g : 1.0f;
    case 5: return Draw() * v;
    case 6: return v * v * g;
    case 7: return v * g * g / (v + 1.0f);
    case 8: return 2.0f * Draw();
    // Caps the step once |g| exceeds 5|v|: with v = 0.96 and g = 5, 25 > 23.04, so the result is
    // 4.8.
    case 9: return g * g > 25.0f * v * v ? 5.0f * v : v * g;
    case 10: return g + (Draw() > 0.5f ? 1.0f : -1.0f) * v;
    case 11: return k % 2 == 0 ? 2.0f * v * g : v * g;
    case 12: return g + v;
    case 13: return g - v;
    default: return g;
  }
}

// `swapped`: the Shift (y) list, whose entries 10 and 11 use each other's
// mode; stored blocks and results rely on it.
Real AdvanceShift(int32_t entry, bool swapped, int32_t k, int32_t n, Real v, Real u) {
  // Alternates the sign of u + v. With v = 10 and u = 0, k = 0 gives 10; k = 1 gives -20; k = 2
  // gives -10.
  if (entry == 15) return k % 2 == 0 ? u + v : -(u + v);
  int32_t mode = entry;
  if (swapped && entry == 10) mode = 11;
  else if (swapped && entry == 11) mode = 10;
  return AdvanceContribution(mode, k, n, v, u);
}

// Tells the run which extra centre to supply: option 15 reads run.selectionCentre through Begin,
// and option 6 reads run.firstCentre.
uint32_t CentresNeeded(const void* raw) {
  const GrowState* s = static_cast<const GrowState*>(raw);
  if (s->block->scalingOption == 15) return kNeedsSelectionCentre;
  if (s->block->scalingOption == 6) return kNeedsFirstCentre;
  return 0;
}

void Begin(void* raw, const SeriesRun& run) {
  // Seeds the point that option 15 walks by the shifts, copy after copy.
  static_cast<GrowState*>(raw)->setPoint = run.selectionCentre;
}

void Reset(void* raw) {
  GrowState* s = static_cast<GrowState*>(raw);
  // Factors of 1 and shifts of 0 are the identity a series starts from.
  s->gx = s->gy = 1.0f;
  s->ux = s->uy = 0.0f;
}

void FirstCopy(void* raw, const RealRect& objectBounds) {
  // Kept for options 5 and 17, which place the point around this centre instead of each copy's
  // own.
  static_cast<GrowState*>(raw)->objectCentre = SeriesCentre(objectBounds);
}

// Scales are advanced before shifts and X before Y. Rules 5, 8 and 10 draw random numbers, so this
// order fixes which draw each value gets.
void Advance(void* raw, const SeriesRun& run, int32_t k) {
  GrowState* s = static_cast<GrowState*>(raw);
  const TiergrowParameters* b = s->block;
  const int32_t n = run.copyCount;
  s->gx = AdvanceScale(b->scaleXOption, k, n, s->vx, s->gx);
  s->gy = AdvanceScale(b->scaleYOption, k, n, s->vy, s->gy);
  s->ux = AdvanceShift(b->shiftXOption, false, k, n, b->shiftX, s->ux);
  s->uy = AdvanceShift(b->shiftYOption, true, k, n, b->shiftY, s->uy);
}

// Options 20, 22 and 23 mirror the point by k mod 4: 1 x, 2 y, 3 both.
RealPoint MirrorByQuarter(RealPoint p, int32_t k) {
  // The negation is about the page origin, not about the object.
  const int32_t m = k % 4;
  if (m == 1 || m == 3) p.h = -p.h;
  if (m == 2 || m == 3) p.v = -p.v;
  return p;
}

void Transform(void* raw, const SeriesRun& run, int32_t k, const RealRect& bounds,
               RealMatrix* matrix) {
  GrowState* s = static_cast<GrowState*>(raw);
  const RealPoint c = SeriesCentre(bounds);
  const Real W = run.pageWidth, H = run.pageHeight, ux = s->ux, uy = s->uy;
  // An equal share of a full turn per copy: with 8 copies, k = 2 gives 90 degrees.
  const Real a = sMath->DegreesToRadians(static_cast<Real>(k) * 360.0f / static_cast<Real>(run.copyCount));
  const RealPoint oc = s->objectCentre;
  // By default the fixed point is the copy's centre moved by the running shift, and the scaled art
  // keeps it in place.
  RealPoint p = {c.h + ux, c.v + uy};
  RealPoint post = p;
  bool split = false;  // a pre-point p and a post-point `post`
  switch (s->block->scalingOption) {
    case 0: break;
    case 1: p = {bounds.left + ux, bounds.top + uy}; break;
    case 2: p = {bounds.right + ux, bounds.bottom + uy}; break;
    case 3: {
      const Real r1 = Draw();
      const Real r2 = Draw();
      p = {c.h + ux + 100.0f * r1, c.v + uy + 100.0f * r2};
      break;
    }
    case 4: p = {c.h + ux + 500.0f * sMath->Cosine(a), c.v + uy + 500.0f * sMath->Sine(a)}; break;
    case 5: p = {oc.h + ux + 500.0f * sMath->Cosine(a), oc.v + uy + 500.0f * sMath->Sine(a)}; break;
    case 6: p = {run.firstCentre.h + ux, run.firstCentre.v + uy}; break;
    // Scales about the centre, then sets that centre down at (ux, uy), so with no shift every copy
    // lands on the origin.
    case 7: split = true, p = c, post = {ux, uy}; break;
    case 8: p = {W / 2.0f + ux, H / 2.0f + uy}; break;
    // Scales about the left edge's midpoint, then moves that point right by ux.
    case 9: split = true, p = {0.0f, H / 2.0f + uy}, post = {ux, H / 2.0f + uy}; break;
    case 10: p = {W + ux, H + uy}; break;
    case 11: split = true, p = {W / 2.0f + ux, 0.0f}, post = {W / 2.0f + ux, uy}; break;
    case 12: p = {W / 2.0f + ux, H + uy}; break;
    case 13: p = {c.h + ux, H + uy}; break;
    case 14: p = {ux, uy}; break;
    // The new point is stored, so the shifts add up: with ux = 10, the point moves 10 further
    // right each copy.
    case 15:
      p = {s->setPoint.h + ux, s->setPoint.v + uy};
      s->setPoint = p;
      break;
    case 16: {
      const Real r1 = Draw();
      const Real r2 = Draw();
      p = {r1 * W + ux, r2 * H + uy};
      break;
    }
    case 17: {
      // Alternating vertical offset that shrinks with k: 500 at k = 0, -250 at k = 1, about 167 at
      // k = 2.
      const Real d = (k % 2 == 0 ? 500.0f : -500.0f) / static_cast<Real>(k + 1);
      p = {oc.h + ux + 100.0f * static_cast<Real>(k), oc.v + uy + d};
      break;
    }
    // On odd copies the x of centre plus shift is negated about the page origin, which mirrors
    // that copy's fixed point to the other side of x = 0.
    case 18: if (k % 2 != 0) p.h = -p.h; break;
    case 19: if (k % 2 != 0) p.v = -p.v; break;
    case 20: p = MirrorByQuarter(p, k); break;
    case 21:
      p = {(ux + 200.0f) * sMath->Cosine(a) + c.h + ux, (uy + 200.0f) * sMath->Sine(a) + c.v + uy};
      if (k % 2 != 0) p.h = -p.h;
      break;
    case 22:
      p = MirrorByQuarter({(ux + 200.0f) * sMath->Cosine(a) + c.h, (uy + 200.0f) * sMath->Sine(a) + c.v}, k);
      break;
    case 23:
      p = MirrorByQuarter(
          {(ux + 200.0f) * sMath->Cosine(2.0f * a) + c.h, (uy + 200.0f) * sMath->Sine(a) + c.v}, k);
      break;
    default:
      // A block no dialog wrote: no scaling.
      p = c;
      sMath->MatrixSetTranslate(matrix, 0.0f, 0.0f);
      return;
  }
  // Without a split the point maps to itself, so the copy grows or shrinks about p.
  if (!split) post = p;
  // Together these send a point q to (q - p) * g + post. With p = post = (100, 100) and g = 0.5, q
  // = (200, 100) goes to (150, 100).
  sMath->MatrixSetTranslate(matrix, -p.h, -p.v);
  sMath->MatrixConcatScale(matrix, s->gx, s->gy);
  sMath->MatrixConcatTranslate(matrix, post.h, post.v);
}

// The run callbacks in the order SeriesFilter declares them, under the list title " Tiergrow".
const SeriesFilter kSeries = {
    " Tiergrow", kTiergrowLists, CentresNeeded, Begin, Reset, FirstCopy, Advance, Transform,
};

// One offset table serves both the run, through ReadFillStrokeOptions, and the Fill/Stroke dialog,
// so both see the same fields.
constexpr FillStrokeOffsets kFillStrokeAt = {
    AT(fillOn),   AT(fillMode),   AT(fillValues), AT(strokeOn), AT(strokeMode),
    AT(strokeValues), AT(weightOn), AT(weightMode), AT(weight)};

HostError TiergrowWork(void* raw, const ArtSelection& selection) {
  const TiergrowParameters* block = static_cast<const TiergrowParameters*>(raw);
  GrowState state = {};
  state.block = block;
  // Converted once per run; the dialog keeps scales at or above 0.01 percent, which keeps vx and
  // vy positive.
  state.vx = sMath->RealDivide(block->scaleX, 100.0f);
  state.vy = sMath->RealDivide(block->scaleY, 100.0f);
  // Copy count, layering and original use come straight from the block; fill and stroke come from
  // the offsets above.
  SeriesSettings settings = {block->copyCount, block->copiesPerLayer, block->useOriginal,
                             block->layerOption, block->finalRun,
                             ReadFillStrokeOptions(block, kFillStrokeAt)};
  return RunSeries(settings, selection, kSeries, &state);
}

// ---- Defaults ----------------------------------------------------------

void WriteDefaults(void* raw) {
  // Starts from a zeroed block, so every field not set below is 0. Each edit box and its slider
  // copy get the same value.
  TiergrowParameters* b = static_cast<TiergrowParameters*>(raw);
  *b = TiergrowParameters{};
  b->previewOn = 1;
  b->copyCount = b->copyCountSlider = 7;
  b->scaleX = b->scaleXSlider = 96.0f;
  b->scaleY = b->scaleYSlider = 96.0f;
  b->shiftX = b->shiftXSlider = 0.0f;
  b->shiftY = b->shiftYSlider = 0.0f;
  b->copiesPerLayer = b->copiesPerLayerSlider = 1;
  b->useOriginal = 1;
  // Eight fill and eight stroke values, each set to 1.
  for (int32_t i = 0; i < 8; ++i) b->fillValues[i] = b->strokeValues[i] = 1.0f;
  b->weight = 1.0f;
  // Entry 2, " Uniform Shift", on both axes.
  b->shiftXOption = 2;
  b->shiftYOption = 2;
  b->layerOption = kLayerEachPath;
  b->fillMode = b->strokeMode = b->weightMode = 1;
}

// ---- Dialogs -----------------------------------------------------------

constexpr BlockLayout kRunState = NoRunState()
                                      .FinalRun(AT(finalRun))
                                      .PreviewOn(AT(previewOn))
                                      .PreviewCurrent(AT(previewCurrent))
                                      .PluginRefAt(AT(pluginRef));

// The Fill/Stroke dialog works on the same block offsets and the same work routine, and keeps its
// own saved bounds.
constexpr FillStrokeDialogSetup kFillSetup =
    MakeFillStrokeSetup(kTiergrowFillStroke, kFillStrokeAt,
                        kRunState.Bounds(AT(fillDialogBounds), AT(fillBoundsSaved)), RunFilterWork);
constexpr FillStrokeFieldTable kFillFields = FillStrokeFieldSpecs(kFillSetup);
constexpr DialogSpec kFillDialog = FillStrokeDialogSpec(kFillSetup, kFillFields);

// Each edit box and its slider store separate copies under the same range and name each other as
// partners.
const FieldSpec kFields[] = {
    IntField(kTiergrowCopiesItem, AT(copyCount), 1, 200).PairedWith(kTiergrowCopiesSlider),
    IntSlider(kTiergrowCopiesSlider, AT(copyCountSlider), 1, 200).PairedWith(kTiergrowCopiesItem),
    RealField(kTiergrowScaleXItem, AT(scaleX), 0.01f, 300).PairedWith(kTiergrowScaleXSlider),
    RealSlider(kTiergrowScaleXSlider, AT(scaleXSlider), 0.01f, 300).PairedWith(kTiergrowScaleXItem),
    RealField(kTiergrowScaleYItem, AT(scaleY), 0.01f, 300).PairedWith(kTiergrowScaleYSlider),
    RealSlider(kTiergrowScaleYSlider, AT(scaleYSlider), 0.01f, 300).PairedWith(kTiergrowScaleYItem),
    RealField(kTiergrowShiftXItem, AT(shiftX), -200, 200).PairedWith(kTiergrowShiftXSlider),
    RealSlider(kTiergrowShiftXSlider, AT(shiftXSlider), -200, 200).PairedWith(kTiergrowShiftXItem),
    RealField(kTiergrowShiftYItem, AT(shiftY), -200, 200).PairedWith(kTiergrowShiftYSlider),
    RealSlider(kTiergrowShiftYSlider, AT(shiftYSlider), -200, 200).PairedWith(kTiergrowShiftYItem),
    IntField(kTiergrowLayersItem, AT(copiesPerLayer), 1, 30).PairedWith(kTiergrowLayersSlider),
    IntSlider(kTiergrowLayersSlider, AT(copiesPerLayerSlider), 1, 30).PairedWith(kTiergrowLayersItem),
    CheckBox(kTiergrowUseOriginalItem, AT(useOriginal)),
    PopupList(kTiergrowScalingList, AT(scalingOption), kPointEntries),
    PopupList(kTiergrowScaleXList, AT(scaleXOption), kScaleXEntries),
    PopupList(kTiergrowScaleYList, AT(scaleYOption), kScaleYEntries),
    PopupList(kTiergrowShiftXList, AT(shiftXOption), kShiftXEntries),
    PopupList(kTiergrowShiftYList, AT(shiftYOption), kShiftYEntries),
    PopupList(kTiergrowLayerList, AT(layerOption), kLayerOptionEntries),
};

// One button reruns the preview; the other opens the Fill/Stroke dialog set up above.
const ButtonSpec kButtons[] = {
    RepreviewButton(kTierRandomItem),
    FillStrokeButton(kTierFillStrokeItem, &kFillDialog),
};

// "Copies" is notified as the dialog opens, which draws the first preview.
const int32_t kNotifyOnOpen[] = {kTiergrowCopiesItem};

// Values are stored as they change, and the preview runs RunFilterWork; the window's place goes to
// the main bounds fields.
constexpr DialogSpec kDialog =
    Dialog("Tiergrow", kTiergrowDialog, kStoreOnChange)
        .Fields(kFields)
        .Buttons(kButtons)
        .Layout(kRunState.Bounds(AT(mainDialogBounds), AT(mainBoundsSaved)))
        .Preview(kTierPreviewItem, RunFilterWork)
        .Focus(kTiergrowCopiesItem)
        .NotifyOnOpen(kNotifyOnOpen)
        .RemembersPlace();

// The art types the selection may hold.
const int16_t kTypes[] = {kCompoundPathArt, kPathArt, kPathLikeArt};

// Defaults come from WriteDefaults. The selection uses the types above, and the work is
// TiergrowWork.
const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
           Selection(kTypes, kNeedsSelectionFirst, kMembersThroughParent), TiergrowWork);

}  // namespace

// The size given here is the block size declared to the host; it must match TiergrowParameters,
// which the offsets above index into.
const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Tiergrow Filter",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kShapesRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(TiergrowParameters),
    &kFilter,
};
