/*
 * Runs plug-in dialogs described by DialogSpec records against a parameter block, which is reached
 * through the dialog's user data and addressed by byte offsets, where a negative offset means "not
 * stored". RunSpecDialog and RunSpecParameterDialog push an entry onto a small stack of open
 * dialogs. The host then calls SpecDialogInit, which binds the top entry to the new dialog, fills
 * the items from the block and installs the notify procedures. Those procedures (ValueChanged,
 * FieldChanged, OkPressed, ButtonPressed, PageChosen) find the spec again with FindOpen and the
 * block through the user data. They write values back and drive the preview cycle through the
 * finalRun, previewOn and previewCurrent flags of the block's layout.
 */
#include "framework/dialogs.h"

#include <math.h>
#include <string.h>

// ---- Open dialogs ------------------------------------------------------
//
// Notify procedures receive only (item, notifier), so the shared procedures
// find the DialogSpec of an item's dialog here. Modal dialogs nest strictly: the
// dialog being opened is always the top entry, and an entry leaves the stack
// when its RunModalDialog returns.

namespace {

// One stack entry. The plugin is kept so that a sub-dialog started from a button has a plug-in to
// run under when the block stores no plug-in reference.
struct OpenDialog {
  const DialogSpec* spec;
  DialogRef dialog;  // null until the set-up procedure binds it
  PluginRef plugin;
};

// At most 8 dialogs can nest. DialogWithinRanges uses the same number as its recursion bound.
enum : int32_t { kMaxOpenDialogs = 8 };
OpenDialog gOpen[kMaxOpenDialogs];
int32_t gOpenCount = 0;

// The dialog stays null until SpecDialogInit binds it. When the stack is full this returns false,
// and the runners then return without opening anything.
bool PushDialog(const DialogSpec* spec, PluginRef plugin) {
  if (gOpenCount >= kMaxOpenDialogs) return false;
  gOpen[gOpenCount++] = OpenDialog{spec, nullptr, plugin};
  return true;
}

// The search runs from the top, so the innermost binding wins. A null dialog returns at once, so
// an entry that is not yet bound (dialog still null) can never match.
const OpenDialog* FindOpen(DialogRef dialog) {
  if (dialog == nullptr) return nullptr;
  for (int32_t i = gOpenCount - 1; i >= 0; --i) {
    if (gOpen[i].dialog == dialog) return &gOpen[i];
  }
  return nullptr;
}

// Every read or write of a field, flag or layout slot checks this first, so an offset of -1 simply
// switches that slot off.
bool Stored(int32_t offset) { return offset >= 0; }

const FieldSpec* FindIn(const FieldSpec* fields, int32_t count, int32_t item) {
  for (int32_t i = 0; i < count; ++i) {
    if (fields[i].item == item) return &fields[i];
  }
  return nullptr;
}

// ---- Pages -------------------------------------------------------------

ItemRef ItemOf(DialogRef dialog, int32_t id) { return sDialog->GetItem(dialog, id); }

// Gives -1 for an index outside the set: with 3 pages, 3 gives -1 and 2 gives 2.
int32_t ValidPage(const PageSetSpec* set, int32_t page) {
  return page >= 0 && page < set->pageCount ? page : -1;
}

// The page the page list shows; the block's when the list has none.
int32_t ShownPage(DialogRef dialog, const DialogSpec* spec, const void* block) {
  const PageSetSpec* set = spec->pages;
  if (set == nullptr) return -1;
  // The order of choice is the list's selection, then the page id stored in the block, then 0.
  // Example with 3 pages: the list has nothing selected (-1) and the block holds 5, so both are
  // rejected and page 0 is shown.
  int32_t page = dialog ? ValidPage(set, SelectedListId(ItemOf(dialog, set->listItem))) : -1;
  if (page < 0) page = ValidPage(set, *BlockInt(const_cast<void*>(block), set->offset));
  return page < 0 ? 0 : page;
}

// Only a negative index is rejected here; callers pass ShownPage's result, which lies within the
// set.
const PageSpec* PageOf(const DialogSpec* spec, int32_t page) {
  return spec->pages != nullptr && page >= 0 ? &spec->pages->pages[page] : nullptr;
}

// The field of an item: the dialog's own, or the shown page's.
const FieldSpec* FindField(const DialogSpec* spec, int32_t item, const PageSpec* page = nullptr) {
  // When an item id appears both among the dialog's own fields and on the page, the dialog's own
  // field wins.
  const FieldSpec* field = FindIn(spec->fields, spec->fieldCount, item);
  if (field == nullptr && page != nullptr) field = FindIn(page->fields, page->fieldCount, item);
  return field;
}

const ButtonSpec* FindButton(const DialogSpec* spec, int32_t item) {
  for (int32_t i = 0; i < spec->buttonCount; ++i) {
    if (spec->buttons[i].item == item) return &spec->buttons[i];
  }
  return nullptr;
}

bool IsIntKind(int32_t kind) { return kind == kIntField || kind == kIntSlider; }
bool IsRealKind(int32_t kind) { return kind == kRealField || kind == kRealSlider; }
bool IsNumericKind(int32_t kind) { return IsRealKind(kind) || IsIntKind(kind); }

// The field whose block value an item shows: itself, or for a pair item
// that is not stored, its partner; null when neither is stored.
const FieldSpec* ValueSource(const DialogSpec* spec, const FieldSpec& field,
                             const PageSpec* page = nullptr) {
  // A pair is two items showing one value, such as a slider and its text box. Only one of them
  // needs an offset, and the other displays the partner's stored value.
  if (Stored(field.offset)) return &field;
  if (field.partner == 0) return nullptr;
  const FieldSpec* partner = FindField(spec, field.partner, page);
  return partner != nullptr && Stored(partner->offset) ? partner : nullptr;
}

// A stored value read by its own field's kind.
Real ReadReal(const void* block, const FieldSpec& source) {
  void* raw = const_cast<void*>(block);
  // A value stored as an int but shown in a real item is converted, for example 12 shown as 12.0.
  if (IsRealKind(source.kind)) return *BlockReal(raw, source.offset);
  return static_cast<Real>(*BlockInt(raw, source.offset));
}

int32_t ReadInt(const void* block, const FieldSpec& source) {
  void* raw = const_cast<void*>(block);
  if (!IsRealKind(source.kind)) return *BlockInt(raw, source.offset);
  Real value = *BlockReal(raw, source.offset);
  // Rounds half away from zero: 2.5 gives 3, -2.5 gives -3 and 1.4 gives 1.
  return static_cast<int32_t>(value < 0 ? value - 0.5f : value + 0.5f);
}

// When the preview item is itself a field, its value travels with the fields. Otherwise set-up,
// StoreAllFields and ShowAllFields copy it to and from the previewOn flag separately.
bool PreviewIsField(const DialogSpec* spec) {
  return spec->previewItem != 0 && FindField(spec, spec->previewItem) != nullptr;
}

void ClearFlag(void* block, int32_t offset) {
  if (Stored(offset)) *BlockInt(block, offset) = 0;
}

bool FlagSet(const void* block, int32_t offset) {
  return Stored(offset) && *BlockInt(const_cast<void*>(block), offset) != 0;
}

// ---- Showing and reading one field -------------------------------------

void ShowField(DialogRef dialog, const DialogSpec* spec, const FieldSpec& field,
               const void* block, const PageSpec* page = nullptr) {
  // The value comes from the field or its partner. When neither is stored, the item keeps whatever
  // it shows.
  const FieldSpec* source = ValueSource(spec, field, page);
  if (source == nullptr) return;
  ItemRef item = ItemOf(dialog, field.item);
  switch (field.kind) {
    case kRealField:
    case kRealSlider: sItem->SetFloatValue(item, ReadReal(block, *source)); break;
    case kIntField:
    case kIntSlider: sItem->SetIntValue(item, ReadInt(block, *source)); break;
    case kCheckBox: sItem->SetBooleanValue(item, ReadInt(block, *source)); break;
    // An id the list does not contain leaves the current selection as it is.
    case kPopupList: SelectListId(item, ReadInt(block, *source)); break;
    default: break;
  }
}

void StoreField(DialogRef dialog, const FieldSpec& field, void* block) {
  // Only the item's own offset is written. An unstored pair item reaches the block through its
  // partner, which CopyPair keeps equal to it.
  if (!Stored(field.offset)) return;
  ItemRef item = ItemOf(dialog, field.item);
  switch (field.kind) {
    case kRealField:
    case kRealSlider: *BlockReal(block, field.offset) = sItem->GetFloatValue(item); break;
    case kIntField:
    case kIntSlider: *BlockInt(block, field.offset) = sItem->GetIntValue(item); break;
    case kCheckBox: *BlockInt(block, field.offset) = sItem->GetBooleanValue(item); break;
    case kPopupList: {
      int32_t id = SelectedListId(item);
      // A list with nothing selected (-1) leaves the stored id unchanged.
      if (id >= 0) *BlockInt(block, field.offset) = id;
      break;
    }
    default: break;
  }
}

// Numeric fields in the conventional order, lists filled and selected,
// check boxes set.
void SetUpField(DialogRef dialog, const DialogSpec* spec, const FieldSpec& field,
                const void* block, const PageSpec* page = nullptr) {
  ItemRef item = ItemOf(dialog, field.item);
  const FieldSpec* source = ValueSource(spec, field, page);
  // Without a stored source, numeric items start at their minimum, lists select nothing (-1) and
  // check boxes start off.
  if (field.kind == kRealField) {
    SetUpRealField(item, field.minimum, field.maximum,
                   source ? ReadReal(block, *source) : field.minimum, field.digits);
  } else if (field.kind == kRealSlider) {
    // Real sliders set their range directly, so a field's digits setting applies only to
    // kRealField.
    sItem->SetItemPrecisionA(item, 0);
    sItem->SetMinFloatValue(item, field.minimum);
    sItem->SetMaxFloatValue(item, field.maximum);
    sItem->SetFloatValue(item, source ? ReadReal(block, *source) : field.minimum);
  } else if (IsIntKind(field.kind)) {
    // The casts truncate toward zero, so a minimum of 0.9 becomes 0 and -1.5 becomes -1.
    const int32_t minimum = static_cast<int32_t>(field.minimum);
    SetUpIntField(item, minimum, static_cast<int32_t>(field.maximum),
                  source ? ReadInt(block, *source) : minimum);
  } else if (field.kind == kPopupList) {
    // A list shared by several pages is filled once and then only selected.
    ListRef list = sItem->GetItemList(item);
    const int32_t id = source ? ReadInt(block, *source) : -1;
    // A list that already has entries, because an earlier page filled the same item, is only
    // re-selected, so its entries are not inserted twice.
    if (list != nullptr && sList->NumberOfEntries(list) > 0) {
      SelectListId(item, id);
    } else {
      FillList(item, field.entries, field.entryCount, id);
    }
  } else if (field.kind == kCheckBox) {
    sItem->SetBooleanValue(item, source ? ReadInt(block, *source) : 0);
  }
  // Each bit of unitStep sets its step to 1 on its own, whatever the field's kind.
  if (field.unitStep & kUnitSmallStep) sItem->SetItemSmallStep(item, 1.0f);
  if (field.unitStep & kUnitLargeStep) sItem->SetItemLargeStep(item, 1.0f);
}

// Copies the changed item's value into its partner item on screen. The int form is used when
// either side is an int kind, so a real slider paired with an int box passes whole numbers.
void CopyPair(DialogRef dialog, const DialogSpec* spec, ItemRef item, const PageSpec* page) {
  const FieldSpec* field = FindField(spec, sItem->GetItemId(item), page);
  if (field == nullptr || field->partner == 0) return;
  const FieldSpec* partner = FindField(spec, field->partner, page);
  ItemRef other = ItemOf(dialog, field->partner);
  if (IsIntKind(field->kind) || (partner != nullptr && IsIntKind(partner->kind))) {
    CopyIntToPartner(item, other);
  } else {
    CopyToPartner(item, other);
  }
}

// ---- Procedures --------------------------------------------------------

struct Context {
  DialogRef dialog;
  const DialogSpec* spec;
  void* block;
  const OpenDialog* open;
};

// Fails when the dialog is not on the stack or has no block. Callers then do no more than the
// default notify.
bool ContextOf(ItemRef item, Context* context) {
  context->dialog = sItem->GetItemDialog(item);
  context->open = FindOpen(context->dialog);
  context->spec = context->open ? context->open->spec : nullptr;
  // The user data is the parameter handle that was given to RunModalDialog.
  context->block = BlockOf<void>(static_cast<MemHandle>(sDialog->GetDialogUserData(context->dialog)));
  return context->spec != nullptr && context->block != nullptr;
}

const PageSpec* ShownPageOf(const Context& c) {
  return PageOf(c.spec, ShownPage(c.dialog, c.spec, c.block));
}

// afterStore runs after every full store and sees the freshly written block.
void StoreAndRelabel(const Context& c) {
  StoreAllFields(c.dialog, c.spec, c.block);
  if (c.spec->afterStore) c.spec->afterStore(c.dialog, c.block);
}

// Newer generation: one procedure for every value item.
void ValueChanged(ItemRef item, NotifierRef notifier) {
  // Order matters here. finalRun is cleared first, because the block no longer matches the last
  // final run (BeginWorkRun reads it). The default notify must come before CopyPair and the store
  // so the item already holds its new value. The bounds are then saved on every change.
  Context c;
  if (!ContextOf(item, &c)) {
    sItem->DefaultNotify(item, notifier);
    return;
  }
  ClearFlag(c.block, c.spec->layout.finalRun);
  sItem->DefaultNotify(item, notifier);
  CopyPair(c.dialog, c.spec, item, ShownPageOf(c));
  StoreAndRelabel(c);
  PreviewAfterChange(c.block, c.spec);
  StoreDialogBounds(c.dialog, c.block, &c.spec->layout);
}

// Older generation: values reach the block on OK, or at once when the
// preview is on and the field drives it.
void FieldChanged(ItemRef item, NotifierRef notifier) {
  // The default notify comes first so that items of unknown dialogs still behave normally.
  sItem->DefaultNotify(item, notifier);
  Context c;
  if (!ContextOf(item, &c)) return;
  ClearFlag(c.block, c.spec->layout.finalRun);
  // Only user changes go further. Buttons and NotifyOnOpen send kUserChangedNotifier so that they
  // pass this test.
  if (!sNotifier->NotifierIs(notifier, kUserChangedNotifier)) return;
  const PageSpec* page = ShownPageOf(c);
  CopyPair(c.dialog, c.spec, item, page);
  int32_t id = sItem->GetItemId(item);
  const FieldSpec* field = FindField(c.spec, id, page);
  bool reacts = id == c.spec->previewItem || (field != nullptr && field->reacts);
  if (!reacts) return;
  // The preview check box is copied into previewOn before it is tested, so switching the preview
  // takes effect at once.
  if (c.spec->previewItem != 0 && Stored(c.spec->layout.previewOn)) {
    *BlockInt(c.block, c.spec->layout.previewOn) =
        sItem->GetBooleanValue(ItemOf(c.dialog, c.spec->previewItem));
  }
  // Values are stored early only while the preview is on; otherwise they wait for OK.
  if (FlagSet(c.block, c.spec->layout.previewOn)) {
    StoreAndRelabel(c);
    StoreDialogBounds(c.dialog, c.block, &c.spec->layout);
  }
  // This runs even with the preview off, so previewCurrent gets cleared.
  PreviewAfterChange(c.block, c.spec);
}

void OkPressed(ItemRef item, NotifierRef notifier) {
  sItem->DefaultNotify(item, notifier);
  Context c;
  if (!ContextOf(item, &c)) return;
  // Stores only on OK-storing dialogs; the bounds are saved only when the spec asks for its place
  // to be remembered.
  if (c.spec->storing == kStoreOnOk) StoreAndRelabel(c);
  if (c.spec->remembersPlace) StoreDialogBounds(c.dialog, c.block, &c.spec->layout);
}

PluginRef PluginOf(const Context& c) {
  // A plug-in reference stored in the block wins over the one pushed with the dialog.
  if (Stored(c.spec->layout.pluginRef)) {
    return *reinterpret_cast<PluginRef*>(static_cast<char*>(c.block) + c.spec->layout.pluginRef);
  }
  return c.open->plugin;
}

void ButtonPressed(ItemRef item, NotifierRef notifier) {
  sItem->DefaultNotify(item, notifier);
  Context c;
  if (!ContextOf(item, &c)) return;
  const ButtonSpec* button = FindButton(c.spec, sItem->GetItemId(item));
  if (button == nullptr) return;
  // A sub-dialog runs on the same parameter handle, so its fields write into the same block, and
  // it nests on the stack above this dialog.
  if (button->subDialog != nullptr) {
    RunSpecDialog(PluginOf(c), button->subDialog,
                  static_cast<MemHandle>(sDialog->GetDialogUserData(c.dialog)));
    return;
  }
  if (button->action == nullptr) return;
  button->action(c.dialog, c.block);
  // After an action, an on-change dialog re-shows every field so that it reflects what the action
  // wrote into the block.
  if (c.spec->storing == kStoreOnChange) ShowAllFields(c.dialog, c.spec, c.block);
  // Each listed item is then notified as if the user had changed it, so its own procedure runs.
  for (int32_t i = 0; i < button->renotifyCount; ++i) {
    sItem->SendNotify(ItemOf(c.dialog, button->renotify[i]), kUserChangedNotifier);
  }
}

ItemNotifyProc FieldProc(const DialogSpec* spec, const FieldSpec& field) {
  // On-change dialogs give every field ValueChanged. Otherwise only reacting or paired fields get
  // FieldChanged, and the rest are read on OK.
  if (spec->storing == kStoreOnChange) return ValueChanged;
  if (field.reacts || field.partner != 0) return FieldChanged;
  return nullptr;
}

void SetUpFieldsOfKinds(DialogRef dialog, const DialogSpec* spec, const void* block,
                        bool (*wanted)(int32_t kind)) {
  // Covers only the dialog's own fields; SetUpPages handles the page fields.
  for (int32_t i = 0; i < spec->fieldCount; ++i) {
    const FieldSpec& field = spec->fields[i];
    if (!wanted(field.kind)) continue;
    SetUpField(dialog, spec, field, block);
    ItemNotifyProc proc = FieldProc(spec, field);
    if (proc != nullptr) sItem->SetNotifyProc(ItemOf(dialog, field.item), proc);
  }
}

void SetUpButtons(DialogRef dialog, const DialogSpec* spec) {
  // The preview item always gets a procedure, even when it is not a field.
  if (spec->previewItem != 0) {
    sItem->SetNotifyProc(ItemOf(dialog, spec->previewItem),
                         spec->storing == kStoreOnChange ? ValueChanged : FieldChanged);
  }
  for (int32_t i = 0; i < spec->buttonCount; ++i) {
    const ButtonSpec& button = spec->buttons[i];
    // A button whose action is StoreAgainAndPreview is wired to ValueChanged, so pressing it
    // stores and previews; the action itself is never called.
    const bool repreviews = button.subDialog == nullptr && button.action == StoreAgainAndPreview;
    sItem->SetNotifyProc(ItemOf(dialog, button.item), repreviews ? ValueChanged : ButtonPressed);
  }
  // OK gets a procedure only when it has something to do.
  if (spec->storing == kStoreOnOk || spec->remembersPlace) {
    sItem->SetNotifyProc(ItemOf(dialog, kOKItem), OkPressed);
  }
}

// Shows a page: its fields enabled with their ranges, values and the
// dialog's change procedures, its texts, its disabled items.
void ShowPage(DialogRef dialog, const DialogSpec* spec, const void* block, int32_t index) {
  const PageSpec* page = PageOf(spec, index);
  if (page == nullptr) return;
  // The page's fields are re-enabled, since another page may have disabled the same item ids.
  for (int32_t i = 0; i < page->fieldCount; ++i) {
    const FieldSpec& field = page->fields[i];
    ItemRef item = ItemOf(dialog, field.item);
    SetUpField(dialog, spec, field, block, page);
    sItem->SetItemEnabled(item, 1);
    ItemNotifyProc proc = FieldProc(spec, field);
    if (proc != nullptr) sItem->SetNotifyProc(item, proc);
  }
  for (int32_t i = 0; i < page->textCount; ++i) {
    sItem->SetItemText(ItemOf(dialog, page->texts[i].item), page->texts[i].text);
  }
  // The disabled list runs last, so it overrides the enabling above for any id on both lists.
  for (int32_t i = 0; i < page->disabledCount; ++i) {
    sItem->SetItemEnabled(ItemOf(dialog, page->disabled[i]), 0);
  }
}

// The page list's procedure: keeps the chosen page id and shows the page.
// It stores nothing else and draws no preview.
void PageChosen(ItemRef item, NotifierRef) {
  Context c;
  if (!ContextOf(item, &c) || c.spec->pages == nullptr) return;
  // ShownPage now reads the list's new selection. The id is written to the block so that it is
  // used again when the dialog reopens.
  const int32_t page = ShownPage(c.dialog, c.spec, c.block);
  *BlockInt(c.block, c.spec->pages->offset) = page;
  ShowPage(c.dialog, c.spec, c.block, page);
}

void SetUpPages(DialogRef dialog, const DialogSpec* spec, const void* block) {
  const PageSetSpec* set = spec->pages;
  if (set == nullptr) return;
  ItemRef list = ItemOf(dialog, set->listItem);
  sItem->SetNotifyProc(list, PageChosen);
  // The list is filled with the block's page selected. If that id is out of range nothing is
  // selected, and ShownPage falls back to page 0.
  FillList(list, set->entries, set->pageCount, *BlockInt(const_cast<void*>(block), set->offset));
  ShowPage(dialog, spec, block, ShownPage(dialog, spec, block));
}

// Fields without storage are skipped. Reals must be finite and within [minimum, maximum], and ints
// are compared against the truncated bounds. List ids must lie in 0 to entryCount - 1, but only
// when the field has entries. Check boxes are not checked.
bool FieldsWithinRanges(const FieldSpec* fields, int32_t count, const void* block) {
  void* raw = const_cast<void*>(block);
  for (int32_t i = 0; i < count; ++i) {
    const FieldSpec& f = fields[i];
    if (!Stored(f.offset)) continue;
    if (IsRealKind(f.kind)) {
      const Real value = *BlockReal(raw, f.offset);
      if (!isfinite(value) || value < f.minimum || value > f.maximum) return false;
    } else if (IsIntKind(f.kind)) {
      const int32_t value = *BlockInt(raw, f.offset);
      if (value < static_cast<int32_t>(f.minimum) || value > static_cast<int32_t>(f.maximum))
        return false;
    } else if (f.kind == kPopupList && f.entries != nullptr) {
      const int32_t id = *BlockInt(raw, f.offset);
      if (id < 0 || id >= f.entryCount) return false;
    }
  }
  return true;
}

bool DialogWithinRanges(const DialogSpec* spec, const void* block, int32_t depth) {
  // Every page is checked, not only the shown one, along with each sub-dialog, which shares the
  // block. Beyond 8 levels deep this stops and counts as within range.
  if (depth > kMaxOpenDialogs) return true;
  if (!FieldsWithinRanges(spec->fields, spec->fieldCount, block)) return false;
  if (const PageSetSpec* set = spec->pages) {
    if (ValidPage(set, *BlockInt(const_cast<void*>(block), set->offset)) < 0) return false;
    for (int32_t p = 0; p < set->pageCount; ++p) {
      if (!FieldsWithinRanges(set->pages[p].fields, set->pages[p].fieldCount, block)) return false;
    }
  }
  for (int32_t i = 0; i < spec->buttonCount; ++i) {
    const DialogSpec* sub = spec->buttons[i].subDialog;
    if (sub != nullptr && !DialogWithinRanges(sub, block, depth + 1)) return false;
  }
  return true;
}

void NotifyOnOpen(DialogRef dialog, const DialogSpec* spec, bool lists) {
  // Called twice by SpecDialogInit: list items (lists true) before the focus is set, all other
  // items after it.
  for (int32_t i = 0; i < spec->notifyOnOpenCount; ++i) {
    int32_t id = spec->notifyOnOpen[i];
    const FieldSpec* field = FindField(spec, id);
    bool isList = field != nullptr && field->kind == kPopupList;
    if (isList == lists) sItem->SendNotify(ItemOf(dialog, id), kUserChangedNotifier);
  }
}

}  // namespace

