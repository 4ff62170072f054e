#include "plugins/wedgecut/wedgecut.h"

#include <stddef.h>

#include "framework/filter.h"
#include "plugins/wedgecut/wedge.h"

namespace {

// ---- One run -----------------------------------------------------------

// A slice set's values as a run uses them.
struct SliceRun {
  Real approach;  // fraction
  Real divide;    // curve parameter
  Real turn;      // radians
  Real scaleX;
  Real scaleY;
};

// What one path's wedges share.
struct PathRun {
  const WedgecutParameters* block;
  const SliceRun* sets;
  ArtRef path;
  int32_t index;   // j: the path's place in the selection list
  int32_t count;   // its anchor points
  RealPoint middle;  // the centre of its bounds
  PathStyle style;   // what every wedge starts with
};

// A slice set's state along one path.
struct SliceState {
  RealPoint centre;
  RealPoint variant;
  int32_t kept;  // wedges kept so far
};

Real Draw() { return sRandom->RandomUnit(); }

bool Even(int32_t n) { return n % 2 == 0; }

RealPoint Centre(const WedgecutParameters* b, int32_t s, const RealRect& bounds,
                 const RealPoint& middle, const DocumentBounds& page, int32_t j) {
  switch (b->centreOption[s]) {
    case kCentreUser: return RealPoint{b->centreX[s], b->centreY[s]};
    case kCentreDocument: return RealPoint{page.width / 2, page.height / 2};
    case kCentreDocumentTop: return RealPoint{middle.h, page.height};
    case kCentreRandomPath: {
      const Real r1 = Draw();
      const Real r2 = Draw();
      return RealPoint{bounds.left + r1 * (bounds.right - bounds.left),
                       bounds.bottom + r2 * (bounds.top - bounds.bottom)};
    }
    case kCentreAlternateTop: return RealPoint{middle.h, Even(j) ? page.height : 0.0f};
    default: return middle;
  }
}

RealPoint Shift(const WedgecutParameters* b, int32_t s, int32_t kept, int32_t j) {
  const Real sx = b->shiftX[s], sy = b->shiftY[s];
  switch (b->shiftOption[s]) {
    case kShiftAlternate: return Even(kept) ? RealPoint{sx, sy} : RealPoint{0, 0};
    case kShiftRandomHorizontal: return RealPoint{Draw() * sx, sy};
    case kShiftRandomVertical: return RealPoint{sx, Draw() * sy};
    case kShiftRandom: {
      const Real r1 = Draw();
      return RealPoint{r1 * sx, Draw() * sy};
    }
    case kShiftAccumulate: return RealPoint{kept * sx, kept * sy};
    case kShiftAlternateNegative: return Even(kept) ? RealPoint{sx, sy} : RealPoint{-sx, -sy};
    case kShiftAlternateNegativeRandom: {
      const Real r1 = Draw();
      const Real r2 = Draw();
      return Even(j) ? RealPoint{r1 * sx, r2 * sy} : RealPoint{-r1 * sx, -r2 * sy};
    }
    default: return RealPoint{sx, sy};
  }
}

// The anchor a wedge from anchor i reaches.
int32_t SecondAnchor(int32_t option, int32_t i, int32_t count) {
  int32_t e;
  switch (option) {
    case kPointTwo: e = i == count - 2 ? 0 : i == count - 1 ? 1 : i + 2; break;
    case kPointThree:
    case kPointFour: e = i + 3; break;
    case kPointFive: e = i + 5; break;
    case kPointRandom: e = i + static_cast<int32_t>(Draw() * count); break;
    case kPointEitherWay: e = Draw() <= 0.5f ? i + 1 : i - 1; break;
    case kPointAlternateThree: e = Even(i) ? i + 3 : i + 1; break;
    case kPointAlternateTwo: e = Even(i) ? i + 2 : i + 1; break;
    case kPointAlternateRandom: e = Even(i) ? i + 1 : i + static_cast<int32_t>(Draw() * count); break;
    case kPointThreeVille: e = i % 3 == 0 ? i + 3 : i + 1; break;
    default: e = i == count - 1 ? 0 : i + 1; break;
  }
  return WrapAnchor(e, count);
}

void Variant(const WedgecutParameters* b, int32_t s, int32_t j, SliceState* state) {
  const Real ux = b->variantX[s], uy = b->variantY[s];
  RealPoint& v = state->variant;
  switch (b->variantOption[s]) {
    case kVariantAlternate: v = Even(state->kept) ? RealPoint{ux, uy} : RealPoint{0, 0}; break;
    case kVariantAccumulate: v = RealPoint{v.h + ux, v.v + uy}; break;
    case kVariantAlternateByPath:
      v = Even(state->kept + j) ? RealPoint{ux, uy} : RealPoint{0, 0};
      break;
    case kVariantRandom: {
      const Real r1 = Draw();
      v = RealPoint{r1 * ux, Draw() * uy};
      break;
    }
    case kVariantRandomIncrease: {
      v.h = Draw() <= 0.5f ? ux : 3 * ux;
      v.v = Draw() > 0.5f ? 3 * uy : uy;
      break;
    }
    default: v = RealPoint{ux, uy}; break;
  }
}

// The apex of set s's wedge over the stretch from anchor i.
RealPoint Apex(const PathRun& run, int32_t s, int32_t i, const SliceState& state,
               const WedgeStretch& stretch, const RealPoint& m) {
  const Real a = run.sets[s].approach;
  const int32_t k = state.kept;
  RealPoint base{state.centre.h + state.variant.h, state.centre.v + state.variant.v};
  Real t = a;
  switch (run.block->sliceOption[s]) {
    case kSliceHorizontal: base.v = stretch.b.p.v; break;
    case kSliceVertical: base.h = stretch.b.p.h; break;
    case kSliceAlternateDirections: t = Even(k) ? a : -a; break;
    case kSliceAlternateHalved: t = Even(k) ? a : a / 2; break;
    case kSliceRandomApproach: t = Draw() * a; break;
    case kSliceRandomDirections: t = Draw() <= 0.5f ? -a : a; break;
    case kSliceDecrease: t = a - 0.01f * i; break;
    case kSliceDecreasePulsed: t = a - 0.01f * (i % 20); break;
    case kSliceAlternateBySlice: t = Even(k + s) ? a : -a; break;
    case kSliceAlternateBySliceAndPath: t = Even(k + s + run.index) ? a : -a; break;
    case kSliceAddRandom: {
      const Real r1 = Draw();
      const Real r2 = Draw();
      t = r1 <= 0.5f ? a + r2 : a - r2;
      break;
    }
    case kSliceOtherSide: t = run.middle.h < m.h ? -a : a; break;
    default: break;
  }
  return WedgeApex(base, m, t);
}

// A random fill colour for the wedge, of the colour kind it has; kinds
// other than grey, four- and three-colour keep the path's fill.
HostError RandomFill(ArtRef wedge, PathStyle* style) {
  HostError error = sStyle->GetPathStyle(wedge, style);
  if (error != kNoError) return error;
  Colour& fill = style->fill;
  if (fill.kind == kFourColour) {
    fill.data.four.cyan = Draw();
    fill.data.four.magenta = Draw();
    fill.data.four.yellow = Draw();
  } else if (fill.kind == kThreeColour) {
    fill.data.three.red = Draw();
    fill.data.three.green = Draw();
    fill.data.three.blue = Draw();
  } else if (fill.kind == kGreyColour) {
    fill.data.grey = Draw();
  }
  return sStyle->SetPathStyle(wedge, style);
}

// Scales and then turns the wedge about the centre of its own bounds.
HostError TurnAndScale(ArtRef wedge, const SliceRun& set) {
  if (set.turn == 0.0f && set.scaleX == 1.0f && set.scaleY == 1.0f) return kNoError;
  RealRect bounds;
  RealPoint w;
  HostError error = ArtCentre(wedge, &bounds, &w);
  if (error != kNoError) return error;
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -w.h, -w.v);
  sMath->MatrixConcatScale(&m, set.scaleX, set.scaleY);
  sMath->MatrixConcatRotate(&m, set.turn);
  sMath->MatrixConcatTranslate(&m, w.h, w.v);
  return sTransform->TransformArt(wedge, &m, 1.0f, kTransformObjects | kTransformFillPatterns |
                                                        kTransformFillGradients |
                                                        kTransformStrokePatterns);
}

