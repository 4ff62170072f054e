/*
 * Registers Strewfield, which scatters rectangles, polygons, stars, spirals and circles and needs
 * no selection; the work itself is StrewfieldGenerate. The main dialog's items, its paged shape
 * list and its fill/stroke and skip/create sub-dialogs all reach the block by byte offsets from
 * AT, so every box and slider edits one shared StrewfieldParameters. The shape list's pages are
 * built at compile time: each PageDef row becomes two edit boxes and two sliders through
 * MakeKindPage, then PageFor wraps them as PageSpecs. The dialog stores on every change and
 * previews through RunFilterWork, and Reset rewrites only the value defaults.
 */
#include "plugins/strewfield/strewfield.h"

#include <stddef.h>

#include "framework/filter.h"
#include "plugins/strewfield/strewfield_skipcreate.h"

namespace {

// The byte offset of a block member as an int32_t, which is how every field, page and sub-dialog
// spec here names the value it reads and writes.
#define AT(field) static_cast<int32_t>(offsetof(StrewfieldParameters, field))

// Listed in the same order as kPageDefs, so the list's entry i and page i describe the same kind;
// shownKind holds the index.
constexpr const char* kShapeTexts[kStrewfieldPages] = {
    " Rectangles", " Polygons", " Stars", " Spirals", " Circles",
};

// Some entries begin and end with a blank; the texts are the list's own.
constexpr const char* kPlacementTexts[kStrewPlacementModes] = {
    " Fill Document",
    " Fill Bottom Left Corner ",
    " Fill Top Right Corner ",
    " Vertical Line ",
    " Along Right Side Of Document ",
    " Along Left Side Of Document ",
    " Along Top Of Document ",
    " Along Bottom Of Document ",
    " Framed ",
    " Crossed ",
};

// ---- The work ----------------------------------------------------------

HostError Generate(void* block, const ArtSelection&) {
  // Only casts the untyped block; the selection is ignored, since the filter is built with
  // NoSelection().
  return StrewfieldGenerate(static_cast<StrewfieldParameters*>(block));
}

// ---- Defaults ----------------------------------------------------------

// Every value the dialogs edit, the fill/stroke and skip/create settings
// included; the run state, the plug-in reference and the remembered
// rectangles are left alone.
void WriteValueDefaults(StrewfieldParameters* b) {
  // Preview starts on, with 40 shapes spread over the whole document, showing the rectangles page.
  b->previewOn = 1;
  b->shapeCount = 40;
  b->placementMode = kStrewFillDocument;
  b->shownKind = kStrewRectanglesPage;
  // All five kinds start active, so a first run mixes every shape.
  b->rectanglesActive = b->polygonsActive = b->starsActive = 1;
  b->spiralsActive = b->circlesActive = 1;
  b->rectHeightMin = b->rectWidthMin = 40.0f;
  b->rectHeightMax = b->rectWidthMax = 100.0f;
  b->rectRoundMin = b->rectRoundMax = 0.0f;
  // Polygons get 3 to 10 sides and stars 4 to 16 points, within the pages' integer limits of 2 to
  // 50.
  b->polygonSidesMin = 3;
  b->polygonSidesMax = 10;
  b->polygonRadiusMin = 50.0f;
  b->polygonRadiusMax = 100.0f;
  b->starPointsMin = 4;
  b->starPointsMax = 16;
  b->starInnerMin = b->starOuterMin = 20.0f;
  b->starInnerMax = b->starOuterMax = 100.0f;
  // Counted in quarter turns, as the spirals page's "1/4 Turns" label shows: 2 to 20 quarter
  // turns.
  b->spiralTurnsMin = 2;
  b->spiralTurnsMax = 20;
  b->spiralArcXMin = b->spiralArcYMin = 20.0f;
  b->spiralArcXMax = b->spiralArcYMax = 50.0f;
  b->spiralDecayMin = 50.0f;
  b->spiralDecayMax = 100.0f;
  b->spiralClockwise = 1;
  b->circleInscribed = 1;
  b->circleHeightMin = b->circleWidthMin = 40.0f;
  b->circleHeightMax = b->circleWidthMax = 100.0f;
  // A minimum and maximum of 0 give no rotation at all.
  b->rotationMax = b->rotationMin = 0.0f;
  b->rotatePath = 0;
  b->rotateAroundCentre = 0;
  b->centreX = b->centreY = 200.0f;
  b->evenMix = 1;
  b->reversed = 0;
  b->shapesPerLayer = 0;
  // The slider copies start equal to the values they mirror, skip 0 and create 1, since the
  // skip/create dialog reads them through PatternFieldsWithSliderCopies.
  b->skip = 0;
  b->create = 1;
  b->skipSlider = 0;
  b->createSlider = 1;
  // Fill, stroke and line weight all start off, with every colour component at 1.
  FillStrokeOptions& fs = b->fillStroke;
  fs.fillOn = 0;
  fs.fillMode = kGradientOnCopies;
  fs.fillCyan = fs.fillMagenta = fs.fillYellow = fs.fillBlack = 1.0f;
  fs.fillRed = fs.fillGreen = fs.fillBlue = fs.fillGrey = 1.0f;
  fs.strokeOn = 0;
  fs.strokeMode = kGradientOnCopies;
  fs.strokeCyan = fs.strokeMagenta = fs.strokeYellow = fs.strokeBlack = 1.0f;
  fs.strokeRed = fs.strokeGreen = fs.strokeBlue = fs.strokeGrey = 1.0f;
  fs.weightOn = 0;
  fs.weightMode = kBasicLineWeight;
  fs.weight = 0.0f;
  b->previewCurrent = 0;
}

// Full defaults for a fresh block: the value defaults, then the run state, the plug-in reference
// and all three dialogs' remembered rectangles cleared.
void WriteDefaults(void* raw) {
  StrewfieldParameters* b = static_cast<StrewfieldParameters*>(raw);
  WriteValueDefaults(b);
  b->finalRun = 0;
  b->pluginRef = 0;
  // Every rectangle is zeroed and marked not saved, to be filled once its dialog stores its place.
  b->mainDialogBounds = b->fillDialogBounds = b->skipDialogBounds = IntRect{0, 0, 0, 0};
  b->mainBoundsSaved = b->fillBoundsSaved = b->skipBoundsSaved = 0;
}

// ---- Dialog: the shape list's pages ------------------------------------

// One row of a page: a label, a minimum and a maximum edit box with a
// slider each, and a unit. A row without a label is disabled.
struct RowDef {
  const char* label;
  // 1 for an integer row: MakeKindPage then uses IntField and IntSlider and truncates the Real
  // limits back to int32_t.
  int32_t integer;
  // The edit limits, shared by both boxes and both sliders of the row.
  Real minimum, maximum;
  // Block offsets of the row's minimum and maximum value; each box and its slider point at the
  // same offset.
  int32_t minAt, maxAt;
  const char* unit;
};

struct PageDef {
  const char* kindText;
  // Offset of the kind's active flag, shown in kStrewKindActiveItem.
  int32_t activeAt;
  const char* secondText;  // null: item 9 disabled, keeping its last text
  int32_t secondAt;
  RowDef rows[kStrewfieldRows];
};

// A null label and unit: the page writes empty texts for the row and disables its four items.
constexpr RowDef kNoRow = {nullptr, 0, 0, 0, 0, 0, nullptr};

// A real row with a unit text such as "Pts" or "%".
constexpr RowDef RealRow(const char* label, Real lo, Real hi, int32_t minAt, int32_t maxAt,
                         const char* unit) {
  return {label, 0, lo, hi, minAt, maxAt, unit};
}
// Integer limits are stored as Real to fit RowDef; the unit text is empty.
constexpr RowDef IntRow(const char* label, int32_t lo, int32_t hi, int32_t minAt, int32_t maxAt) {
  return {label, 1, static_cast<Real>(lo), static_cast<Real>(hi), minAt, maxAt, ""};
}

// The kind box of the spirals page reads "Spirls", as the resource of the
// dialog always had it.
constexpr PageDef kPageDefs[kStrewfieldPages] = {
    {"Rectangles", AT(rectanglesActive), nullptr, 0,
     {RealRow("Vertical", 1, 300, AT(rectHeightMin), AT(rectHeightMax), "Pts"),
      RealRow("Horizontal", 1, 300, AT(rectWidthMin), AT(rectWidthMax), "Pts"),
      RealRow("Rounded", 0, 30, AT(rectRoundMin), AT(rectRoundMax), "Pts"), kNoRow}},
    {"Polygons", AT(polygonsActive), nullptr, 0,
     {IntRow("Points", 2, 50, AT(polygonSidesMin), AT(polygonSidesMax)),
      RealRow("Radius", 1, 300, AT(polygonRadiusMin), AT(polygonRadiusMax), "Pts"), kNoRow,
      kNoRow}},
    {"Stars", AT(starsActive), nullptr, 0,
     {IntRow("Points", 2, 50, AT(starPointsMin), AT(starPointsMax)),
      RealRow("Inner Radius", 1, 300, AT(starInnerMin), AT(starInnerMax), "Pts"),
      RealRow("Outer Radius", 1, 300, AT(starOuterMin), AT(starOuterMax), "Pts"), kNoRow}},
    {"Spirls", AT(spiralsActive), "Clockwise", AT(spiralClockwise),
     {IntRow("1/4 Turns", 1, 50, AT(spiralTurnsMin), AT(spiralTurnsMax)),
      RealRow("Arc (x)", 1, 300, AT(spiralArcXMin), AT(spiralArcXMax), "Pts"),
      RealRow("Arc (y)", 1, 300, AT(spiralArcYMin), AT(spiralArcYMax), "Pts"),
      RealRow("Decay", 1, 300, AT(spiralDecayMin), AT(spiralDecayMax), "%")}},
    {"Circles", AT(circlesActive), "Inscribed", AT(circleInscribed),
     {RealRow("Vertical Size", 1, 300, AT(circleHeightMin), AT(circleHeightMax), "Pts"),
      RealRow("Horizontal Size", 1, 300, AT(circleWidthMin), AT(circleWidthMax), "Pts"), kNoRow,
      kNoRow}},
};

// Array sizes for a page at its fullest: fields are the two check boxes plus four per row, texts
// the kind and second flag plus a label and unit per row, and disabled items the second flag plus
// four per row.
enum : int32_t {
  kItemsPerRow = 4,  // two edit boxes, two sliders
  kMaxPageFields = 2 + kItemsPerRow * kStrewfieldRows,
  kMaxPageTexts = 2 + 2 * kStrewfieldRows,
  kMaxPageDisabled = 1 + kItemsPerRow * kStrewfieldRows,
};

// The fixed arrays MakeKindPage fills; each count says how many leading entries are used.
struct KindPage {
  FieldSpec fields[kMaxPageFields];
  int32_t fieldCount;
  ItemText texts[kMaxPageTexts];
  int32_t textCount;
  int32_t disabled[kMaxPageDisabled];
  int32_t disabledCount;
};

// Item id of row r's item: the first row's id plus the stride times r, so row 2's minimum box is
// kStrewRowMinItem + 2 * kStrewRowStride.
constexpr int32_t RowItem(int32_t first, int32_t row) { return first + kStrewRowStride * row; }

// A constexpr function, so kKindPages is filled at compile time rather than at start-up.
constexpr KindPage MakeKindPage(const PageDef& def) {
  KindPage page = {};
  // Every page starts with the kind's active check box and its text.
  page.fields[page.fieldCount++] = CheckBox(kStrewKindActiveItem, def.activeAt);
  page.texts[page.textCount++] = ItemText{kStrewKindActiveItem, def.kindText};
  if (def.secondText != nullptr) {
    page.fields[page.fieldCount++] = CheckBox(kStrewSecondFlagItem, def.secondAt);
    page.texts[page.textCount++] = ItemText{kStrewSecondFlagItem, def.secondText};
  } else {
    // Rectangles, polygons and stars have no second flag, so the item is disabled for them.
    page.disabled[page.disabledCount++] = kStrewSecondFlagItem;
  }
  for (int32_t r = 0; r < kStrewfieldRows; ++r) {
    const RowDef& row = def.rows[r];
    const int32_t minItem = RowItem(kStrewRowMinItem, r), maxItem = RowItem(kStrewRowMaxItem, r);
    const int32_t minSlider = RowItem(kStrewRowMinSlider, r), maxSlider = RowItem(kStrewRowMaxSlider, r);
    // Label and unit texts are set for every row, empty ones included, so each page overwrites all
    // row texts.
    page.texts[page.textCount++] = ItemText{RowItem(kStrewRowLabelItem, r), row.label ? row.label : ""};
    page.texts[page.textCount++] = ItemText{RowItem(kStrewRowUnitItem, r), row.unit ? row.unit : ""};
    // A disabled row gets no fields, so nothing is read or stored from it.
    if (row.label == nullptr) {
      page.disabled[page.disabledCount++] = minItem;
      page.disabled[page.disabledCount++] = maxItem;
      page.disabled[page.disabledCount++] = minSlider;
      page.disabled[page.disabledCount++] = maxSlider;
      continue;
    }
    // For example, the polygons' "Points" row becomes boxes and sliders limited to 2 to 50.
    if (row.integer) {
      const int32_t lo = static_cast<int32_t>(row.minimum), hi = static_cast<int32_t>(row.maximum);
      // The box stores the value; the slider, marked NotStored, mirrors the same offset and steps
      // by the small unit step.
      page.fields[page.fieldCount++] = IntField(minItem, row.minAt, lo, hi).PairedWith(minSlider);
      page.fields[page.fieldCount++] = IntField(maxItem, row.maxAt, lo, hi).PairedWith(maxSlider);
      page.fields[page.fieldCount++] = IntSlider(minSlider, row.minAt, lo, hi)
                                           .PairedWith(minItem).NotStored().Steps(kUnitSmallStep);
      page.fields[page.fieldCount++] = IntSlider(maxSlider, row.maxAt, lo, hi)
                                           .PairedWith(maxItem).NotStored().Steps(kUnitSmallStep);
    } else {
      page.fields[page.fieldCount++] =
          RealField(minItem, row.minAt, row.minimum, row.maximum).PairedWith(minSlider);
      page.fields[page.fieldCount++] =
          RealField(maxItem, row.maxAt, row.minimum, row.maximum).PairedWith(maxSlider);
      page.fields[page.fieldCount++] = RealSlider(minSlider, row.minAt, row.minimum, row.maximum)
                                           .PairedWith(minItem).NotStored().Steps(kUnitSmallStep);
      page.fields[page.fieldCount++] = RealSlider(maxSlider, row.maxAt, row.minimum, row.maximum)
                                           .PairedWith(maxItem).NotStored().Steps(kUnitSmallStep);
    }
  }
  return page;
}

// One page per PageDef, in the order of kShapeTexts.
constexpr KindPage kKindPages[kStrewfieldPages] = {
    MakeKindPage(kPageDefs[0]), MakeKindPage(kPageDefs[1]), MakeKindPage(kPageDefs[2]),
    MakeKindPage(kPageDefs[3]), MakeKindPage(kPageDefs[4]),
};

// The PageSpec only points into the KindPage's arrays, which is why kKindPages is a
// namespace-scope constant and not a temporary.
constexpr PageSpec PageFor(const KindPage& p) {
  return {p.fields, p.fieldCount, p.texts, p.textCount, p.disabled, p.disabledCount};
}

constexpr PageSpec kPages[kStrewfieldPages] = {
    PageFor(kKindPages[0]), PageFor(kKindPages[1]), PageFor(kKindPages[2]),
    PageFor(kKindPages[3]), PageFor(kKindPages[4]),
};

// The shape list item selects among kPages, with the shown index kept at shownKind.
constexpr PageSetSpec kShapeList = PageSet(kStrewShapeListItem, AT(shownKind), kShapeTexts, kPages);

// ---- Dialog: sub-dialogs -----------------------------------------------

constexpr BlockLayout kMainLayout = NoRunState()
                                        .FinalRun(AT(finalRun))
                                        .PreviewOn(AT(previewOn))
                                        .PreviewCurrent(AT(previewCurrent))
                                        .PluginRefAt(AT(pluginRef))
                                        .Bounds(AT(mainDialogBounds), AT(mainBoundsSaved));

// The fill/stroke sub-dialog edits the contiguous fillStroke member, takes the main layout but
// remembers its own bounds, and previews with RunFilterWork.
constexpr FillStrokeDialogSetup kFillSetup = MakeFillStrokeSetup(
    kStrewfieldFillStroke, ContiguousFillStroke(AT(fillStroke)),
    kMainLayout.Bounds(AT(fillDialogBounds), AT(fillBoundsSaved)), RunFilterWork);
// The field table is derived from the setup first, then the dialog spec from both.
constexpr FillStrokeFieldTable kFillFields = FillStrokeFieldSpecs(kFillSetup);
constexpr DialogSpec kFillDialog = FillStrokeDialogSpec(kFillSetup, kFillFields);

// Skip/create fields start at skip and carry slider copies; the second pattern entry is left
// empty.
constexpr SkipCreateDialogSetup kSkipSetup = MakeSkipCreateSetup(
    kStrewfieldSkipCreate, SkipCreateOffsets{{PatternFieldsWithSliderCopies(AT(skip)), {}}},
    kMainLayout.Bounds(AT(skipDialogBounds), AT(skipBoundsSaved)), RunFilterWork);
// Built from kSkipSetup like the fill/stroke table, then turned into the dialog spec.
constexpr SkipCreateFieldTable kSkipFields = SkipCreateFieldSpecs(kSkipSetup);
constexpr DialogSpec kSkipDialog = SkipCreateDialogSpec(kSkipSetup, kSkipFields);

// ---- Dialog: the other items -------------------------------------------

const FieldSpec kFields[] = {
    IntField(kStrewShapeCountItem, AT(shapeCount), 1, 200).PairedWith(kStrewShapeCountSlider),
    IntSlider(kStrewShapeCountSlider, AT(shapeCount), 1, 200)
        .PairedWith(kStrewShapeCountItem).NotStored().Steps(kUnitSmallStep),
    PopupList(kStrewPlacementListItem, AT(placementMode), kPlacementTexts),
    RealField(kStrewRotationMinItem, AT(rotationMin), 0, 360).PairedWith(kStrewRotationMinSlider),
    RealSlider(kStrewRotationMinSlider, AT(rotationMin), 0, 360)
        .PairedWith(kStrewRotationMinItem).NotStored().Steps(kUnitSmallStep),
    RealField(kStrewRotationMaxItem, AT(rotationMax), 0, 360).PairedWith(kStrewRotationMaxSlider),
    RealSlider(kStrewRotationMaxSlider, AT(rotationMax), 0, 360)
        .PairedWith(kStrewRotationMaxItem).NotStored().Steps(kUnitSmallStep),
    CheckBox(kStrewRotatePathItem, AT(rotatePath)),
    CheckBox(kStrewRotateCentreItem, AT(rotateAroundCentre)),
    RealField(kStrewCentreXItem, AT(centreX), -1000, 1000),
    RealField(kStrewCentreYItem, AT(centreY), -1000, 1000),
    CheckBox(kStrewEvenMixItem, AT(evenMix)),
    CheckBox(kStrewReversedItem, AT(reversed)),
    IntField(kStrewLayersItem, AT(shapesPerLayer), 0, 20),
};

// Writes the defaults and shows the rectangles page with the count box
// focused; the toolkit then shows the block, the renotified shape list sets
// up the page, and the renotified count box stores the dialog and previews.
void ResetValues(DialogRef dialog, void* raw) {
  // Only the value defaults: the run state, plug-in reference and remembered rectangles stay as
  // they are.
  WriteValueDefaults(static_cast<StrewfieldParameters*>(raw));
  // Shows the rectangles page, matching the shownKind the defaults just wrote.
  SelectListId(sDialog->GetItem(dialog, kStrewShapeListItem), kStrewRectanglesPage);
  ItemRef count = sDialog->GetItem(dialog, kStrewShapeCountItem);
  sItem->FocusItem(count, 1);
  sItem->SelectItemText(count);
}
// The list comes before the count box, so the page is set up before the store and preview.
const int32_t kResetRenotify[] = {kStrewShapeListItem, kStrewShapeCountItem};

// Randomise draws the preview again; the fill and skip buttons open their sub-dialogs; Reset runs
// ResetValues and then renotifies kResetRenotify.
const ButtonSpec kButtons[] = {
    RepreviewButton(kStrewRandomiseItem),
    FillStrokeButton(kStrewfieldFillItem, &kFillDialog),
    SkipCreateButton(kStrewfieldSkipItem, &kSkipDialog),
    ActionButton(kStrewfieldResetItem, ResetValues, kResetRenotify),
};

// The count box stores the dialog as it opens and, with the preview on,
// scatters the shapes at once.
const int32_t kNotifyOnOpen[] = {kStrewShapeCountItem};

// Stores on every change, so each box and slider updates the block and, with the preview on,
// reruns the work.
constexpr DialogSpec kMainDialog = Dialog("Strewfield", kStrewfieldDialog, kStoreOnChange)
                                       .Fields(kFields)
                                       .Pages(&kShapeList)
                                       .Buttons(kButtons)
                                       .Layout(kMainLayout)
                                       .Preview(kStrewfieldPreviewItem, RunFilterWork)
                                       .Focus(kStrewShapeCountItem)
                                       .NotifyOnOpen(kNotifyOnOpen)
                                       .RemembersPlace();

// WriteDefaults fills a fresh block; Cancel undoes the preview and restores the block; the run
// needs no selection.
const FilterSpec kFilter =
    Filter(&kMainDialog, WriteDefaults, kCancelUndoThenRestore, NoSelection(), Generate);

}  // namespace

// Registers the newer-generation filter with its " Strewfield..." menu entry; the host keeps
// sizeof(StrewfieldParameters) bytes between uses.
const PluginDefinition kPluginDefinition = {
    kNewerGeneration,
    "Strewfield",
    kFixedForm,
    " Corvane Kit 1.2",
    " Strewfield...",
    kMenuCodesB,
    0,
    kTagRow | kBezierRow,
    nullptr,
    nullptr,
    sizeof(StrewfieldParameters),
    &kFilter,
};
