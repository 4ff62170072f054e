// A deliverable whose work takes the host's process down, as a faulty
// plug-in would: it first changes the document (so there is something to
// lose), then writes through a null pointer.
#include <stddef.h>
#include <stdint.h>

#include "framework/filter.h"
#include "framework/resources.h"

namespace {

struct CrasherParameters {
  float width;
};

#define AT(field) static_cast<int32_t>(offsetof(CrasherParameters, field))

void WriteDefaults(void* raw) { static_cast<CrasherParameters*>(raw)->width = 3.0f; }

HostError CrasherWork(void* raw, const ArtSelection& selection) {
  const CrasherParameters* block = static_cast<const CrasherParameters*>(raw);
  for (int32_t i = 0; i < selection.count; ++i) {
    PathStyle style;
    if (sStyle->GetPathStyle(selection.arts[i], &style) != kNoError) continue;
    style.strokeWidth = block->width;
    sStyle->SetPathStyle(selection.arts[i], &style);
  }
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  return kNoError;
}

const FieldSpec kFields[] = {RealField(301, AT(width), 0.0f, 100.0f)};

constexpr DialogSpec kDialog = Dialog("Crasher", kOlderMainDialogId, kStoreOnOk).Fields(kFields).Focus(301);

const int16_t kTypes[] = {kPathArt, kPathLikeArt};

const FilterSpec kFilter =
    Filter(&kDialog, WriteDefaults, kCancelNoUndo, Selection(kTypes, kNeedsSelection), CrasherWork);

}  // namespace

const PluginDefinition kPluginDefinition = {
    kOlderGeneration,
    "Crasher",
    kFixedForm,
    " Corvane Fixtures",
    " Crasher...",
    kMenuCodesB,
    0,
    kDocumentRow | kUndoRow | kLayerRow | kTagRow | kBezierRow | kNotifierRow | kListRow | kEntryRow,
    nullptr,
    nullptr,
    sizeof(CrasherParameters),
    &kFilter,
};