// One wedge of set s over the stretch from anchor i.
HostError CutWedge(PathRun* run, int32_t s, int32_t i, SliceState* state) {
  const WedgecutParameters* b = run->block;
  const SliceRun& set = run->sets[s];
  const RealPoint shift = Shift(b, s, state->kept, run->index);

  ArtRef wedge = nullptr;
  HostError error = sArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &wedge);
  if (error != kNoError) return error;
  error = sStyle->SetPathStyle(wedge, &run->style);
  if (error != kNoError) return error;

  const int32_t e = SecondAnchor(b->pointOption, i, run->count);
  WedgeStretch stretch;
  error = WedgeEdge(run->path, wedge, i, e, shift, &stretch);
  if (error != kNoError) return error;
  const Real length = StretchLength(stretch);
  const RealPoint divide = DividePoint(stretch, set.divide);
  Variant(b, s, run->index, state);
  error = WedgeTip(wedge, Apex(*run, s, i, *state, stretch, divide), shift);
  if (error != kNoError) return error;
  error = sPath->SetSegmentCount(wedge, 3);
  if (error != kNoError) return error;
  error = sPath->SetPathClosed(wedge, 1);
  if (error != kNoError) return error;

  if (b->randomFill) {
    // The style last written goes on to the next wedge, as a start.
    error = RandomFill(wedge, &run->style);
    if (error != kNoError) return error;
  }
  error = TurnAndScale(wedge, set);
  if (error != kNoError) return error;
  if (!b->finalRun) {
    error = sArt->SetArtAttributes(wedge, kArtSelected, 0);
    if (error != kNoError) return error;
  }
  // Wedges along stretches shorter than the threshold are dropped and do
  // not count.
  if (sMath->RealDivide(b->threshold, 10.0f) <= length) {
    ++state->kept;
    return kNoError;
  }
  return sArt->DisposeArt(wedge);
}

