#include "plugins/tintshake/tintshake.h"

#include <stddef.h>

#include "framework/filter.h"

namespace {

#define AT(field) static_cast<int32_t>(offsetof(TintshakeParameters, field))

// ---- Channels and modes ------------------------------------------------

struct Channel {
  const char* listText;
  int32_t stroke;         // 0: works on fills with fillValue, 1: strokes with strokeValue
  int32_t colourKind;     // the colour kind it changes
  int32_t firstValue;     // position of its first component in the value arrays
  int32_t pairs;          // edit/slider pairs in use, one per component
  Real range;             // fields accept -range to range
  const char* labels[kTintshakePairs];
  const char* activeText;
};

constexpr Channel kChannels[kTintshakeChannels] = {
    {" CMYK - Fill", 0, kFourColour, kCyan, 4, 100.0f,
     {"Cyan", "Magenta", "Yellow", "Black"}, "Active Fill (CMYK)"},
    {" RGB - Fill", 0, kThreeColour, kRed, 3, 255.0f,
     {"Red", "Green", "Blue", ""}, "Active Fill (RGB)"},
    {" Greyscale - Fill", 0, kGreyColour, kGrey, 1, 100.0f,
     {"Greyscale", "", "", ""}, "Active Fill (Greyscale)"},
    {" CMYK - Stroke", 1, kFourColour, kCyan, 4, 100.0f,
     {"Cyan", "Magenta", "Yellow", "Black"}, "Active Stroke (CMYK)"},
    {" RGB - Stroke", 1, kThreeColour, kRed, 3, 255.0f,
     {"Red", "Green", "Blue", ""}, "Active Stroke (RGB)"},
    {" Greyscale - Stroke", 1, kGreyColour, kGrey, 1, 100.0f,
     {"Greyscale", "", "", ""}, "Active Stroke (Greyscale)"},
};

constexpr const char* kChannelTexts[kTintshakeChannels] = {
    kChannels[0].listText, kChannels[1].listText, kChannels[2].listText,
    kChannels[3].listText, kChannels[4].listText, kChannels[5].listText,
};

constexpr const char* kModeTexts[kTintshakeModes] = {
    " Use Entered Randomised + Current",
    " Use Random < Entered",
    " Use Entered Randomised + Current (Black As Entered)",
    " Use Entered Randomised + Current (Black Randomised < Entered)",
    " Add Average Randomised",
    " Add Average Randomised (Black Randomised < Entered",
    " Use Entered (Same)Randomised + Current",
    " Percentage Of Current Randomised + Current",
    " Percentage Of Current Randomised",
    " Percentage Of Current",
    " Add To Current",
    " Totally Random",
    " Totally Random (Use Black As Entered)",
};

// The channel of a colour of that kind on a fill (stroke 0) or a stroke, or
// -1 for the kinds no channel changes.
int32_t ChannelFor(int32_t stroke, int32_t colourKind) {
  for (int32_t c = 0; c < kTintshakeChannels; ++c) {
    if (kChannels[c].stroke == stroke && kChannels[c].colourKind == colourKind) return c;
  }
  return -1;
}

// ---- Colour modes ------------------------------------------------------

Real Draw() { return sRandom->RandomUnit(); }

const Real kQuarter = 0.25f;
const Real kThird = 0.33333334f;
const Real kThreeColourScale = 2.55f;

// The amount modes 4 and 5 add: a random share of the components' average.
Real AverageShare(const Real* x, int32_t n) {
  Real r = Draw();
  if (n == 4) return r * (x[0] + x[1] + x[2] + x[3]) * kQuarter;
  return r * (x[0] + x[1] + x[2]) * kThird;
}

// Applies a mode to the n components x (4: cyan, magenta, yellow, black; 3:
// red, green, blue; 1: grey) with the matching entered values v, already
// divided by 100. Draws happen in component order, one per use.
void ApplyMode(int32_t mode, Real* x, const Real* v, int32_t n) {
  const bool four = n == 4;
  switch (mode) {
    case 0:
      for (int32_t k = 0; k < n; ++k) x[k] = x[k] + Draw() * v[k];
      break;
    case 1:
      for (int32_t k = 0; k < n; ++k) x[k] = Draw() * v[k];
      break;
    case 2:
    case 3:
      if (!four) {
        ApplyMode(0, x, v, n);
        break;
      }
      for (int32_t k = 0; k < 3; ++k) x[k] = x[k] + Draw() * v[k];
      x[3] = mode == 2 ? v[3] : Draw() * v[3];
      break;
    case 4:
    case 5:
      if (n == 1) {
        x[0] = x[0] * (1.0f + Draw());
      } else if (mode == 5 && four) {
        Real a = AverageShare(x, n);
        for (int32_t k = 0; k < 3; ++k) x[k] = x[k] + a;
        x[3] = Draw() * v[3];
      } else {
        Real a = AverageShare(x, n);
        for (int32_t k = 0; k < n; ++k) x[k] = x[k] + a;
      }
      break;
    case 6: {
      Real d = Draw();
      for (int32_t k = 0; k < n; ++k) x[k] = x[k] + d * v[k];
      break;
    }
    case 7:
      for (int32_t k = 0; k < n; ++k) x[k] = x[k] * (1.0f + Draw() * v[k]);
      break;
    case 8:
      for (int32_t k = 0; k < n; ++k) x[k] = Draw() * x[k] * v[k];
      break;
    case 9:
      for (int32_t k = 0; k < n; ++k) x[k] = x[k] * v[k];
      break;
    case 10:
      for (int32_t k = 0; k < n; ++k) x[k] = x[k] + v[k];
      break;
    case 11:
    case 12: {
      const int32_t changed = (mode == 12 && four) ? 3 : n;
      for (int32_t k = 0; k < changed; ++k) x[k] = n == 3 ? kThreeColourScale * Draw() : Draw();
      break;
    }
    default:
      break;
  }
}

// Applies a mode to one colour; kinds other than grey, four- and
// three-colour are left alone. values holds all eight components.
void ApplyModeToColour(int32_t mode, Colour* colour, const Real* values) {
  Real x[4];
  switch (colour->kind) {
    case kFourColour: {
      auto& c = colour->data.four;
      x[0] = c.cyan, x[1] = c.magenta, x[2] = c.yellow, x[3] = c.black;
      ApplyMode(mode, x, values + kCyan, 4);
      c.cyan = x[0], c.magenta = x[1], c.yellow = x[2], c.black = x[3];
      break;
    }
    case kThreeColour: {
      auto& c = colour->data.three;
      x[0] = c.red, x[1] = c.green, x[2] = c.blue;
      ApplyMode(mode, x, values + kRed, 3);
      c.red = x[0], c.green = x[1], c.blue = x[2];
      break;
    }
    case kGreyColour:
      x[0] = colour->data.grey;
      ApplyMode(mode, x, values + kGrey, 1);
      colour->data.grey = x[0];
      break;
    default:
      break;
  }
}

// ---- The work ----------------------------------------------------------

void ShakeStyle(const TintshakeParameters* block, const Real* fill, const Real* stroke,
                PathStyle* style) {
  int32_t channel = ChannelFor(0, style->fill.kind);
  if (channel >= 0 && block->channelActive[channel])
    ApplyModeToColour(block->channelMode[channel], &style->fill, fill);
  channel = ChannelFor(1, style->stroke.kind);
  if (channel >= 0 && block->channelActive[channel])
    ApplyModeToColour(block->channelMode[channel], &style->stroke, stroke);
}

// The work of both the preview (finalRun 0) and Go (finalRun 1).
HostError TintshakeRun(void* raw, const ArtSelection& selection) {
  const TintshakeParameters* block = static_cast<const TintshakeParameters*>(raw);
  Real fill[kTintshakeComponents];
  Real stroke[kTintshakeComponents];
  for (int32_t k = 0; k < kTintshakeComponents; ++k) {
    fill[k] = sMath->RealDivide(block->fillValue[k], 100.0f);
    stroke[k] = sMath->RealDivide(block->strokeValue[k], 100.0f);
  }
  for (int32_t i = selection.count - 1; i >= 0; --i) {
    PathStyle style;
    if (sStyle->GetPathStyle(selection.arts[i], &style) != kNoError) continue;
    ShakeStyle(block, fill, stroke, &style);
    sStyle->SetPathStyle(selection.arts[i], &style);  // a style that cannot be written stays as it was
  }
  return kNoError;
}

// ---- Defaults ----------------------------------------------------------

// What "R&eset" writes: every channel's values, not the preview box.
void WriteValueDefaults(TintshakeParameters* block) {
  block->channel = 0;
  for (int32_t c = 0; c < kTintshakeChannels; ++c) {
    block->channelMode[c] = 0;
    block->channelActive[c] = 1;
  }
  for (int32_t k = 0; k < kTintshakeComponents; ++k) {
    block->fillValue[k] = 10.0f;
    block->strokeValue[k] = 0.0f;
  }
}

void WriteDefaults(void* raw) {
  TintshakeParameters* block = static_cast<TintshakeParameters*>(raw);
  WriteValueDefaults(block);
  block->previewOn = 1;
  block->finalRun = 0;
  block->previewCurrent = 0;
  block->dialogBounds = IntRect{0, 0, 0, 0};
  block->dialogBoundsValid = 0;
}

// ---- Dialog: one page per channel ---------------------------------------

// A channel's page: its mode and active flag, one edit/slider pair per
// component it uses (the others disabled, keeping what they showed), the
// pairs' labels and the active box's text.
struct ChannelPage {
  FieldSpec fields[2 + 2 * kTintshakePairs];
  int32_t fieldCount;
  ItemText texts[kTintshakePairs + 1];
  int32_t disabled[2 * kTintshakePairs];
  int32_t disabledCount;
};

constexpr ChannelPage MakeChannelPage(int32_t channel) {
  const Channel& c = kChannels[channel];
  const int32_t values = (c.stroke ? AT(strokeValue) : AT(fillValue)) + 4 * c.firstValue;
  ChannelPage page = {};
  int32_t n = 0;
  page.fields[n++] = PopupList(kModeListItem, AT(channelMode) + 4 * channel, kModeTexts);
  page.fields[n++] = CheckBox(kActiveItem, AT(channelActive) + 4 * channel);
  for (int32_t pair = 0; pair < c.pairs; ++pair) {
    const int32_t edit = PairEditItem(pair), slider = PairSliderItem(pair);
    page.fields[n++] = RealField(edit, values + 4 * pair, -c.range, c.range).PairedWith(slider);
    page.fields[n++] = RealSlider(slider, values + 4 * pair, -c.range, c.range)
                           .PairedWith(edit).NotStored().Steps(kUnitLargeStep);
  }
  page.fieldCount = n;
  for (int32_t pair = 0; pair < kTintshakePairs; ++pair) {
    page.texts[pair] = ItemText{kFirstLabelItem + pair, c.labels[pair]};
  }
  page.texts[kTintshakePairs] = ItemText{kActiveItem, c.activeText};
  int32_t d = 0;
  for (int32_t pair = c.pairs; pair < kTintshakePairs; ++pair) {
    page.disabled[d++] = PairEditItem(pair);
    page.disabled[d++] = PairSliderItem(pair);
  }
  page.disabledCount = d;
  return page;
}

constexpr ChannelPage kChannelPages[kTintshakeChannels] = {
    MakeChannelPage(kChannelCmykFill),   MakeChannelPage(kChannelRgbFill),
    MakeChannelPage(kChannelGreyFill),   MakeChannelPage(kChannelCmykStroke),
    MakeChannelPage(kChannelRgbStroke),  MakeChannelPage(kChannelGreyStroke),
};

constexpr PageSpec PageFor(const ChannelPage& p) {
  return {p.fields, p.fieldCount, p.texts, kTintshakePairs + 1, p.disabled, p.disabledCount};
}

constexpr PageSpec kPages[kTintshakeChannels] = {
    PageFor(kChannelPages[0]), PageFor(kChannelPages[1]), PageFor(kChannelPages[2]),
    PageFor(kChannelPages[3]), PageFor(kChannelPages[4]), PageFor(kChannelPages[5]),
};

// The channel list chooses the page; `channel` keeps the shown one.
constexpr PageSetSpec kChannelList = PageSet(kChannelListItem, AT(channel), kChannelTexts, kPages);

// Defaults for every channel; the channel list keeps its choice, so the
// shown channel stays and shows its defaults, which the renotified first
// field stores and previews.
void ResetValues(DialogRef, void* block) {
  WriteValueDefaults(static_cast<TintshakeParameters*>(block));
}
const int32_t kResetRenotify[] = {kChannelListItem, kFirstEditItem};

const ButtonSpec kButtons[] = {
    RepreviewButton(kRandomiseItem),
    ActionButton(kResetItem, ResetValues, kResetRenotify),
};

// The first field stores the shown values as the dialog opens and, with the
// preview on, draws it.
const int32_t kNotifyOnOpen[] = {kFirstEditItem};

constexpr DialogSpec kDialog =
    Dialog("Corvane Tintshake Plugin", kTintshakeDialog, kStoreOnChange)
        .Pages(&kChannelList)
        .Buttons(kButtons)
        .Layout(NoRunState()
                    .FinalRun(AT(finalRun))
                    .PreviewOn(AT(previewOn))
                    .PreviewCurrent(AT(previewCurrent))
                    .Bounds(AT(dialogBounds), AT(dialogBoundsValid)))
        .Preview(kPreviewItem, RunFilterWork)
        .Focus(kFirstEditItem)
        .NotifyOnOpen(kNotifyOnOpen)
        .RemembersPlace();

const int16_t kTypes[] = {kPathArt, kPathLikeArt};

const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelUndoThenRestore,
           Selection(kTypes, kNeedsSelectionFirst, kSegmentCountsReadable), TintshakeRun);

}  // namespace

const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Tintshake Filter",
    kTableForm,
    nullptr,
    nullptr,
    kMenuCodesA,
    0,
    kTransformRow | kShapesRow | kLayerRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(TintshakeParameters),
    &kFilter,
};