// ---- Dialogs described by specs ----------------------------------------

int32_t RunSpecDialog(PluginRef plugin, const DialogSpec* spec, MemHandle parameters) {
  // Restoring the saved depth, rather than decrementing, pops this entry together with anything
  // left above it. The result is -1 when the stack is full and the dialog never opened.
  const int32_t depth = gOpenCount;
  if (!PushDialog(spec, plugin)) return -1;
  int32_t result = sDialog->RunModalDialog(plugin, spec->name, spec->resourceId, 0,
                                           SpecDialogInit, parameters);
  gOpenCount = depth;
  return result;
}

HostError RunSpecParameterDialog(HostMessage* message, void (*writeDefaults)(void* block),
                                 int32_t cancel, const DialogSpec* spec) {
  const int32_t depth = gOpenCount;
  // Same push and restore as RunSpecDialog; a full stack gives kBadParameterError.
  if (!PushDialog(spec, message->pluginRef)) return kBadParameterError;
  const ParameterDialog run = {writeDefaults,
                               spec->name,
                               spec->resourceId,
                               SpecDialogInit,
                               cancel,
                               spec->layout.previewCurrent,
                               spec->layout.pluginRef,
                               spec};
  HostError result = RunParameterDialog(message, &run);
  gOpenCount = depth;
  return result;
}

