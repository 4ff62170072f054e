#include "plugins/tintshake-1/tintshake1.h"

#include <stddef.h>

#include "framework/filter.h"

namespace {

// ---- Colours -----------------------------------------------------------

const Real kThreeColourScale = 2.55f;

Real Draw() { return sRandom->RandomUnit(); }

// The components of a grey, four-colour or three-colour colour in channel
// order; 0 for the kinds no channel changes.
int32_t ComponentsOf(Colour* colour, Real** x) {
  switch (colour->kind) {
    case kFourColour:
      x[0] = &colour->data.four.cyan;
      x[1] = &colour->data.four.magenta;
      x[2] = &colour->data.four.yellow;
      x[3] = &colour->data.four.black;
      return 4;
    case kThreeColour:
      x[0] = &colour->data.three.red;
      x[1] = &colour->data.three.green;
      x[2] = &colour->data.three.blue;
      return 3;
    case kGreyColour:
      x[0] = &colour->data.grey;
      return 1;
    default:
      return 0;
  }
}

// "Total Random": each active component a fresh draw (three-colour ones up
// to 2.55) plus the run's added amount. The model switches do not count.
void SetAtRandom(Colour* colour, const int32_t* active, Real add) {
  Real* x[kTintshake1Channels];
  const int32_t n = ComponentsOf(colour, x);
  const bool three = colour->kind == kThreeColour;
  for (int32_t k = 0; k < n; ++k) {
    if (active[k]) *x[k] = (three ? kThreeColourScale * Draw() : Draw()) + add;
  }
}

// The shift of each channel for one paint: one sign (down when the first
// draw is at least 0.5) and one share (the second draw) of every amount,
// plus the run's added amount.
void DrawShifts(const Real* amount, Real add, Real* d) {
  const Real sign = Draw() >= 0.5f ? -1.0f : 1.0f;
  const Real share = Draw();
  for (int32_t k = 0; k < kTintshake1Channels; ++k) d[k] = sign * share * amount[k] + add;
}

bool ModelUsed(const Tintshake1Parameters* b, int32_t kind) {
  switch (kind) {
    case kFourColour: return b->useCmyk != 0;
    case kThreeColour: return b->useRgb != 0;
    case kGreyColour: return b->useGrey != 0;
    default: return false;
  }
}

// The values of one run, all fractions.
struct RunValues {
  Real fill[kTintshake1Channels];
  Real line[kTintshake1Channels];
  Real low[kTintshake1Channels];
  Real high[kTintshake1Channels];
  Real add;
};

// Shifts each active component whose current value lies in its channel's
// range, on a colour of a model in use.
void ShiftColour(const Tintshake1Parameters* b, const RunValues& v, const Real* d,
                 const int32_t* active, Colour* colour) {
  if (!ModelUsed(b, colour->kind)) return;
  Real* x[kTintshake1Channels];
  const int32_t n = ComponentsOf(colour, x);
  for (int32_t k = 0; k < n; ++k) {
    if (active[k] && v.low[k] <= *x[k] && *x[k] <= v.high[k]) *x[k] = *x[k] + d[k];
  }
}

void ShakeStyle(const Tintshake1Parameters* b, const RunValues& v, PathStyle* style) {
  if (b->totalRandom) {
    if (b->fillOnly) SetAtRandom(&style->fill, b->fillActive, v.add);
    if (b->strokeOnly) SetAtRandom(&style->stroke, b->lineActive, v.add);
    return;
  }
  Real d[kTintshake1Channels];
  DrawShifts(v.fill, v.add, d);
  if (b->fillOnly) ShiftColour(b, v, d, b->fillActive, &style->fill);
  if (b->strokeOnly) {
    DrawShifts(v.line, v.add, d);
    ShiftColour(b, v, d, b->lineActive, &style->stroke);
  }
}

// ---- The work ----------------------------------------------------------

// The work of both the preview (finalRun 0) and Go (finalRun 1).
HostError Tintshake1Run(void* raw, const ArtSelection& selection) {
  const Tintshake1Parameters* b = static_cast<const Tintshake1Parameters*>(raw);
  RunValues v;
  for (int32_t k = 0; k < kTintshake1Channels; ++k) {
    v.fill[k] = sMath->RealDivide(b->fillAmount[k], 100.0f);
    v.line[k] = sMath->RealDivide(b->lineAmount[k], 100.0f);
    v.low[k] = sMath->RealDivide(b->range[k].low, 100.0f);
    v.high[k] = sMath->RealDivide(b->range[k].high, 100.0f);
  }
  // One amount for every changed component of the run.
  v.add = b->averageAdd ? Draw() : 0.0f;
  for (int32_t i = selection.count - 1; i >= 0; --i) {
    if (selection.arts[i] == nullptr) continue;
    PathStyle style;
    if (sStyle->GetPathStyle(selection.arts[i], &style) != kNoError) continue;
    ShakeStyle(b, v, &style);
    sStyle->SetPathStyle(selection.arts[i], &style);  // a style the host refuses stays as it was
  }
  return kNoError;
}

// ---- Defaults ----------------------------------------------------------

void WriteDefaults(void* raw) {
  Tintshake1Parameters* b = static_cast<Tintshake1Parameters*>(raw);
  for (int32_t k = 0; k < kTintshake1Channels; ++k) {
    b->fillAmount[k] = 10.0f;
    b->lineAmount[k] = 10.0f;
    b->range[k] = ChannelRange{0.0f, 100.0f};
    b->fillActive[k] = 1;
    b->lineActive[k] = 1;
  }
  for (Real& value : b->sliderValue) value = 10.0f;
  b->useCmyk = 1;
  b->useRgb = 1;
  b->useGrey = 1;
  b->previewOn = 1;
  b->totalRandom = 0;
  b->averageAdd = 0;
  b->fillOnly = 1;
  b->strokeOnly = 1;
  b->finalRun = 0;
  b->previewCurrent = 0;
}

// ---- Dialog ------------------------------------------------------------

#define AT(field) static_cast<int32_t>(offsetof(Tintshake1Parameters, field))

// Every item stores the dialog and previews as the user changes it, while
// the preview is on.
constexpr FieldSpec Amount(int32_t item, int32_t at, int32_t slider) {
  return RealField(item, at, 0, 100).PairedWith(slider).DrivesPreview();
}
// The sliders keep values of their own, with 5 decimals like their fields.
constexpr FieldSpec AmountSlider(int32_t item, int32_t at, int32_t field) {
  return RealField(item, at, 0, 100).PairedWith(field).Steps(kUnitSmallStep).DrivesPreview();
}
constexpr FieldSpec Range(int32_t item, int32_t at) {
  return RealField(item, at, 0, 100).DrivesPreview();
}
constexpr FieldSpec Box(int32_t item, int32_t at) { return CheckBox(item, at).DrivesPreview(); }

constexpr int32_t kLow = static_cast<int32_t>(offsetof(ChannelRange, low));
constexpr int32_t kHigh = static_cast<int32_t>(offsetof(ChannelRange, high));
constexpr int32_t kRangeSize = static_cast<int32_t>(sizeof(ChannelRange));

#define CHANNEL(k)                                                                             \
  Box(kTs1FillActiveItem + k, AT(fillActive) + 4 * k),                                         \
      Amount(kTs1FillAmountItem + k, AT(fillAmount) + 4 * k, kTs1FillSliderItem + k),          \
      AmountSlider(kTs1FillSliderItem + k, AT(sliderValue) + 4 * k, kTs1FillAmountItem + k),   \
      Box(kTs1LineActiveItem + k, AT(lineActive) + 4 * k),                                     \
      Amount(kTs1LineAmountItem + k, AT(lineAmount) + 4 * k, kTs1LineSliderItem + k),          \
      AmountSlider(kTs1LineSliderItem + k, AT(sliderValue) + 4 * (4 + k),                      \
                   kTs1LineAmountItem + k),                                                    \
      Range(kTs1RangeLowItem + k, AT(range) + kRangeSize * k + kLow),                          \
      Range(kTs1RangeHighItem + k, AT(range) + kRangeSize * k + kHigh)

const FieldSpec kFields[] = {
    CHANNEL(0), CHANNEL(1), CHANNEL(2), CHANNEL(3),
    Box(kTs1CmykItem, AT(useCmyk)),
    Box(kTs1RgbItem, AT(useRgb)),
    Box(kTs1GreyItem, AT(useGrey)),
    Box(kTs1TotalRandomItem, AT(totalRandom)),
    Box(kTs1AverageAddItem, AT(averageAdd)),
    Box(kTs1FillOnlyItem, AT(fillOnly)),
    Box(kTs1StrokeOnlyItem, AT(strokeOnly)),
    Box(kTs1PreviewItem, AT(previewOn)),
};

#undef CHANNEL

// "&Random" stores and previews again, with fresh draws.
const ButtonSpec kButtons[] = {
    RepreviewButton(kTs1RandomItem),
};

// Sent to the first fill amount as the dialog opens, so that the preview is
// drawn at once when it is on. The dialog's place is not remembered.
const int32_t kNotifyOnOpen[] = {kTs1FillAmountItem};

constexpr DialogSpec kDialog =
    Dialog("Corvane Tintshake Plugin", kTintshake1Dialog, kStoreOnOk)
        .Fields(kFields)
        .Buttons(kButtons)
        .Layout(NoRunState()
                    .FinalRun(AT(finalRun))
                    .PreviewOn(AT(previewOn))
                    .PreviewCurrent(AT(previewCurrent)))
        .Preview(kTs1PreviewItem, RunFilterWork)
        .Focus(kTs1FillAmountItem)
        .NotifyOnOpen(kNotifyOnOpen);

const int16_t kTypes[] = {kPathArt, kPathLikeArt};

const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
           Selection(kTypes, kNeedsSelectionFirst, kSegmentCountsReadable), Tintshake1Run);

}  // namespace

const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Tintshake Filter",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kTransformRow | kShapesRow | kLayerRow | kTagRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(Tintshake1Parameters),
    &kFilter,
};
