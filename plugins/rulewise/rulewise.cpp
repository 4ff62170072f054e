#include "plugins/rulewise/rulewise.h"

#include <stddef.h>

#include "framework/filter.h"

namespace {

#define AT(field) static_cast<int32_t>(offsetof(RulewiseParameters, field))

// ---- Defaults ------------------------------------------------------------

// The dialog's values and the fill/stroke settings: what "R&eset" writes.
void WriteValueDefaults(RulewiseParameters* block) {
  block->previewOn = 1;
  block->lineType = kRectangles;
  block->direction = kVertical;
  block->totalLines = 20;
  block->interval = 20.0f;
  block->thickness = 4.0f;
  block->length = 500.0f;
  block->startX = 200.0f;
  block->startY = 200.0f;
  block->angle = 0.0f;
  block->scaleX = 100.0f;
  block->scaleY = 100.0f;
  FillStrokeOptions& o = block->fillStroke;
  o.fillOn = 0;
  o.fillMode = kGradientOnCopies;
  o.fillCyan = o.fillMagenta = o.fillYellow = o.fillBlack = 1.0f;
  o.fillRed = o.fillGreen = o.fillBlue = o.fillGrey = 1.0f;
  o.strokeOn = 0;
  o.strokeMode = kGradientOnCopies;
  o.strokeCyan = o.strokeMagenta = o.strokeYellow = o.strokeBlack = 1.0f;
  o.strokeRed = o.strokeGreen = o.strokeBlue = o.strokeGrey = 1.0f;
  o.weightOn = 0;
  o.weightMode = kBasicLineWeight;
  o.weight = 0.0f;
}

// finalRun is written too, although every run sets it first: a new block
// then holds no undefined bytes.
void WriteDefaults(void* raw) {
  RulewiseParameters* block = static_cast<RulewiseParameters*>(raw);
  WriteValueDefaults(block);
  block->finalRun = 0;
  block->previewCurrent = 0;
  block->pluginRef = 0;
  block->mainDialogBounds = IntRect{0, 0, 0, 0};
  block->fillDialogBounds = IntRect{0, 0, 0, 0};
  block->mainBoundsSaved = 0;
  block->fillBoundsSaved = 0;
}

// ---- The elements --------------------------------------------------------

// A bar r points along the stack. Both calls pass the lower edge as the
// first (top) value: the host orders the corners, so the rectangle is the
// one between the given edges either way.
HostError MakeBar(const RulewiseParameters* b, Real r, ArtRef* art) {
  const Real t = b->thickness, L = b->length, X = b->startX, Y = b->startY;
  if (b->direction == kHorizontal) {
    return sShapes->NewRectanglePath(Y, X + r, Y + L, X + r + t, 0, art);
  }
  return sShapes->NewRectanglePath(Y + r, X, Y + r + t, X + L, 0, art);
}

PathSegment CornerAt(Real h, Real v) {
  const RealPoint p = {h, v};
  return PathSegment{p, p, p, 0};
}

// A stroked line of width t, r points along the stack. Its two points lie
// half a thickness back along the line and the path is closed, as the set's
// lines have always been drawn (a closed two-point path strokes the same
// line as an open one).
HostError MakeLine(const RulewiseParameters* b, Real r, ArtRef* art) {
  const Real t = b->thickness, L = b->length, X = b->startX, Y = b->startY;
  HostError error = sArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, art);
  if (error != kNoError) return error;
  PathStyle style;
  error = sStyle->GetPathStyle(*art, &style);
  if (error != kNoError) return error;
  style.strokePaint = 1;
  style.strokeWidth = t;
  error = sStyle->SetPathStyle(*art, &style);
  if (error != kNoError) return error;
  const Real half = t / 2.0f;
  PathSegment from, to;
  if (b->direction == kHorizontal) {
    from = CornerAt(X + r, Y - half);
    to = CornerAt(X + r, Y + L - half);
  } else {
    from = CornerAt(X - half, Y + r);
    to = CornerAt(X + L - half, Y + r);
  }
  error = sPath->SetSegments(*art, 0, 1, &from);
  if (error != kNoError) return error;
  error = sPath->SetSegments(*art, 1, 1, &to);
  if (error != kNoError) return error;
  return sPath->SetPathClosed(*art, 1);
}