HostError SpecDialogInit(DialogRef dialog) {
  // Rejects the call when no pushed entry is waiting to be bound, which happens for a dialog not
  // opened through the runners or when set-up is called a second time.
  if (gOpenCount == 0 || gOpen[gOpenCount - 1].dialog != nullptr) return kBadParameterError;
  OpenDialog& open = gOpen[gOpenCount - 1];
  open.dialog = dialog;
  const DialogSpec* spec = open.spec;
  const void* block = BlockOf<void>(static_cast<MemHandle>(sDialog->GetDialogUserData(dialog)));
  if (block == nullptr) return kNoParametersError;

  // The bounds are restored first. Fields are then set up by kind: numeric items, then lists, then
  // check boxes.
  RestoreDialogBounds(dialog, block, &spec->layout);
  SetUpFieldsOfKinds(dialog, spec, block, IsNumericKind);
  SetUpFieldsOfKinds(dialog, spec, block, [](int32_t kind) { return kind == kPopupList; });
  SetUpFieldsOfKinds(dialog, spec, block, [](int32_t kind) { return kind == kCheckBox; });
  // A preview check box that is not a field takes its state from the previewOn flag.
  if (spec->previewItem != 0 && !PreviewIsField(spec) && Stored(spec->layout.previewOn)) {
    sItem->SetBooleanValue(ItemOf(dialog, spec->previewItem),
                           *BlockInt(const_cast<void*>(block), spec->layout.previewOn));
  }
  SetUpButtons(dialog, spec);
  SetUpPages(dialog, spec, block);
  NotifyOnOpen(dialog, spec, true);
  if (spec->focusItem != 0) {
    ItemRef focus = ItemOf(dialog, spec->focusItem);
    sItem->FocusItem(focus, 1);
    sItem->SelectItemText(focus);
  }
  NotifyOnOpen(dialog, spec, false);
  return kNoError;
}

