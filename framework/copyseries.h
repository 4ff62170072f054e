// Copy series options: the small set of options with which the copy-making
// plug-ins shape a series of copies or shapes, independent of its geometry.
//
// Each option is a flat record of 32-bit fields that a parameter block can
// embed where its own fields lie in the same order, plus the state machine
// or formula that evaluates it while a generator runs. CopySeriesOptions
// gathers the whole vocabulary in one record; a plug-in keeps only the
// subset it uses, under its own field names, and hands the pieces to the
// routines below. Angles are degrees in the records and radians in the
// routines; every routine that draws calls RandomUnit in the order its
// comment gives, and draws nothing else.
#pragma once

#include <stddef.h>

#include "framework/fillstroke.h"
#include "framework/plugin.h"

// ---- Skip/create pattern -------------------------------------------------

// Make `create` items, leave out `skip` items, repeat.
struct SkipCreatePattern {
  int32_t skip;    // consecutive items left out
  int32_t create;  // consecutive items made before the next gap
};
static_assert(sizeof(SkipCreatePattern) == 8, "flat 32-bit layout");
static_assert(offsetof(SkipCreatePattern, create) == 4, "flat 32-bit layout");

// How the counters are reloaded during a series. The dialogs' ranges (skip
// 0 to 20, create 1 to 20) make the three alike except for a create of 0,
// which only the unclamped forms keep.
enum : int32_t {
  kClampedCounters = 0,   // create reloads as at least 1, skip as at least 0
  kUnclampedCreate = 1,   // create reloads as it is; skip as at least 0
  kUnclampedCounters = 2, // both reload as they are
};

// Run state of one pattern over one series.
struct SkipCreateState {
  int32_t skipCounter;
  int32_t createCounter;
  int32_t clamping;  // kClampedCounters, kUnclampedCreate or kUnclampedCounters
};

// createCounter = create; skipCounter = skip when skipFirst is set (the first
// skip items of the series are left out before the first made one), else 0.
SkipCreateState SkipCreateBegin(const SkipCreatePattern& pattern, int32_t skipFirst,
                                int32_t clamping);

// Whether the next item of the series is made (1) or left out (0), for each
// item in order. A left-out item reloads createCounter. A left-out item
// still advances everything that grows along the series; only its art is not
// made.
int32_t SkipCreateNext(const SkipCreatePattern& pattern, SkipCreateState* state);

// After a made item: createCounter goes down by 1, and when it becomes
// exactly 0, skipCounter is reloaded. A createCounter that starts at 0
// therefore goes negative and never leaves anything out.
void SkipCreateMade(const SkipCreatePattern& pattern, SkipCreateState* state);

// A pattern that marks items instead of leaving them out (ringcaster's
// factor pattern), consulted once per item: 1 when the item gets the factor
// (counted as made), 0 when it gets none (counted as left out). Start it with
// SkipCreateBegin(pattern, 0, kClampedCounters).
int32_t SkipCreateMarks(const SkipCreatePattern& pattern, SkipCreateState* state);

// ---- Layer distribution ----------------------------------------------------

// Puts every group of copiesPerLayer made items after a new layer of its
// own; copiesPerLayer 0 makes no layer.
struct LayerDistribution {
  int32_t copiesPerLayer;
  int32_t layerCountdown;
};

enum : int32_t {
  kFirstLayerAfterGroup = 0,  // the first copiesPerLayer items stay where new art goes
  kFirstLayerOneEarlier = 1,  // dentwell: the first new layer comes one item earlier
};

LayerDistribution LayerDistributionBegin(int32_t copiesPerLayer, int32_t start);

// Called before each made item (never for a left-out one). When the
// countdown has run out: InsertLayer above all layers, then SetLayerTitle
// (either error is returned at once), and the countdown restarts at
// copiesPerLayer - 1 (not below 0). The new layer is not made current here;
// where the following items land is the host's rule for InsertLayer.
HostError LayerDistributionBeforeItem(LayerDistribution* state, const char* title);

// ---- Rotation centre -------------------------------------------------------