// Turns by a radians and scales by (gx, gy), both about the art's own centre.
HostError TurnAndScale(ArtRef art, Real a, Real gx, Real gy) {
  RealRect bounds;
  HostError error = sArt->GetArtBounds(art, &bounds);
  if (error != kNoError) return error;
  const RealPoint c = BoundsCentre(bounds);
  RealMatrix m;
  sMath->MatrixSetTranslate(&m, -c.h, -c.v);
  if (a != 0.0f) sMath->MatrixConcatRotate(&m, a);
  sMath->MatrixConcatScale(&m, gx, gy);
  sMath->MatrixConcatTranslate(&m, c.h, c.v);
  return sTransform->TransformArt(art, &m, 1.0f, kTransformObjects);
}

// The work of both the preview (finalRun 0) and Go (finalRun 1). No
// selection: the set is drawn from nothing.
HostError RulewiseWork(void* raw, const ArtSelection&) {
  const RulewiseParameters* b = static_cast<const RulewiseParameters*>(raw);
  const bool lines = b->lineType == kLineMode || b->lineType == kLineGuides;
  const bool guides = b->lineType == kRectangleGuides || b->lineType == kLineGuides;
  const Real fx = sMath->RealDivide(b->scaleX, 100.0f);
  const Real fy = sMath->RealDivide(b->scaleY, 100.0f);
  const FillStrokeRun run = PrepareFillStroke(b->fillStroke, kRulewiseFillStroke.variant, nullptr, 0);
  const Real a = sMath->DegreesToRadians(b->angle);
  Real r = 0.0f, gx = 1.0f, gy = 1.0f;
  for (int32_t i = 0; i < b->totalLines; ++i) {
    ArtRef art = nullptr;
    HostError error = lines ? MakeLine(b, r, &art) : MakeBar(b, r, &art);
    if (error != kNoError) return error;
    r = r + b->interval;
    error = TurnAndScale(art, a, gx, gy);
    if (error != kNoError) return error;
    error = ApplyFillStroke(art, run, i, b->totalLines);
    if (error != kNoError) return error;
    if (guides) {
      error = sPath->SetPathGuide(art, 1);
      if (error != kNoError) return error;
    }
    gx = gx * fx;
    gy = gy * fy;
  }
  return kNoError;
}

// ---- Dialogs -------------------------------------------------------------

constexpr BlockLayout kMainLayout = NoRunState()
                                        .FinalRun(AT(finalRun))
                                        .PreviewOn(AT(previewOn))
                                        .PreviewCurrent(AT(previewCurrent))
                                        .PluginRefAt(AT(pluginRef))
                                        .Bounds(AT(mainDialogBounds), AT(mainBoundsSaved));

constexpr FillStrokeDialogSetup kFillSetup = MakeFillStrokeSetup(
    kRulewiseFillStroke, ContiguousFillStroke(AT(fillStroke)),
    kMainLayout.Bounds(AT(fillDialogBounds), AT(fillBoundsSaved)), RunFilterWork);
constexpr FillStrokeFieldTable kFillFields = FillStrokeFieldSpecs(kFillSetup);
constexpr DialogSpec kFillDialog = FillStrokeDialogSpec(kFillSetup, kFillFields);

const char* const kLineTypeEntries[kLineTypeCount] = {
    " Rectangles",
    " Line-Mode ",
    " Rectangle Guides",
    " Line Guides",
};

const char* const kDirectionEntries[kDirectionCount] = {
    " Vertical",
    " Horizontal",
};

// An edit field and the slider that shows the same block field.
constexpr FieldSpec RealEdit(int32_t item, int32_t slider, int32_t offset, Real lo, Real hi) {
  return RealField(item, offset, lo, hi).PairedWith(slider);
}
constexpr FieldSpec RealTrack(int32_t slider, int32_t item, int32_t offset, Real lo, Real hi) {
  return RealSlider(slider, offset, lo, hi).PairedWith(item).NotStored().Steps(kUnitLargeStep);
}

