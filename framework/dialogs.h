// The dialog toolkit: the mechanics every plug-in dialog shares, driven by
// tables that the plug-in declares as data.
//
// A plug-in describes each dialog with a DialogSpec: its fields (numeric
// edit fields, sliders, check boxes, lists) and where each one is stored in
// the parameter block, its slider/edit pairs, its buttons (sub-dialogs,
// Reset, custom actions), where the block keeps the preview flags and the
// remembered rectangle, and the work routine the preview runs. The toolkit
// supplies one set of procedures for all of them: the set-up procedure, the
// change procedures of both generations, the OK procedure, sub-dialog
// buttons, Reset, and the preview cycle with finalRun and previewCurrent.
//
// Written with the builders below, the tables read like the dialog, one
// item a line:
//
//   const FieldSpec kFields[] = {
//       RealField(kCentre1XItem, AT(centre1X), -5000, 5000).DrivesPreview(),
//       IntSlider(kRepeatsSliderItem, AT(repeatsSlider), 1, 100)
//           .PairedWith(kRepeatsItem).Steps(kUnitSmallStep).DrivesPreview(),
//       CheckBox(kDragItem, AT(drag)).DrivesPreview(),
//   };
//   const ButtonSpec kButtons[] = {
//       FillStrokeButton(kFillStrokeItem, &kFillDialog),
//       RepreviewButton(kRandomiseItem),
//       ActionButton(kResetItem, ResetFields, kResetRenotify),
//   };
//   constexpr DialogSpec kDialog =
//       Dialog("Hubtug", kHubtugDialog, kStoreOnOk)
//           .Fields(kFields)
//           .Layout(NoRunState().FinalRun(AT(finalRun)).PreviewOn(AT(previewOn)))
//           .Preview(kHubtugPreviewItem, RunFilterWork)
//           .Focus(kCentre1XItem);
//
// (AT(field) being the deliverable's offsetof into its block.) The field
// ranges are also what a kept block must respect to be used.
//
// Items whose meaning changes with a list choice are pages (PageSetSpec).
// The building blocks at the end of this header serve procedures of a
// plug-in's own where a dialog needs one.
#pragma once

#include "framework/parameters.h"
#include "framework/plugin.h"

// Field kinds.
enum : int32_t {
  kRealField = 1,    // real edit field: a 32-bit real in the block
  kIntField = 2,     // integer edit field: a 32-bit integer in the block
  kIntSlider = 3,    // slider: a 32-bit integer in the block
  kCheckBox = 4,     // check box: a 32-bit flag in the block
  kPopupList = 5,    // drop-down list or list box: the 32-bit entry id in the block
  kRealSlider = 6,   // slider showing a real: a 32-bit real in the block
};

enum : int32_t { kNotStored = -1 };

// FieldSpec::unitStep bits.
enum : int32_t {
  kUnitSmallStep = 1,  // SetItemSmallStep(item, 1.0)
  kUnitLargeStep = 2,  // SetItemLargeStep(item, 1.0)
};

// One value item of a dialog. Written with the builders below, one item a
// line, e.g.
//
//   IntSlider(kRepeatsSliderItem, AT(repeatsSlider), 1, 100)
//       .PairedWith(kRepeatsItem).Steps(kUnitSmallStep).DrivesPreview(),
struct FieldSpec {
  int32_t item;
  int32_t kind;
  int32_t offset;            // byte offset of the value in the block, or kNotStored
                             //   (a pair item that is not stored shows its partner's value)
  Real minimum;              // numeric fields and sliders
  Real maximum;
  int32_t digits;            // real fields: decimals shown and kept (or kHostDigits)
  const char* const* entries;  // lists: entry texts, each beginning with one space;
  int32_t entryCount;          //   entry id = index
  int32_t partner;           // the other item of a slider/edit pair, or 0
  int32_t unitStep;          // kUnitSmallStep and/or kUnitLargeStep, or 0
  int32_t reacts;            // older generation: the field drives the preview
                             //   (pair items always get a procedure that keeps
                             //   the partner equal)

