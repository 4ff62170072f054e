// Series fixture: a newer-generation deliverable that makes a row of copies
// of each selected path and varies their fill, stroke and width along the
// row. It drives the dialog toolkit's table-described procedures, the
// Fill/Stroke Options dialog and the Skip/Create Settings dialog the way the
// series-making filters do: one store-on-change main dialog with a
// slider/edit pair, a list, a check box, the preview, a "&Fill/Stroke..."
// and a "&Skip..." sub-dialog button and a "R&eset" button.
//
// The copy series options shape the work: the selected paths are one series
// (create-first, the second pattern), the copies of each path another
// (skip-first, the first pattern); a left-out copy still takes its place in
// the row. Made copies are spread over new layers " Series", copiesPerLayer
// at a time.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "framework/copyseries.h"
#include "framework/fillstroke.h"
#include "framework/fillstroke_dialog.h"
#include "framework/resources.h"
#include "plugins/fillstroke_presets.h"
#include "plugins/skipcreate_presets.h"

// Kept by the host between uses.
struct SeriesParameters {
  int32_t copyCount;    // copies made of each selected path, 1 to 50
  Real step;            // points each copy lies right of the one before
  int32_t mode;         // entry id of the mode list; kept, not read by the work
  int32_t selectCopies; // the copies stay selected (a copy starts as its source)
  int32_t previewOn;
  FillStrokeOptions fillStroke;
  CopySeriesOptions copySeries;  // the patterns and copiesPerLayer are used
  int32_t finalRun;
  int32_t previewCurrent;
  PluginRef pluginRef;
  IntRect mainDialogBounds;
  int32_t mainBoundsSaved;
  IntRect fillDialogBounds;
  int32_t fillBoundsSaved;
  IntRect skipDialogBounds;
  int32_t skipBoundsSaved;
};
static_assert(sizeof(SeriesParameters) == 276, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, step) == 4, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, previewOn) == 16, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, fillStroke) == 20, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, copySeries) == 112, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, finalRun) == 204, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, previewCurrent) == 208, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, pluginRef) == 212, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, mainDialogBounds) == 216, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, mainBoundsSaved) == 232, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, fillDialogBounds) == 236, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, fillBoundsSaved) == 252, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, skipDialogBounds) == 256, "flat 32-bit layout");
static_assert(offsetof(SeriesParameters, skipBoundsSaved) == 272, "flat 32-bit layout");

// The main dialog and its items.
enum : int32_t {
  kSeriesDialog = kMainDialogId,
  kSeriesPreviewItem = 3,
  kCopyCountItem = 4,     // edit field; pair of the slider
  kCopyCountSlider = 5,   // shows copyCount, stores nothing of its own
  kStepItem = 6,
  kModeItem = 7,
  kSelectCopiesItem = 8,
  kFillStrokeItem = 9,    // opens the Fill/Stroke Options dialog
  kResetItem = 10,
  kSkipItem = 11,         // opens the Skip/Create Settings dialog
  kLayersItem = 12,       // copiesPerLayer, 0 to 20
};

enum : int32_t {
  kMinCopies = 1,
  kMaxCopies = 50,
  kSeriesModes = 4,
  kMaxCopiesPerLayer = 20,
};
inline constexpr Real kStepLimit = 1000.0f;

// The values "R&eset" writes, also those of a new block.
inline constexpr int32_t kDefaultCopyCount = 3;
inline constexpr Real kDefaultStep = 20.0f;
inline constexpr int32_t kDefaultMode = 0;
inline constexpr int32_t kDefaultSelectCopies = 0;
inline constexpr int32_t kDefaultCopiesPerLayer = 0;
inline constexpr SkipCreatePattern kDefaultPattern = {0, 1};

// The title of the layers the work makes.
inline constexpr const char* kSeriesLayerTitle = " Series";

// The Fill/Stroke Options copy: "Fill Dialog", resource 16200, items 401 to
// 423, fill modes 0 to 14.
inline constexpr const FillStrokePreset& kSeriesFillStroke = kDentwellFillStroke;

// The Skip/Create Settings copy: "Skip Dialog", resource 16300, two rows:
// the first ("Vertical Skip/Create", 170 to 173) edits copySeries.pattern,
// the second ("Horizontal Skip/Create", 174 to 177) copySeries.secondPattern;
// OK 1616.
inline constexpr const SkipCreatePreset& kSeriesSkipCreate = kReplicorSkipCreate;
