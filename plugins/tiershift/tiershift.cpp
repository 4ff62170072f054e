/*
 * Builds a series of moved copies of each selected path, driven by a stored TiershiftParameters
 * block. TiershiftWork loads the entered shifts into a ShiftState and hands it to RunSeries
 * together with the kSeries callbacks, which all reach the state through a void pointer. Advance
 * grows the offset (ax, ay) by the chosen variant. Move turns that offset into copy k's
 * translation by the chosen pattern, and Transform writes it into the matrix. The dialog tables
 * bind each item to its field through the AT offsets, and WriteDefaults fills a fresh block.
 */
#include "plugins/tiershift/tiershift.h"

#include <stddef.h>

#include "framework/filter.h"
#include "plugins/tierspin/series.h"

namespace {

// Byte offset of a TiershiftParameters field as an int32_t, the form the dialog, fill/stroke and
// layout tables take.
#define AT(field) static_cast<int32_t>(offsetof(TiershiftParameters, field))

// ---- Lists -------------------------------------------------------------

constexpr const char* kPatternEntries[kTiershiftPatterns] = {
    " Basic Shift",
    " Rotate around original centre ",
    " Three Pronged Attack ",
    " Zigzag Path ",
    " Outward Cross ",
    " Pyramid Path ",
    " Steps ",
    " Two Pronged ",
    " Horizontal Reflection ",
    " Vertical Rotate Reflections ",
    " Vertical Reflection ",
    " Up Down ",
    " Random Throughout document ",
    " Mission Orbit",
    " Squared",
    " Do The Twist",
    " Twister",
    " Lined",
    " Rotate Variant",
    " Turn, Turn, Turn",
    " Squared Spiral (Use Original - Off)",
    " Triangled (Use Original - Off)",
    " Define Centre (Use Translate x,y)",
    " Define Centre (Document Centre Approach",
    " Define Centre (Last Created Approach",
    " Path Alternate",
    " Alternate Directions",
    " Path Radius",
    " Alternate Radius",
    " Opposites",
};

constexpr const char* kVariantEntries[kTiershiftVariants] = {
    " Default Shift",
    " Use Entered",
    " Decreasing Contribution",
    " Increasing Contribution",
    " Slow Start",
    " Slow Down Contribution",
    " Skip A Beat",
    " Random Translation",
    " Rapid",
    " Total Random",
    " Total Random Constrained",
    " Threshold Shift",
    " Bounce Back",
    " Drunken Path",
    " Strange Route",
    " S(x)-Distance S(y)-Angle",
    " Uniform(x)/Use Entered(y)",
    " Use Entered(x)/Uniform(y)",
    " Increase 5",
};

// ---- The run -----------------------------------------------------------

Real Draw() { return sRandom->RandomUnit(); }
// Turns a draw into a direction: above 0.5 gives +1, anything else −1.
Real Sign(Real r) { return r > 0.5f ? 1.0f : -1.0f; }

// The constant angle of " Triangled (Use Original - Off)", in radians.
const Real kTriangledAngle = 19.09859f;

// Working state for one run, shared by every callback of kSeries. Patterns and variants are chosen
// by their index in kPatternEntries and kVariantEntries.
struct ShiftState {
  const TiershiftParameters* block;
  Real wx, wy;  // working shifts: loaded once a run, reversed by " Bounce Back"
  // Offset grown by Advance and read by Move; Reset sets it back to (0, 0).
  Real ax, ay;
  // The move of the copy before: " Lined" keeps it beyond the fourth
  // quarter. Until a copy of the run has worked one out it is (0, 0), so
  // such a copy stays where it was made.
  Real tx, ty;
};

// Only " Define Centre (Last Created Approach" (pattern 24) reads run.firstCentre, so only it asks
// the core for that centre.
uint32_t CentresNeeded(const void* raw) {
  return static_cast<const ShiftState*>(raw)->block->shiftOption == 24 ? kNeedsFirstCentre : 0u;
}

// Leaves wx, wy and tx, ty alone, so a reversal made by " Bounce Back" carries on past a reset.
void Reset(void* raw) {
  ShiftState* s = static_cast<ShiftState*>(raw);
  s->ax = s->ay = 0.0f;
}

// k1 counts up from 1 and rest counts down from n + 1. For n = 7, copy 0 has k1 = 1 and rest = 8,
// and copy 6 has k1 = 7 and rest = 2.
void Advance(void* raw, const SeriesRun& run, int32_t k) {
  ShiftState* s = static_cast<ShiftState*>(raw);
  const int32_t n = run.copyCount;
  const Real k1 = static_cast<Real>(k + 1), rest = static_cast<Real>(n - k + 1);
  Real &ax = s->ax, &ay = s->ay, &wx = s->wx, &wy = s->wy;
  switch (s->block->shiftVariant) {
    case 0: ax = ax + wx, ay = ay + wy; break;
    case 1: ax = wx, ay = wy; break;
    // Each step adds a smaller share. With wx = 10, ax goes 10, 15, 18.33.
    case 2: ax = ax + wx / k1, ay = ay + wy / k1; break;
    case 3: ax = ax + wx * k1, ay = ay + wy * k1; break;
    case 4: ax = ax + wx / rest, ay = ay + wy / rest; break;
    case 5: ax = ax + wx * rest, ay = ay + wy * rest; break;
    // Odd copies add nothing and keep the offset of the copy before.
    case 6: if (k % 2 == 0) ax = ax + wx, ay = ay + wy; break;
    // The y draw is taken before the x draw, so swapping these lines would change which value each
    // axis gets.
    case 7: ay = ay + Draw() * wy; ax = ax + Draw() * wx; break;
    // Squaring drops the sign. wx = −10 still adds +100 a step.
    case 8: ax = ax + wx * wx, ay = ay + wy * wy; break;
    case 9: ay = Draw() * wy; ax = Draw() * wx; break;
    case 10: {
      // Both from "Shift (y)": the copies move along the diagonal.
      const Real r = Draw();
      ax = r * wy, ay = r * wy;
      break;
    }
    case 11:
      // Once |ax| passes 5·|wx|, it is set back to 5·wx. With wx = 10 the run goes 10, 20, 30, 40,
      // 50, 60, 50, 60, 50, and so on, because 50² is not greater than 25·10².
      ax = ax * ax > 25.0f * wx * wx ? 5.0f * wx : ax + wx;
      ay = ay * ay > 25.0f * wy * wy ? 5.0f * wy : ay + wy;
      break;
    case 12:
      // The test comes before the add and the flip is stored in s->wx, so the copy keeps moving
      // the other way until it crosses a page edge again.
      if (ax > run.pageWidth || ax < 0.0f) wx = -wx;
      ax = ax + wx;
      if (ay > run.pageHeight || ay < 0.0f) wy = -wy;
      ay = ay + wy;
      break;
    // Each axis steps by plus or minus its shift, using one draw per axis.
    case 13: ax = ax + Sign(Draw()) * wx; ay = ay + Sign(Draw()) * wy; break;
    case 14: {
      // Adds the offset's distance from the origin to both axes. From (0, 0) with shifts of 10
      // this gives (10, 10), then about (34.14, 34.14).
      const Real d = sMath->SquareRoot(ay * ay + ax * ax);
      ax = d + wx + ax;
      ay = d + ay + wy;
      break;
    }
    case 15: {
      // "Shift (x)" is the step length and "Shift (y)" the heading in degrees.
      const Real b = sMath->DegreesToRadians(wy);
      ay = ay + sMath->Sine(b) * wx;
      ax = ax + sMath->Cosine(b) * wx;
      break;
    }
    case 16: ax = ax + wx, ay = wy; break;
    case 17: ax = wx, ay = ay + wy; break;
    case 18: {
      // Integer division raises the factor every five copies: copies 0–4 use ×1 and copies 5–9 use
      // ×2.
      const Real f = static_cast<Real>(k / 5 + 1);
      ax = ax + wx * f, ay = ay + wy * f;
      break;
    }
    default: break;
  }
}

// The move of copy k; false when the pattern leaves the last one.
bool Move(ShiftState* s, const SeriesRun& run, int32_t k, const RealRect& bounds, Real* tx, Real* ty) {
  // q is a quarter of the series, rounded down. j is run.object, which patterns 25 and 27–29 test
  // instead of the copy index.
  const int32_t n = run.copyCount, q = n / 4, j = run.object;
  const RealPoint c = SeriesCentre(bounds);
  const Real W = run.pageWidth, H = run.pageHeight, ax = s->ax, ay = s->ay, wy = s->wy;
  const Real kr = static_cast<Real>(k);
  // Spreads the copies over a full turn. For n = 8, copy 2 sits at 90° before conversion.
  const Real a = sMath->DegreesToRadians(kr * 360.0f / static_cast<Real>(n));
  // Grows to 1 at the last copy. For n = 4 it gives 0.25, 0.5, 0.75, 1.
  const Real approach = static_cast<Real>(k + 1) / static_cast<Real>(n);
  // Always returns true; only pattern 17 returns false.
  auto set = [&](Real x, Real y) { *tx = x, *ty = y; return true; };
  switch (s->block->shiftOption) {
    case 0: return set(ax, ay);
    case 1: return set(sMath->Cosine(a) * ax, sMath->Sine(a) * ay);
    case 2: return k % 3 == 0 ? set(ax, 0.0f) : k % 3 == 1 ? set(0.0f, ay) : set(ax, ay);
    case 3: return set(kr * ax, k % 2 == 0 ? 0.0f : ay);
    case 4: {
      const int32_t m = k % 4;
      return set(m == 0 || m == 3 ? ax : -ax, m < 2 ? ay : -ay);
    }
    case 5: return k % 2 == 0 ? set(kr * ax, 0.0f) : set(0.5f * kr * ax * ax, ay);
    case 6: return k % 2 == 0 ? set(kr * ax, kr * ay) : set((kr + 1.0f) * ax, kr * ay);
    case 7: return k % 2 == 0 ? set(kr * ax, kr * ay) : set((kr + 1.0f) * ax, ay);
    case 8: return set(ax, k % 2 == 0 ? ay : -ay);
    case 9: {
      const Real x = sMath->Cosine(a) * ax;
      return set(k % 2 == 0 ? x : -x, sMath->Sine(a) * ay);
    }
    case 10: return set(k % 2 == 0 ? ax : -ax, ay);
    case 11:
      switch (k % 5) {
        case 0: return set(kr * ax, 0.0f);
        case 1: return set(kr * ax, ay);
        case 2: return set((kr + 0.5f) * ax, ay);
        case 3: return set((kr + 0.5f) * ax, -ay);
        default: return set((kr + 1.0f) * ax, -ay);
      }
    case 12: {
      const Real r1 = Draw();
      const Real r2 = Draw();
      // Draws x first. The translation takes the bounds centre c to a random point of the page.
      return set(r1 * W - c.h, r2 * H - c.v);
    }
    case 13:
      // Copies from 4q on fall through to the curve at the end. For n = 7 (q = 1), copies 4–6 do,
      // and for n < 4 every copy does.
      if (k < q) return set(ax, ay);
      if (k < 2 * q) return set(-ax, ay);
      if (k < 3 * q) return set(-ax, -ay);
      if (k < 4 * q) return set(ax, -ay);
      return set(sMath->Cosine(2.0f * a) * ax, sMath->Sine(a) * ay);
    case 14:
      if (k < q) return set(0.0f, ay);
      if (k < 2 * q) return set(ax, 0.0f);
      if (k < 3 * q) return set(0.0f, -ay);
      if (k < 4 * q) return set(-ax, 0.0f);
      return set(sMath->Cosine(2.0f * a) * ax, sMath->Sine(a) * ay);
    case 15: return set(sMath->Cosine(2.0f * a) * ax, sMath->Sine(a) * ay);
    case 16: return set(sMath->Cosine(3.0f * a) * ax, sMath->Sine(2.0f * a) * ay);
    case 17:
      if (k < q) return set(ax, 0.0f);
      if (k < 2 * q) return set(ax, wy);
      if (k < 3 * q) return set(ax, 2.0f * wy);
      if (k < 4 * q) return set(ax, 3.0f * wy);
      // Transform then keeps the move of the copy before.
      return false;
    case 18:
      return set((sMath->Sine(a) + sMath->Cosine(a)) * ax, (sMath->Cosine(a) - sMath->Sine(a)) * ay);
    case 19:
      return set((sMath->Sine(a) + sMath->Cosine(3.0f * a)) * ax,
                 (sMath->Cosine(a) - sMath->Sine(3.0f * a)) * ay);
    case 20: {
      // Groups of five copies walk the four sign quadrants, repeating every 20 copies.
      const int32_t m = k % 20;
      if (m < 5) return set(ax, ay);
      if (m < 10) return set(-ax, ay);
      if (m < 15) return set(-ax, -ay);
      return set(ax, -ay);
    }
    case 21: {
      // Blocks of six copies: 0–5, 6–11 and 12–17.
      const int32_t m = k % 18;
      const Real x = sMath->Cosine(kTriangledAngle) * ax, y = sMath->Sine(kTriangledAngle) * ay;
      if (m <= 5) return set(x, y);
      if (m <= 11) return set(x, -y);
      return set(-x, 0.0f);
    }
    // Moves the centre c toward the point (ax, ay), so the last copy, where approach is 1, lands
    // its centre on it.
    case 22: return set((ax - c.h) * approach, (ay - c.v) * approach);
    // Aims at the page centre shifted by the offset.
    case 23: return set((ax + W / 2.0f - c.h) * approach, (ay + H / 2.0f - c.v) * approach);
    case 24:
      return set((ax + run.firstCentre.h - c.h) * approach, (ay + run.firstCentre.v - c.v) * approach);
    case 25: return j % 2 == 0 ? set(ax, ay) : set(-ax, -ay);
    case 26: return k % 2 == 0 ? set(ax, ay) : set(-ax, -ay);
    case 27: {
      const Real f = static_cast<Real>(j + 1);
      return set(sMath->Cosine(a) * ax * f, sMath->Sine(a) * ay * f);
    }
    case 28: {
      const Real b = j % 2 == 0 ? a : -a;
      return set(sMath->Cosine(b) * ax, sMath->Sine(b) * ay);
    }
    case 29: {
      const Real x = sMath->Cosine(a) * ax, y = sMath->Sine(a) * ay;
      return j % 2 == 0 ? set(x, y) : set(-x, -y);
    }
    default:
      // A block no dialog wrote: the copy stays where it was made.
      return set(0.0f, 0.0f);
  }
}

void Transform(void* raw, const SeriesRun& run, int32_t k, const RealRect& bounds,
               RealMatrix* matrix) {
  ShiftState* s = static_cast<ShiftState*>(raw);
  Real tx, ty;
  // Assigns tx and ty only when Move gave a move, so a false result repeats the stored move, (0,
  // 0) before any.
  if (Move(s, run, k, bounds, &tx, &ty)) s->tx = tx, s->ty = ty;
  // The matrix holds only a translation.
  sMath->MatrixSetTranslate(matrix, s->tx, s->ty);
}

// Callback table for the series core; the two nullptr slots are left empty for this filter.
const SeriesFilter kSeries = {
    " Tiershift", kTiershiftLists, CentresNeeded, nullptr, Reset, nullptr, Advance, Transform,
};

// Tells the shared fill/stroke code where this block keeps each of its settings.
constexpr FillStrokeOffsets kFillStrokeAt = {
    AT(fillOn),   AT(fillMode),   AT(fillValues), AT(strokeOn), AT(strokeMode),
    AT(strokeValues), AT(weightOn), AT(weightMode), AT(weight)};

HostError TiershiftWork(void* raw, const ArtSelection& selection) {
  const TiershiftParameters* block = static_cast<const TiershiftParameters*>(raw);
  // Zeroed once per run, so tx and ty start at (0, 0).
  ShiftState state = {};
  state.block = block;
  // Loaded only here, so " Bounce Back" reversals last until the next run.
  state.wx = block->shiftX;
  state.wy = block->shiftY;
  SeriesSettings settings = {block->copyCount, block->copiesPerLayer, block->useOriginal,
                             block->layerOption, block->finalRun,
                             ReadFillStrokeOptions(block, kFillStrokeAt)};
  return RunSeries(settings, selection, kSeries, &state);
}

// ---- Defaults ----------------------------------------------------------

void WriteDefaults(void* raw) {
  TiershiftParameters* b = static_cast<TiershiftParameters*>(raw);
  *b = TiershiftParameters{};
  b->previewOn = 1;
  // Each edit field and its slider start equal.
  b->copyCount = b->copyCountSlider = 7;
  b->shiftX = b->shiftXSlider = 10.0f;
  b->shiftY = b->shiftYSlider = 10.0f;
  b->copiesPerLayer = b->copiesPerLayerSlider = 1;
  b->useOriginal = 1;
  for (int32_t i = 0; i < 8; ++i) b->fillValues[i] = b->strokeValues[i] = 1.0f;
  b->strokeValues[kGreyValue] = 100.0f;
  b->weight = 0.0f;
  b->layerOption = kAllPathsPerLayer;
  b->fillMode = b->strokeMode = b->weightMode = 1;
}

// ---- Dialogs -----------------------------------------------------------

constexpr BlockLayout kRunState = NoRunState()
                                      .FinalRun(AT(finalRun))
                                      .PreviewOn(AT(previewOn))
                                      .PreviewCurrent(AT(previewCurrent))
                                      .PluginRefAt(AT(pluginRef));

// The fill dialog shares the main run-state fields but stores its own place in fillDialogBounds.
constexpr FillStrokeDialogSetup kFillSetup =
    MakeFillStrokeSetup(kTiershiftFillStroke, kFillStrokeAt,
                        kRunState.Bounds(AT(fillDialogBounds), AT(fillBoundsSaved)), RunFilterWork);
constexpr FillStrokeFieldTable kFillFields = FillStrokeFieldSpecs(kFillSetup);
constexpr DialogSpec kFillDialog = FillStrokeDialogSpec(kFillSetup, kFillFields);

// Each edit field is paired with its slider both ways, and the pair shares one range.
const FieldSpec kFields[] = {
    IntField(kTiershiftCopiesItem, AT(copyCount), 1, 200).PairedWith(kTiershiftCopiesSlider),
    IntSlider(kTiershiftCopiesSlider, AT(copyCountSlider), 1, 200).PairedWith(kTiershiftCopiesItem),
    RealField(kTiershiftShiftXItem, AT(shiftX), -200, 200).PairedWith(kTiershiftShiftXSlider),
    RealSlider(kTiershiftShiftXSlider, AT(shiftXSlider), -200, 200).PairedWith(kTiershiftShiftXItem),
    RealField(kTiershiftShiftYItem, AT(shiftY), -200, 200).PairedWith(kTiershiftShiftYSlider),
    RealSlider(kTiershiftShiftYSlider, AT(shiftYSlider), -200, 200).PairedWith(kTiershiftShiftYItem),
    IntField(kTiershiftLayersItem, AT(copiesPerLayer), 1, 30).PairedWith(kTiershiftLayersSlider),
    IntSlider(kTiershiftLayersSlider, AT(copiesPerLayerSlider), 1, 30).PairedWith(kTiershiftLayersItem),
    CheckBox(kTiershiftUseOriginalItem, AT(useOriginal)),
    PopupList(kTiershiftPatternList, AT(shiftOption), kPatternEntries),
    PopupList(kTiershiftVariantList, AT(shiftVariant), kVariantEntries),
    PopupList(kTiershiftLayerList, AT(layerOption), kLayerOptionEntries),
};

const ButtonSpec kButtons[] = {
    RepreviewButton(kTierRandomItem),
    FillStrokeButton(kTierFillStrokeItem, &kFillDialog),
};

// "Copies" is notified as the dialog opens, which draws the first preview.
const int32_t kNotifyOnOpen[] = {kTiershiftCopiesItem};

constexpr DialogSpec kDialog =
    Dialog("Tiershift Moves", kTiershiftDialog, kStoreOnChange)
        .Fields(kFields)
        .Buttons(kButtons)
        .Layout(kRunState.Bounds(AT(mainDialogBounds), AT(mainBoundsSaved)))
        .Preview(kTierPreviewItem, RunFilterWork)
        .Focus(kTiershiftCopiesItem)
        .NotifyOnOpen(kNotifyOnOpen)
        .RemembersPlace();

// Art types the filter accepts in the selection.
const int16_t kTypes[] = {kCompoundPathArt, kPathArt, kPathLikeArt};

const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
           Selection(kTypes, kNeedsSelectionFirst, kMembersThroughParent), TiershiftWork);

}  // namespace

// The block size given here must match TiershiftParameters, whose layout the header's
// static_asserts pin down.
const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Tiershift Moves Filter",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kShapesRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(TiershiftParameters),
    &kFilter,
};