  // The other item of a slider/edit pair: a change of either is copied to the other.
  constexpr FieldSpec PairedWith(int32_t other) const {
    FieldSpec f = *this;
    f.partner = other;
    return f;
  }
  // Arrow and page steps of 1.0 (kUnitSmallStep, kUnitLargeStep).
  constexpr FieldSpec Steps(int32_t bits) const {
    FieldSpec f = *this;
    f.unitStep = bits;
    return f;
  }
  // Older generation: a user change stores the dialog and previews at once.
  constexpr FieldSpec DrivesPreview() const {
    FieldSpec f = *this;
    f.reacts = 1;
    return f;
  }
  // Shows the partner's value and stores nothing of its own.
  constexpr FieldSpec NotStored() const {
    FieldSpec f = *this;
    f.offset = kNotStored;
    return f;
  }
};

// ---- Field builders ----------------------------------------------------

inline constexpr int32_t kRealDigits = 5;
// A real field whose decimals stay as the host sets them: no SetItemPrecision.
inline constexpr int32_t kHostDigits = -1;

constexpr FieldSpec RealField(int32_t item, int32_t offset, Real minimum, Real maximum,
                              int32_t digits = kRealDigits) {
  return {item, kRealField, offset, minimum, maximum, digits, nullptr, 0, 0, 0, 0};
}
constexpr FieldSpec RealSlider(int32_t item, int32_t offset, Real minimum, Real maximum) {
  return {item, kRealSlider, offset, minimum, maximum, 0, nullptr, 0, 0, 0, 0};
}
constexpr FieldSpec IntField(int32_t item, int32_t offset, int32_t minimum, int32_t maximum) {
  return {item, kIntField, offset, static_cast<Real>(minimum), static_cast<Real>(maximum),
          0, nullptr, 0, 0, 0, 0};
}
constexpr FieldSpec IntSlider(int32_t item, int32_t offset, int32_t minimum, int32_t maximum) {
  return {item, kIntSlider, offset, static_cast<Real>(minimum), static_cast<Real>(maximum),
          0, nullptr, 0, 0, 0, 0};
}
constexpr FieldSpec CheckBox(int32_t item, int32_t offset) {
  return {item, kCheckBox, offset, 0.0f, 0.0f, 0, nullptr, 0, 0, 0, 0};
}
constexpr FieldSpec PopupList(int32_t item, int32_t offset, const char* const* entries,
                              int32_t count) {
  return {item, kPopupList, offset, 0.0f, 0.0f, 0, entries, count, 0, 0, 0};
}
template <int32_t N>
constexpr FieldSpec PopupList(int32_t item, int32_t offset, const char* const (&entries)[N]) {
  return PopupList(item, offset, entries, N);
}

// Ways of storing values.
enum : int32_t {
  // One change procedure serves every value item: each change stores every
  // item into the block, runs the preview when it is on and stores the
  // dialog's rectangle. OK only stores the rectangle.
  kStoreOnChange = 0,
  // The OK procedure reads every field; fields that drive the preview store
  // everything and preview on a user change while the preview is on.
  kStoreOnOk = 1,
};

struct DialogSpec;

// Byte offsets of the run state a plug-in keeps in its block (kNotStored
// when it keeps none). Written as NoRunState() with what the block keeps:
//
//   NoRunState().FinalRun(AT(finalRun)).PreviewOn(AT(previewOn))
//       .PreviewCurrent(AT(previewCurrent)).Bounds(AT(dialogBounds), AT(dialogBoundsValid))
struct BlockLayout {
  int32_t finalRun;
  int32_t previewOn;
  int32_t previewCurrent;
  int32_t pluginRef;
  int32_t bounds;        // four 32-bit integers
  int32_t boundsValid;   // 32-bit flag