void StoreAllFields(DialogRef dialog, const DialogSpec* spec, void* block) {
  // Only the shown page's fields are stored; hidden pages keep their values in the block. The
  // shown page id is written back as well.
  for (int32_t i = 0; i < spec->fieldCount; ++i) StoreField(dialog, spec->fields[i], block);
  if (spec->pages != nullptr) {
    const int32_t shown = ShownPage(dialog, spec, block);
    *BlockInt(block, spec->pages->offset) = shown;
    const PageSpec* page = PageOf(spec, shown);
    for (int32_t i = 0; i < page->fieldCount; ++i) StoreField(dialog, page->fields[i], block);
  }
  if (spec->previewItem != 0 && !PreviewIsField(spec) && Stored(spec->layout.previewOn)) {
    *BlockInt(block, spec->layout.previewOn) =
        sItem->GetBooleanValue(ItemOf(dialog, spec->previewItem));
  }
}

void ShowAllFields(DialogRef dialog, const DialogSpec* spec, const void* block) {
  // Mirrors StoreAllFields in reverse: the dialog's fields, then the shown page's fields, then the
  // preview check box.
  for (int32_t i = 0; i < spec->fieldCount; ++i) ShowField(dialog, spec, spec->fields[i], block);
  if (const PageSpec* page = PageOf(spec, ShownPage(dialog, spec, block))) {
    for (int32_t i = 0; i < page->fieldCount; ++i) {
      ShowField(dialog, spec, page->fields[i], block, page);
    }
  }
  if (spec->previewItem != 0 && !PreviewIsField(spec) && Stored(spec->layout.previewOn)) {
    sItem->SetBooleanValue(ItemOf(dialog, spec->previewItem),
                           *BlockInt(const_cast<void*>(block), spec->layout.previewOn));
  }
}