HostError CutPath(PathRun* run, const DocumentBounds& page) {
  const WedgecutParameters* b = run->block;
  HostError error = sStyle->GetPathStyle(run->path, &run->style);
  if (error != kNoError) return error;
  RealRect bounds;
  error = ArtCentre(run->path, &bounds, &run->middle);
  if (error != kNoError) return error;
  SliceState states[kSliceSets];
  for (int32_t s = 0; s < kSliceSets; ++s) {
    states[s].kept = 0;
    states[s].variant = RealPoint{0, 0};
    states[s].centre = Centre(b, s, bounds, run->middle, page, run->index);
  }
  int16_t count = 0;
  error = sPath->GetSegmentCount(run->path, &count);
  if (error != kNoError) return error;
  run->count = count;
  // Counted in 32 bits: a 16-bit index stepping by the flow past 32767 would
  // turn negative and never reach the count.
  const int32_t flow = b->pointFlow > 0 ? b->pointFlow : 1;
  for (int32_t i = 0; i < run->count; i += flow) {
    for (int32_t s = 0; s < kSliceSets; ++s) {
      if (run->sets[s].approach == 0.0f) continue;
      error = CutWedge(run, s, i, &states[s]);
      if (error != kNoError) return error;
    }
  }
  if (b->deleteOriginal) return sArt->DisposeArt(run->path);
  if (!b->finalRun) return sArt->SetArtAttributes(run->path, kArtSelected, kArtSelected);
  return kNoError;
}

// The work of both the preview (finalRun 0) and Go (finalRun 1).
HostError WedgecutRun(void* raw, const ArtSelection& selection) {
  const WedgecutParameters* b = static_cast<const WedgecutParameters*>(raw);
  SliceRun sets[kSliceSets];
  for (int32_t s = 0; s < kSliceSets; ++s) {
    sets[s].approach = sMath->RealDivide(b->approach[s], 100.0f);
    sets[s].divide = sMath->RealDivide(b->dividePoint[s], 100.0f);
    sets[s].turn = sMath->DegreesToRadians(b->pathAngle[s]);
    sets[s].scaleX = sMath->RealDivide(b->wedgeScaleX[s], 100.0f);
    sets[s].scaleY = sMath->RealDivide(b->wedgeScaleY[s], 100.0f);
  }
  DocumentBounds page;
  HostError error = sDocument->GetDocumentBounds(&page);
  if (error != kNoError) return error;
  for (int32_t j = selection.count - 1; j >= 0; --j) {
    if (selection.arts[j] == nullptr) continue;
    PathRun run;
    run.block = b;
    run.sets = sets;
    run.path = selection.arts[j];
    run.index = j;
    run.count = 0;
    error = CutPath(&run, page);
    if (error != kNoError) return error;
  }
  return kNoError;
}

// ---- Defaults ----------------------------------------------------------

// The page size a new block's centres start from, read just before the
// block is made.
DocumentBounds gNewBlockPage;

HostError ReadNewBlockPage() { return sDocument->GetDocumentBounds(&gNewBlockPage); }

// Fields 1 to 82 and previewCurrent; the centres on the middle of the page.
void WriteValueDefaults(WedgecutParameters* b, const DocumentBounds& page) {
  b->previewOn = 1;
  b->shownSlice = 0;
  for (int32_t s = 0; s < kSliceSets; ++s) {
    b->approach[s] = s == 0 ? 50.0f : 0.0f;
    b->dividePoint[s] = 50.0f;
    b->sliceOption[s] = kSliceDefault;
    b->centreOption[s] = kCentrePath;
    b->centreX[s] = page.width / 2;
    b->centreY[s] = page.height / 2;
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
    {kCentreXItem, kCentreXSlider, AT(centreX), -2000, 2000, -2000, 2000},
    {kCentreYItem, kCentreYSlider, AT(centreY), -2000, 2000, -2000, 2000},
    {kVariantXItem, kVariantXSlider, AT(variantX), -50, 50, -100, 100},
    {kVariantYItem, kVariantYSlider, AT(variantY), -100, 100, -100, 100},
    {kShiftXItem, kShiftXSlider, AT(shiftX), -100, 100, -100, 100},
    {kShiftYItem, kShiftYSlider, AT(shiftY), -100, 100, -100, 100},
    {kPathAngleItem, kPathAngleSlider, AT(pathAngle), 0, 360, 0, 360},
    {kScaleXItem, kScaleXSlider, AT(wedgeScaleX), -200, 200, -200, 200},
    {kScaleYItem, kScaleYSlider, AT(wedgeScaleY), -200, 200, -200, 200},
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