  constexpr BlockLayout FinalRun(int32_t at) const {
    BlockLayout l = *this;
    l.finalRun = at;
    return l;
  }
  constexpr BlockLayout PreviewOn(int32_t at) const {
    BlockLayout l = *this;
    l.previewOn = at;
    return l;
  }
  constexpr BlockLayout PreviewCurrent(int32_t at) const {
    BlockLayout l = *this;
    l.previewCurrent = at;
    return l;
  }
  constexpr BlockLayout PluginRefAt(int32_t at) const {
    BlockLayout l = *this;
    l.pluginRef = at;
    return l;
  }
  constexpr BlockLayout Bounds(int32_t rect, int32_t valid) const {
    BlockLayout l = *this;
    l.bounds = rect;
    l.boundsValid = valid;
    return l;
  }
};

constexpr BlockLayout NoRunState() {
  return {kNotStored, kNotStored, kNotStored, kNotStored, kNotStored, kNotStored};
}

struct ButtonSpec {
  int32_t item;
  // Opens this sub-dialog (same block, its own set-up) when set.
  const DialogSpec* subDialog;
  // Otherwise runs this action after DefaultNotify. In a kStoreOnChange
  // dialog the block always holds what the dialog shows, so the toolkit then
  // shows the block's values (ShowAllFields: a Reset action only writes the
  // defaults into the block); a kStoreOnOk action shows what it changes
  // itself. Finally the toolkit sends "ADM User Changed Notifier" to every
  // item of `renotify`.
  void (*action)(DialogRef dialog, void* block);
  const int32_t* renotify;
  int32_t renotifyCount;
};

// The action of a button that stores the dialog again and re-runs the
// preview ("&Randomise", "&Random"): such a button gets the dialog's
// value-change procedure itself, so with the preview on every press draws
// anew with fresh random draws, and with it off only stores.
void StoreAgainAndPreview(DialogRef dialog, void* block);

// ---- Button builders ---------------------------------------------------

// Opens a sub-dialog on the same block.
constexpr ButtonSpec SubDialogButton(int32_t item, const DialogSpec* dialog) {
  return {item, dialog, nullptr, nullptr, 0};
}
// Runs an action (e.g. writing the defaults), then renotifies the items
// that must redisplay.
template <int32_t N>
constexpr ButtonSpec ActionButton(int32_t item, void (*action)(DialogRef dialog, void* block),
                                  const int32_t (&renotify)[N]) {
  return {item, nullptr, action, renotify, N};
}
constexpr ButtonSpec ActionButton(int32_t item, void (*action)(DialogRef dialog, void* block)) {
  return {item, nullptr, action, nullptr, 0};
}
// Stores the dialog again and re-runs the preview ("&Randomise", "&Random").
constexpr ButtonSpec RepreviewButton(int32_t item) {
  return {item, nullptr, StoreAgainAndPreview, nullptr, 0};
}

// ---- Pages -------------------------------------------------------------
//
// A list whose choice decides which block fields a group of items shows:
// Tintshake's channels, a generator's shape kinds, slice sets or sides. Each
// page names the fields its items show (with their kinds, ranges and
// partners; items a page leaves out keep what they showed), the texts its
// labels and boxes take, and the items it disables. Showing a page enables
// its fields' items, shows their stored values and gives them the dialog's
// change procedure; choosing another page stores nothing but the page id and
// draws no preview. A change of any item stores the shown page's fields.

// A static text, box or button label set when a page is shown.
struct ItemText {
  int32_t item;
  const char* text;
};

struct PageSpec {
  const FieldSpec* fields;
  int32_t fieldCount;
  const ItemText* texts;
  int32_t textCount;
  const int32_t* disabled;
  int32_t disabledCount;
};

template <int32_t F, int32_t T, int32_t D>
constexpr PageSpec Page(const FieldSpec (&fields)[F], const ItemText (&texts)[T],
                        const int32_t (&disabled)[D]) {
  return {fields, F, texts, T, disabled, D};
}
template <int32_t F, int32_t T>
constexpr PageSpec Page(const FieldSpec (&fields)[F], const ItemText (&texts)[T]) {
  return {fields, F, texts, T, nullptr, 0};
}