bool BlockWithinRanges(const DialogSpec* spec, const void* block) {
  // A missing spec or block counts as within range.
  return spec == nullptr || block == nullptr || DialogWithinRanges(spec, block, 0);
}

void StoreAgainAndPreview(DialogRef, void*) {
  // Never called: a button with this action gets the dialog's value-change
  // procedure at set-up (SetUpButtons).
}

// ---- The preview cycle -------------------------------------------------

int32_t BeginWorkRun(void* block, const BlockLayout* layout, HostError* error) {
  *error = kNoError;
  // When a final run follows a preview that is still current, the previewed art is kept:
  // previewCurrent is cleared and 1 is returned without any undo. Otherwise the host undoes the
  // changes and 0 is returned, telling the caller to make the art afresh.
  if (FlagSet(block, layout->finalRun) && FlagSet(block, layout->previewCurrent)) {
    ClearFlag(block, layout->previewCurrent);
    return 1;
  }
  *error = sUndo->UndoChanges();
  return 0;
}

void PreviewAfterChange(void* block, const DialogSpec* spec) {
  const BlockLayout& layout = spec->layout;
  // With the preview off, or no preview routine, previewCurrent is cleared so that the next work
  // run undoes rather than keeps.
  if (!FlagSet(block, layout.previewOn) || spec->runPreview == nullptr) {
    ClearFlag(block, layout.previewCurrent);
    return;
  }
  ClearFlag(block, layout.finalRun);
  // The flag is set before the preview runs and cleared when the preview fails, so a failed
  // preview is never kept.
  if (Stored(layout.previewCurrent)) *BlockInt(block, layout.previewCurrent) = 1;
  if (spec->runPreview(block) != kNoError) ClearFlag(block, layout.previewCurrent);
}

