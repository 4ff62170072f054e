// The Skip/Create Settings dialog: the sub-dialog that edits one or two
// skip/create patterns of a plug-in, as a DialogSpec of the toolkit.
//
// Each row is an edit field and slider for skip (0 to 20) and an edit field
// and slider for create (1 to 20), integers. Every change of any item copies
// the edit field and its slider into each other, stores every item into the
// block, redraws the main dialog's preview when it is on and remembers the
// dialog's place (kStoreOnChange). The dialog has only an OK button; the
// main dialog's Cancel restores the block.
//
// A plug-in declares, at namespace scope:
//
//   constexpr SkipCreateDialogSetup kSkipSetup = MakeSkipCreateSetup(
//       kReplicorSkipCreate,
//       SkipCreateOffsets{{PatternFields(offsetof(Block, vSkip)),
//                          PatternFields(offsetof(Block, hSkip))}},
//       BlockLayout{...the main run state, the skip dialog's rectangle...}, RunPreview);
//   constexpr SkipCreateFieldTable kSkipFields = SkipCreateFieldSpecs(kSkipSetup);
//   constexpr DialogSpec kSkipDialog = SkipCreateDialogSpec(kSkipSetup, kSkipFields);
//
// and puts SkipCreateButton(itemId, &kSkipDialog) into its main dialog's
// button table. The resource is framework/resources/skipcreate.rc; the
// copies of the plug-ins that carry the dialog are in
// plugins/skipcreate_presets.h.
#pragma once

#include <stddef.h>

#include "framework/copyseries.h"
#include "framework/dialogs.h"

// Ranges of the fields.
enum : int32_t {
  kSkipMinimum = 0,
  kSkipMaximum = 20,
  kCreateMinimum = 1,
  kCreateMaximum = 20,
  kMaxSkipCreateRows = 2,
};

// Item ids of one row.
struct SkipCreateRowItems {
  int32_t skip;
  int32_t create;
  int32_t skipSlider;
  int32_t createSlider;
};

// What differs between the plug-ins' copies of the dialog.
struct SkipCreatePreset {
  const char* name;   // the dialog name given to RunModalDialog
  int32_t resourceId;
  int32_t rowCount;   // 1 or 2
  SkipCreateRowItems rows[kMaxSkipCreateRows];
  int32_t ok;         // the OK button; it has no procedure unless it is item 1
  int32_t sliderStep; // kUnitSmallStep or kUnitLargeStep: how the sliders get their step of 1
};

// Byte offsets of one row's values in the block. A slider whose offset is
// kNotStored shows and keeps its edit field's value; a block that keeps a
// copy of each slider's value names its own field.
struct SkipCreateRowOffsets {
  int32_t skip;
  int32_t create;
  int32_t skipSlider;
  int32_t createSlider;
};

struct SkipCreateOffsets {
  SkipCreateRowOffsets rows[kMaxSkipCreateRows];
};

// A SkipCreatePattern kept whole at byte offset `at`; its sliders keep
// nothing of their own.
constexpr SkipCreateRowOffsets PatternFields(size_t at) {
  return {static_cast<int32_t>(at + offsetof(SkipCreatePattern, skip)),
          static_cast<int32_t>(at + offsetof(SkipCreatePattern, create)), kNotStored,
          kNotStored};
}

// A SkipCreatePattern at `at` followed by a copy of each slider's value
// (skip slider, then create slider).
constexpr SkipCreateRowOffsets PatternFieldsWithSliderCopies(size_t at) {
  return {static_cast<int32_t>(at), static_cast<int32_t>(at + 4), static_cast<int32_t>(at + 8),
          static_cast<int32_t>(at + 12)};
}

struct SkipCreateDialogSetup {
  SkipCreatePreset preset;
  SkipCreateOffsets fields;
  // The main dialog's run state (finalRun, previewOn, previewCurrent,
  // pluginRef) and this dialog's own rectangle and its flag.
  BlockLayout layout;
  // The main dialog's work routine.
  HostError (*runPreview)(void* block);
};