struct PageSetSpec {
  int32_t listItem;           // the list that chooses the page; entry id = page index
  int32_t offset;             // where the block keeps the shown page's id
  const char* const* entries; // the list's texts, one per page
  const PageSpec* pages;
  int32_t pageCount;
};

template <int32_t N>
constexpr PageSetSpec PageSet(int32_t listItem, int32_t offset, const char* const (&entries)[N],
                              const PageSpec (&pages)[N]) {
  return {listItem, offset, entries, pages, N};
}

struct DialogSpec {
  const char* name;
  int32_t resourceId;
  int32_t storing;            // kStoreOnChange or kStoreOnOk
  const FieldSpec* fields;
  int32_t fieldCount;
  const ButtonSpec* buttons;
  int32_t buttonCount;
  // The block layout; a sub-dialog names the rectangle of its own and the
  // run state of its main dialog.
  BlockLayout layout;
  int32_t previewItem;        // the preview check box (stored at layout.previewOn), or 0
  // The work routine the preview runs (with finalRun cleared), or null.
  HostError (*runPreview)(void* block);
  // Called after the values were stored and before any preview: relabel or
  // enable items for the choices made. Optional.
  void (*afterStore)(DialogRef dialog, void* block);
  // The first edit field: focused and its text selected at set-up.
  int32_t focusItem;
  // Items sent "ADM User Changed Notifier" at the end of set-up: the lists
  // among them before the focus item is focused (so their procedures set up
  // labels and availability), the others after it (so the preview is drawn
  // as the dialog opens).
  const int32_t* notifyOnOpen;
  int32_t notifyOnOpenCount;
  // Whether the main dialog's OK stores the rectangle (sub-dialogs store it
  // on every change instead).
  int32_t remembersPlace;
  // Items whose meaning follows a list choice, or null.
  const PageSetSpec* pages;

  template <int32_t N>
  constexpr DialogSpec Fields(const FieldSpec (&table)[N]) const {
    DialogSpec d = *this;
    d.fields = table;
    d.fieldCount = N;
    return d;
  }
  template <int32_t N>
  constexpr DialogSpec Buttons(const ButtonSpec (&table)[N]) const {
    DialogSpec d = *this;
    d.buttons = table;
    d.buttonCount = N;
    return d;
  }
  constexpr DialogSpec Layout(const BlockLayout& l) const {
    DialogSpec d = *this;
    d.layout = l;
    return d;
  }
  constexpr DialogSpec Preview(int32_t item, HostError (*work)(void* block)) const {
    DialogSpec d = *this;
    d.previewItem = item;
    d.runPreview = work;
    return d;
  }
  constexpr DialogSpec AfterStore(void (*relabel)(DialogRef dialog, void* block)) const {
    DialogSpec d = *this;
    d.afterStore = relabel;
    return d;
  }
  constexpr DialogSpec Focus(int32_t item) const {
    DialogSpec d = *this;
    d.focusItem = item;
    return d;
  }
  template <int32_t N>
  constexpr DialogSpec NotifyOnOpen(const int32_t (&items)[N]) const {
    DialogSpec d = *this;
    d.notifyOnOpen = items;
    d.notifyOnOpenCount = N;
    return d;
  }
  constexpr DialogSpec RemembersPlace() const {
    DialogSpec d = *this;
    d.remembersPlace = 1;
    return d;
  }
  constexpr DialogSpec Pages(const PageSetSpec* set) const {
    DialogSpec d = *this;
    d.pages = set;
    return d;
  }
};

// A dialog with no items of its own yet, no run state and no preview; the
// members above add them, one aspect a line.
constexpr DialogSpec Dialog(const char* name, int32_t resourceId, int32_t storing) {
  return {name,    resourceId, storing, nullptr, 0,       nullptr, 0, NoRunState(),
          0,       nullptr,    nullptr, 0,       nullptr, 0,       0, nullptr};
}