// ---- Building blocks ---------------------------------------------------

void SetUpRealField(ItemRef item, Real minimum, Real maximum, Real value, int32_t digits) {
  sItem->SetItemPrecisionA(item, 0);
  sItem->SetMinFloatValue(item, minimum);
  sItem->SetMaxFloatValue(item, maximum);
  sItem->SetFloatValue(item, value);
  // kHostDigits leaves the host's own precision unchanged.
  if (digits != kHostDigits) sItem->SetItemPrecision(item, digits);
}

void SetUpIntField(ItemRef item, int32_t minimum, int32_t maximum, int32_t value) {
  sItem->SetItemPrecisionA(item, 0);
  sItem->SetMinIntValue(item, minimum);
  sItem->SetMaxIntValue(item, maximum);
  sItem->SetIntValue(item, value);
}

void FillList(ItemRef item, const char* const* entries, int32_t count, int32_t selected) {
  ListRef list = sItem->GetItemList(item);
  if (list == nullptr) return;
  // Entries are inserted at position i with id i, so the ids equal the array indexes and follow
  // array order.
  for (int32_t i = 0; i < count; ++i) {
    EntryRef entry = sList->InsertListEntry(list, i);
    sEntry->SetEntryText(entry, entries[i]);
    sEntry->SetEntryId(entry, i);
  }
  SelectListId(item, selected);
}