constexpr SkipCreateDialogSetup MakeSkipCreateSetup(const SkipCreatePreset& preset,
                                                    const SkipCreateOffsets& fields,
                                                    const BlockLayout& layout,
                                                    HostError (*runPreview)(void* block)) {
  return {preset, fields, layout, runPreview};
}

enum : int32_t {
  kSkipCreateFieldsPerRow = 4,
  kMaxSkipCreateFields = kMaxSkipCreateRows * kSkipCreateFieldsPerRow,
};

// Row by row: skip field, skip slider, create field, create slider.
struct SkipCreateFieldTable {
  FieldSpec fields[kMaxSkipCreateFields];
  int32_t count;
};

namespace skipcreate_detail {

constexpr FieldSpec Edit(int32_t item, int32_t offset, int32_t minimum, int32_t maximum,
                         int32_t slider) {
  FieldSpec f = {};
  f.item = item;
  f.kind = kIntField;
  f.offset = offset;
  f.minimum = static_cast<Real>(minimum);
  f.maximum = static_cast<Real>(maximum);
  f.partner = slider;
  return f;
}

constexpr FieldSpec Slider(int32_t item, int32_t offset, int32_t minimum, int32_t maximum,
                           int32_t edit, int32_t step) {
  FieldSpec f = Edit(item, offset, minimum, maximum, edit);
  f.kind = kIntSlider;
  f.unitStep = step;
  return f;
}

}  // namespace skipcreate_detail

constexpr SkipCreateFieldTable SkipCreateFieldSpecs(const SkipCreateDialogSetup& setup) {
  namespace d = skipcreate_detail;
  SkipCreateFieldTable table = {};
  const SkipCreatePreset& p = setup.preset;
  const int32_t rows = p.rowCount < kMaxSkipCreateRows ? p.rowCount : kMaxSkipCreateRows;
  for (int32_t r = 0; r < rows; ++r) {
    const SkipCreateRowItems& items = p.rows[r];
    const SkipCreateRowOffsets& at = setup.fields.rows[r];
    table.fields[table.count++] =
        d::Edit(items.skip, at.skip, kSkipMinimum, kSkipMaximum, items.skipSlider);
    table.fields[table.count++] = d::Slider(items.skipSlider, at.skipSlider, kSkipMinimum,
                                            kSkipMaximum, items.skip, p.sliderStep);
    table.fields[table.count++] =
        d::Edit(items.create, at.create, kCreateMinimum, kCreateMaximum, items.createSlider);
    table.fields[table.count++] = d::Slider(items.createSlider, at.createSlider, kCreateMinimum,
                                            kCreateMaximum, items.create, p.sliderStep);
  }
  return table;
}

// The dialog; `fields` must be the table made from the same setup and live
// as long as the DialogSpec (both at namespace scope).
constexpr DialogSpec SkipCreateDialogSpec(const SkipCreateDialogSetup& setup,
                                          const SkipCreateFieldTable& fields) {
  DialogSpec spec = {};
  spec.name = setup.preset.name;
  spec.resourceId = setup.preset.resourceId;
  spec.storing = kStoreOnChange;
  spec.fields = fields.fields;
  spec.fieldCount = fields.count;
  spec.buttons = nullptr;
  spec.buttonCount = 0;
  spec.layout = setup.layout;
  spec.previewItem = 0;  // the preview box is the main dialog's
  spec.runPreview = setup.runPreview;
  spec.afterStore = nullptr;
  spec.focusItem = setup.preset.rows[0].skip;
  spec.notifyOnOpen = nullptr;
  spec.notifyOnOpenCount = 0;
  // Restores its place at set-up; stores it on every change (and on OK where
  // the OK button is item 1).
  spec.remembersPlace = 1;
  spec.pages = nullptr;
  return spec;
}

// The main dialog's button that opens the dialog ("&Skip...").
constexpr ButtonSpec SkipCreateButton(int32_t item, const DialogSpec* dialog) {
  return SubDialogButton(item, dialog);
}
