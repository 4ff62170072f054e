// The layer series core that Tierspin, Tiergrow and Tiershift share: every
// selected path (a selected compound path counted once, through its parent)
// becomes a series of copies, each transformed one accumulated step further
// than the last, coloured by the fill/stroke engine and optionally spread
// over new layers, a fixed number of copies per layer.
//
// A filter supplies its accumulators and its per-copy matrix as a
// SeriesFilter; its work routine reads its block into SeriesSettings and
// calls RunSeries with the selection the framework fetched.
#pragma once

#include <stdint.h>

#include "framework/fillstroke.h"
#include "framework/host.h"
#include "plugins/tierspin/series_items.h"

// "Layer Options", the same three entries in every filter of the set.
enum : int32_t {
  kLayerEachPath = 0,  // each object's series starts its own run of layers
  kAllPathsPerLayer = 1,  // copy k of every object before copy k + 1 of any
  kNoLayers = 2,
};
extern const char* const kLayerOptionEntries[3];


// One step of the additive accumulator: the new value of acc for copy k of
// n with the entered amount v. Modes 8, 10, 11 and 13 draw from RandomUnit
// (11 draws twice, the sign first); a mode outside 0 to 14 leaves acc.
Real AdvanceContribution(int32_t mode, int32_t k, int32_t n, Real v, Real acc);

// The centre of a bounds rectangle, in the form left + (right - left)/2.
RealPoint SeriesCentre(const RealRect& bounds);

// What one run knows besides the filter's own state.
struct SeriesRun {
  Real pageWidth;
  Real pageHeight;
  RealPoint selectionCentre;  // set only when the filter asked for it
  RealPoint firstCentre;      // likewise
  int32_t copyCount;          // n
  int32_t object;             // the object's index in the selection list
};

// Which centres a run works out before its loops.
enum : uint32_t {
  kNeedsSelectionCentre = 1u << 0,  // the union of the bounds of the whole selection
  kNeedsFirstCentre = 1u << 1,      // the bounds of the first entry
};

struct SeriesFilter {
  const char* layerTitle;  // one leading space and the filter's word
  int32_t fillVariant;     // the engine's list variant
  // Once per run before the loops: which centres the chosen option needs.
  uint32_t (*centresNeeded)(const void* state);
  // Once per run after the centres are known (may be null).
  void (*begin)(void* state, const SeriesRun& run);
  // Where the accumulators restart: per object, or once for " All Paths/Layer".
  void (*reset)(void* state);
  // Before copy 0 of an object is made, with the object's bounds (may be null).
  void (*firstCopy)(void* state, const RealRect& objectBounds);
  // Advances the accumulators for copy k.
  void (*advance)(void* state, const SeriesRun& run, int32_t k);
  // The matrix of copy k from the bounds of the copy just made.
  void (*transform)(void* state, const SeriesRun& run, int32_t k, const RealRect& bounds,
                    RealMatrix* matrix);
};

// The values of a block that the core uses.
struct SeriesSettings {
  int32_t copyCount;
  int32_t copiesPerLayer;
  int32_t useOriginal;
  int32_t layerOption;
  int32_t finalRun;
  FillStrokeOptions fillStroke;
};

// The series of every object of the selection (null entries skipped, the
// list worked from its last entry to its first). The first host error ends
// the run and is returned; copies made so far stay. A preview run
// deselects every copy and selects the objects again.
HostError RunSeries(const SeriesSettings& settings, const ArtSelection& selection,
                    const SeriesFilter& filter, void* state);