// Where an item is turned about, whatever list offered the choice.
enum : int32_t {
  kPivotOwnCentre = 0,  // the centre of the item's box
  kPivotBottomPoint,    // (cx, bottom)
  kPivotTopLeft,
  kPivotTopPoint,       // (cx, top)
  kPivotTopRight,
  kPivotMiddleLeft,     // (left, cy)
  kPivotMiddleRight,
  kPivotBottomLeft,
  kPivotBottomRight,
  kPivotPathNumber,     // the centre of the selected item at the path number
  kPivotPathPoint,      // an anchor point of the item
  kPivotEntered,        // the entered (x, y)
  kPivotGroupCentre,    // the centre of the whole selection, moved with the item
  kPivotDocumentCentre, // the middle of the page
  kPivotNone,           // no turn at all
};

// The rotation-centre lists: entry texts (each beginning with one space;
// entry id = index) and the pivot of each entry.
enum : int32_t {
  kReplicorCentreList = 0,    // "Rotate Path Options", 5 entries
  kDentwellCentreList = 1,    // dentwell's main dialog, 4 entries
  kRingcasterCentreList = 2,  // ringcaster's ring centre, 13 entries
  kCentreListCount = 3,
};

struct RotationCentreList {
  EntryList entries;
  const int32_t* pivots;
};

extern const RotationCentreList kRotationCentreLists[kCentreListCount];

// The pivot of entry `mode` of a list; kPivotNone for an id the list does not
// have (a block kept by another build, say), so such an item is not turned.
int32_t PivotOfEntry(int32_t list, int32_t mode);

// What the pivots that are not the item's own need, measured by the
// generator (most of it once before the series).
struct PivotContext {
  RealPoint pathNumberCentre;  // MeasurePathNumberCentre
  RealPoint groupCentre;       // selection centre plus the item's series offset
  RealPoint entered;           // the entered centre x and y
  int32_t pointNumber;         // 1-based anchor point number of kPivotPathPoint
};

// The pivot of `item` (one of the kPivot... values). *turns is 0 for
// kPivotNone and for a pivot value outside the list, 1 otherwise. The item's
// box is measured with GetArtBounds (centre l + (r - l) / 2,
// b + (t - b) / 2). kPivotPathPoint gives the anchor of segment M - 1 (M =
// pointNumber), or of segment 0 when the path has fewer than M segments or M
// is below 1; an item that has no segment to read (an empty path, a compound
// path, a group) turns about the centre of its box instead. Host errors are
// returned unchanged. A compound path is measured whole; turning each member
// about the centre of its own box is the generator's choice. An item that is
// not turned takes no random addition either: ask for the pivot first.
HostError RotationPivot(int32_t pivot, ArtRef item, const PivotContext& context,
                        RealPoint* point, int32_t* turns);

// The centre of the box of selection entry N - 1 (N = pathNumber; N larger
// than count, or below 1, counts as 1). count 0 gives kNoSelectionError.
HostError MeasurePathNumberCentre(const ArtRef* selection, int32_t count, int32_t pathNumber,
                                  RealPoint* centre);

// The centre of the union of the boxes of the selection's entries (null
// entries are passed over). No entry gives kNoSelectionError.
HostError MeasureSelectionCentre(const ArtRef* selection, int32_t count, RealPoint* centre);

// ---- Random addition -------------------------------------------------------

// A random extra angle of random sign: 0 without a draw when radians is
// exactly 0; otherwise u1 <= 0.5 gives the sign -1, else +1, and the result is
// u2 * radians * sign (two draws, u1 first).
Real RandomAdditionDraw(Real radians);

// ---- Variants --------------------------------------------------------------

enum : int32_t {
  kVariantDefined = 0,          // " Use defined Variant Interval": n v
  kVariantAlternate = 1,        // v when n is even, 0 when odd
  kVariantAlternateMinus = 2,   // v when n is even, -v when odd
  kVariantAccumulate = 3,       // n n v
  kVariantRandom = 4,           // u v n (one draw)
  kVariantIntervalModes = 5,
};
extern const char* const kVariantIntervalEntries[kVariantIntervalModes];