const FieldSpec kFields[] = {
    PopupList(kLineTypeItem, AT(lineType), kLineTypeEntries),
    PopupList(kDirectionItem, AT(direction), kDirectionEntries),
    IntField(kTotalLinesItem, AT(totalLines), 0, kMaxLines).PairedWith(kTotalLinesSlider),
    IntSlider(kTotalLinesSlider, AT(totalLines), 0, kMaxLines)
        .PairedWith(kTotalLinesItem).NotStored().Steps(kUnitLargeStep),
    RealEdit(kIntervalItem, kIntervalSlider, AT(interval), -100, 100),
    RealTrack(kIntervalSlider, kIntervalItem, AT(interval), -100, 100),
    RealEdit(kThicknessItem, kThicknessSlider, AT(thickness), 0.1f, 30),
    RealTrack(kThicknessSlider, kThicknessItem, AT(thickness), 0.1f, 30),
    RealEdit(kLengthItem, kLengthSlider, AT(length), 0.1f, 1000),
    RealTrack(kLengthSlider, kLengthItem, AT(length), 0.1f, 1000),
    RealEdit(kStartXItem, kStartXSlider, AT(startX), -1000, 1000),
    RealTrack(kStartXSlider, kStartXItem, AT(startX), -1000, 1000),
    RealEdit(kStartYItem, kStartYSlider, AT(startY), -1000, 1000),
    RealTrack(kStartYSlider, kStartYItem, AT(startY), -1000, 1000),
    RealEdit(kRulewiseAngleItem, kRulewiseAngleSlider, AT(angle), -180, 180),
    RealTrack(kRulewiseAngleSlider, kRulewiseAngleItem, AT(angle), -180, 180),
    RealEdit(kScaleXItem, kScaleXSlider, AT(scaleX), 1, 200),
    RealTrack(kScaleXSlider, kScaleXItem, AT(scaleX), 1, 200),
    RealEdit(kScaleYItem, kScaleYSlider, AT(scaleY), 1, 200),
    RealTrack(kScaleYSlider, kScaleYItem, AT(scaleY), 1, 200),
};

// Writes the defaults (the preview box and the fill/stroke settings
// included) and puts the focus back on the first field; the toolkit then
// shows the block, and the renotified first field stores it and previews.
void ResetToDefaults(DialogRef dialog, void* raw) {
  RulewiseParameters* block = static_cast<RulewiseParameters*>(raw);
  WriteValueDefaults(block);
  block->previewCurrent = 0;
  ItemRef first = sDialog->GetItem(dialog, kTotalLinesItem);
  sItem->FocusItem(first, 1);
  sItem->SelectItemText(first);
}
const int32_t kResetRenotify[] = {kTotalLinesItem};

const ButtonSpec kButtons[] = {
    RepreviewButton(kRulewiseRandomItem),
    FillStrokeButton(kRulewiseFillItem, &kFillDialog),
    ActionButton(kRulewiseResetItem, ResetToDefaults, kResetRenotify),
};

// The first field stores the dialog as it opens and, with the preview on,
// draws it.
const int32_t kNotifyOnOpen[] = {kTotalLinesItem};

constexpr DialogSpec kMainDialog = Dialog("Rulewise", kRulewiseDialog, kStoreOnChange)
                                       .Fields(kFields)
                                       .Buttons(kButtons)
                                       .Layout(kMainLayout)
                                       .Preview(kRulewisePreviewItem, RunFilterWork)
                                       .Focus(kTotalLinesItem)
                                       .NotifyOnOpen(kNotifyOnOpen)
                                       .RemembersPlace();

const FilterSpec kFilter =
    Filter(&kMainDialog, WriteDefaults, kCancelUndoThenRestore, NoSelection(), RulewiseWork);

}  // namespace

const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Rulewise",
    kFixedForm,
    " Corvane Kit 1.2",
    " Rulewise...",
    kMenuCodesB,
    0,
    kMatchingRow | kLayerRow | kTagRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(RulewiseParameters),
    &kFilter,
};
