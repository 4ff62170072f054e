/*
 * Clamps the stroke width of each selected path or path-like art between two widths kept in the
 * host's parameter block. WriteDefaults fills the block with 0 and 50, the dialog writes both
 * fields back only on OK, each limited to 0 through kWidthLimit, and the filter then hands the
 * selection to WeightclampWork. That function orders the two bounds before clamping, so the user
 * may type them either way round.
 */
#include "plugins/weightclamp/weightclamp.h"

#include "framework/filter.h"

namespace {

// Byte offset of a block field as an int32_t, which is how each dialog field finds the value it
// shows and stores.
#define AT(field) static_cast<int32_t>(offsetof(WeightclampParameters, field))

const Real kWidthLimit = 10000.0f;

void WriteDefaults(void* raw) {
  WeightclampParameters* block = static_cast<WeightclampParameters*>(raw);
  block->minimumWidth = 0.0f;
  block->maximumWidth = 50.0f;
}

// ---- The work ----------------------------------------------------------

HostError WeightclampWork(void* raw, const ArtSelection& selection) {
  const WeightclampParameters* block = static_cast<const WeightclampParameters*>(raw);
  Real low = block->minimumWidth;
  Real high = block->maximumWidth;
  // The block keeps the widths as typed; with minimum 40 and maximum 10 the bounds become 10 to
  // 40, so a width of 5 turns into 10.
  if (low > high) {
    Real swap = low;
    low = high;
    high = swap;
  }
  for (int32_t i = 0; i < selection.count; ++i) {
    PathStyle style;
    // An art whose style cannot be read is left alone and the loop goes on to the next.
    if (sStyle->GetPathStyle(selection.arts[i], &style) != kNoError) continue;
    // Since low is at most high here, the two tests never both fire: a width of 60 with bounds 0
    // to 50 becomes 50.
    if (style.strokeWidth > high) style.strokeWidth = high;
    if (style.strokeWidth < low) style.strokeWidth = low;
    sStyle->SetPathStyle(selection.arts[i], &style);  // a style that cannot be written stays as it was
  }
  // Failed reads or writes of a style do not make the run fail.
  return kNoError;
}

// ---- Dialog ------------------------------------------------------------

// The fields are read only when the user confirms.
const FieldSpec kFields[] = {
    RealField(kMinimumItem, AT(minimumWidth), 0.0f, kWidthLimit),
    RealField(kMaximumItem, AT(maximumWidth), 0.0f, kWidthLimit),
};

constexpr DialogSpec kDialog = Dialog("Weightclamp", kWeightclampDialog, kStoreOnOk)
                                   .Fields(kFields)
                                   .Focus(kMinimumItem);

const int16_t kTypes[] = {kPathArt, kPathLikeArt};

// Only arts of the two types in kTypes are accepted for the selection.
const FilterSpec kFilter = Filter(&kDialog, WriteDefaults, kCancelNoUndo,
                                  Selection(kTypes, kNeedsSelection), WeightclampWork);

}  // namespace

const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Weightclamp",
    kFixedForm,
    " Corvane Extras",
    " Weightclamp...",
    kMenuCodesB,
    0,
    kDocumentRow | kUndoRow | kLayerRow | kTagRow | kBezierRow | kNotifierRow | kListRow | kEntryRow,
    nullptr,
    nullptr,
    sizeof(WeightclampParameters),
    &kFilter,
};