// The extra offset along the series of the item with series index n. Even
// and odd go by the remainder of n / 2 with the sign of n. A mode outside the
// list gives 0 without a draw.
Real VariantOffset(int32_t mode, Real variant, int32_t n);

enum : int32_t {
  kRotationBasicAdd = 0,             // v
  kRotationAccumulate = 1,           // current + v
  kRotationAccumulatedRandom = 2,    // current + u v
  kRotationRandom = 3,               // u v
  kRotationAccumulatedAlternate = 4, // v when (p mod 2) + current is exactly 0, else 0
  kRotationAlternate = 5,            // v when p is even, else 0
  kRotationVariantModes = 6,
};
extern const char* const kRotationVariantEntries[kRotationVariantModes];

// The new value of a running variant angle (radians) before item p of a
// series. Modes 2 and 3 draw once. A mode outside the list keeps the current
// value without a draw.
Real RotationVariantUpdate(int32_t mode, Real variant, Real current, int32_t p);

// ---- Multi-pass repetition ---------------------------------------------------

// Replicor's form: the whole series made passCount times, each pass moved
// further along a direction and with a smaller colour factor.
struct MultiPassSettings {
  int32_t passCount;  // 1 to 20
  Real passRadius;    // points added per pass
  Real passAngle;     // degrees: the direction of the passes
  Real passFill;      // percent: the colour factor of each pass relative to the one before
};
static_assert(sizeof(MultiPassSettings) == 16, "flat 32-bit layout");
static_assert(offsetof(MultiPassSettings, passFill) == 12, "flat 32-bit layout");

struct MultiPassState {
  int32_t pass;      // 0-based index of the current pass
  Real radius;       // points
  Real angle;        // radians
  Real fillFactor;   // for the fill/stroke engine
};

// Pass 0: radius 0, angle 0, fill factor 1.
MultiPassState MultiPassBegin();

// After each pass: the radius grows by passRadius, the fill factor is
// multiplied by passFill / 100 and the angle is set (not added) to passAngle.
void MultiPassNext(const MultiPassSettings& settings, MultiPassState* state);

// The extra move of every item of the current pass: (r cos a, r sin a).
RealPoint MultiPassShift(const MultiPassState& state);

// ---- The whole vocabulary ----------------------------------------------------

// Every copy series option in one flat record, in the order of the dialogs
// that edit them.
struct CopySeriesOptions {
  // The dialog's first row (replicor: vertical) and second row (replicor:
  // horizontal; ringcaster: the factor pattern).
  SkipCreatePattern pattern;
  SkipCreatePattern secondPattern;
  int32_t copiesPerLayer;    // 0 to 20
  int32_t rotateAround;      // entry id of the plug-in's rotation-centre list
  int32_t pathNumber;        // 1-based position in the selection
  int32_t pointNumber;       // 1-based anchor point number
  Real centreX, centreY;     // points
  Real randomAddition;       // degrees, -40 to 40
  int32_t vIntervalMode;     // VariantIntervalMode per direction
  Real vVariant;             // points, -50 to 50
  int32_t hIntervalMode;
  Real hVariant;
  int32_t vRotationMode;     // RotationVariantMode per direction
  Real vRotationVariant;     // degrees, -20 to 20
  int32_t hRotationMode;
  Real hRotationVariant;
  MultiPassSettings passes;
};
static_assert(sizeof(CopySeriesOptions) == 23 * 4, "flat 32-bit layout");
static_assert(offsetof(CopySeriesOptions, secondPattern) == 2 * 4, "flat 32-bit layout");
static_assert(offsetof(CopySeriesOptions, copiesPerLayer) == 4 * 4, "flat 32-bit layout");
static_assert(offsetof(CopySeriesOptions, centreX) == 8 * 4, "flat 32-bit layout");
static_assert(offsetof(CopySeriesOptions, randomAddition) == 10 * 4, "flat 32-bit layout");
static_assert(offsetof(CopySeriesOptions, vIntervalMode) == 11 * 4, "flat 32-bit layout");
static_assert(offsetof(CopySeriesOptions, hRotationVariant) == 18 * 4, "flat 32-bit layout");
static_assert(offsetof(CopySeriesOptions, passes) == 19 * 4, "flat 32-bit layout");