void SelectListId(ItemRef item, int32_t id) {
  ListRef list = sItem->GetItemList(item);
  if (list == nullptr) return;
  // An id the list lacks leaves the current selection unchanged.
  EntryRef entry = sList->FindListEntry(list, id);
  if (entry != nullptr) sEntry->SelectEntry(entry, 1);
}

int32_t SelectedListId(ItemRef item) {
  ListRef list = sItem->GetItemList(item);
  if (list == nullptr) return -1;
  EntryRef entry = sList->GetSelectedEntry(list);
  // Returns -1 when there is no list or nothing is selected; StoreField relies on this to leave
  // the stored id alone.
  return entry != nullptr ? sEntry->GetEntryId(entry) : -1;
}

void CopyToPartner(ItemRef from, ItemRef to) {
  if (from == nullptr || to == nullptr) return;
  sItem->SetFloatValue(to, sItem->GetFloatValue(from));
}

void CopyIntToPartner(ItemRef from, ItemRef to) {
  if (from == nullptr || to == nullptr) return;
  sItem->SetIntValue(to, sItem->GetIntValue(from));
}

void StoreDialogBounds(DialogRef dialog, void* block, const BlockLayout* layout) {
  // Both the bounds slot and the boundsValid flag must be stored. The rectangle is copied byte for
  // byte at its offset, and the flag is then set so that RestoreDialogBounds will use it.
  if (!Stored(layout->bounds) || !Stored(layout->boundsValid)) return;
  IntRect rect;
  sDialog->GetDialogBounds(dialog, &rect);
  memcpy(static_cast<char*>(block) + layout->bounds, &rect, sizeof rect);
  *BlockInt(block, layout->boundsValid) = 1;
}

void RestoreDialogBounds(DialogRef dialog, const void* block, const BlockLayout* layout) {
  // Bounds are applied only when the flag is set, so a block whose flag is still 0 keeps the
  // host's placement.
  if (!Stored(layout->bounds) || !FlagSet(block, layout->boundsValid)) return;
  IntRect rect;
  memcpy(&rect, static_cast<const char*>(block) + layout->bounds, sizeof rect);
  sDialog->SetDialogBounds(dialog, &rect);
}

int32_t* BlockInt(void* block, int32_t offset) {
  // No range check is made here; offsets come from the specs and must lie inside the block.
  return reinterpret_cast<int32_t*>(static_cast<char*>(block) + offset);
}

Real* BlockReal(void* block, int32_t offset) {
  return reinterpret_cast<Real*>(static_cast<char*>(block) + offset);
}