// Runs a dialog described by spec with the parameter handle as its data;
// returns the id of the item that closed it (what RunModalDialog returns;
// -1 without opening anything when dialogs are nested too deeply).
int32_t RunSpecDialog(PluginRef plugin, const DialogSpec* spec, MemHandle parameters);

// Get Parameters (RunParameterDialog) for a main dialog described by spec:
// its name, resource and set-up procedure, and the block's previewCurrent and
// pluginRef, come from the DialogSpec; cancel is one of the kCancel... ways.
HostError RunSpecParameterDialog(HostMessage* message, void (*writeDefaults)(void* block),
                                 int32_t cancel, const DialogSpec* spec);

// The set-up procedure of the dialog being opened by RunSpecDialog or
// RunSpecParameterDialog; kBadParameterError when no spec is waiting.
HostError SpecDialogInit(DialogRef dialog);

// Stores every field of the dialog (and its preview box) into the block. A
// list without a selection leaves its value as it was.
void StoreAllFields(DialogRef dialog, const DialogSpec* spec, void* block);

// Writes the block's values into the dialog's fields (lists select the stored
// id; numeric fields keep their bounds).
void ShowAllFields(DialogRef dialog, const DialogSpec* spec, const void* block);

// Whether every stored value of the dialog (its fields, the fields of every
// page, and those of the sub-dialogs its buttons open) is one the dialog
// could have stored: numbers finite and within the field's range, list ids
// and the page id among the entries. Check boxes take any value. A kept
// block that fails is not used (see RunSpecParameterDialog).
bool BlockWithinRanges(const DialogSpec* spec, const void* block);

// ---- The preview cycle -------------------------------------------------

// Start of every work routine run. Returns 1 when the run should end at once
// with success: a final run finding an accepted preview (previewCurrent is
// then cleared). Otherwise calls UndoChanges (its error in *error) and
// returns 0.
int32_t BeginWorkRun(void* block, const BlockLayout* layout, HostError* error);

// Runs the preview after a stored change: with preview on, clears finalRun,
// sets previewCurrent, runs the work routine and clears previewCurrent again
// when the run fails (so a later Go does not take a failed preview for the
// result); with preview off, or without a work routine, clears
// previewCurrent. The run's error is not passed on: a preview that fails
// leaves its remains to the next UndoChanges.
void PreviewAfterChange(void* block, const DialogSpec* spec);

// ---- Building blocks ---------------------------------------------------

// Numeric field set-up in the conventional order: precision kind, bounds,
// value, decimals (none set for kHostDigits).
void SetUpRealField(ItemRef item, Real minimum, Real maximum, Real value, int32_t digits);
void SetUpIntField(ItemRef item, int32_t minimum, int32_t maximum, int32_t value);

// Fills a list with entries (id = index) and selects the entry with id
// `selected` (none when no entry has that id, e.g. -1).
void FillList(ItemRef item, const char* const* entries, int32_t count, int32_t selected);
// Selects the entry with that id; nothing when there is none.
void SelectListId(ItemRef item, int32_t id);
// The id of the selected entry, or -1 when none is selected.
int32_t SelectedListId(ItemRef item);

// Copies the value of a slider or edit field to its partner, as a real
// (CopyIntToPartner: as an integer, for integer pairs).
void CopyToPartner(ItemRef from, ItemRef to);
void CopyIntToPartner(ItemRef from, ItemRef to);

// The rectangle is stored, and restored when its flag is set, only when the
// layout has both a rectangle and a flag.
void StoreDialogBounds(DialogRef dialog, void* block, const BlockLayout* layout);
void RestoreDialogBounds(DialogRef dialog, const void* block, const BlockLayout* layout);

// Typed access to a block field by byte offset.
int32_t* BlockInt(void* block, int32_t offset);
Real* BlockReal(void* block, int32_t offset);
