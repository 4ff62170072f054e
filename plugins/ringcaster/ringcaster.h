// Ringcaster: turns each selected path into a ring of copies. Every copy is
// turned about a ring centre by its own ring angle, pushed away from that
// centre, optionally scaled and turned about its own centre, and coloured by
// the fill/stroke engine; gaps, a factor pattern, passes with per-pass
// factors and new layers shape the series.
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/fillstroke.h"
#include "framework/host.h"
#include "framework/resources.h"

// Kept by the host between uses; the order of the fields is the stored
// layout. Amounts as entered: percent, points and degrees.
struct RingcasterParameters {
  int32_t previewOn;
  int32_t copies;          // ring steps per pass
  Real scaleX, scaleY;     // percent of the original
  Real shiftX, shiftY;     // points added to the push distance
  Real initialGap;         // push distance of every copy
  Real pathShift;          // push distance added per copy made before
  int32_t ringCentreMode;  // entry id of the ring-centre list
  Real angleShift;         // degrees added to every ring angle
  int32_t pathNumber;      // 1-based position in the selection
  int32_t pointNumber;     // 1-based anchor point number
  Real centreX, centreY;   // the entered centre
  Real useAngle;           // degrees between ring steps; 0 spreads them over arcOverride
  Real arcOverride;        // degrees
  Real pathRotate;         // degrees: each copy's own turn
  Real alternateShift;     // points added to the push of even ring steps
  int32_t alternateFlip;
  int32_t copiesPerLayer;  // counted in made ring steps
  int32_t deleteOriginal;
  int32_t scaleSelected;
  // Multi Pass Settings.
  int32_t passCount;
  Real passRadialShift;    // points per pass
  Real passAngularShift;   // degrees per pass
  Real passUseAngle;       // degrees added to useAngle per pass
  Real passArc;            // degrees added to arcOverride per pass
  Real passScaleX, passScaleY;   // percent: per-pass factors
  Real passShiftX, passShiftY;
  Real passPattern;
  Real passFill;
  Real passStrokeWeight;
  // Skip/Create/Patterns Settings.
  int32_t skip;
  int32_t create;
  Real factor;             // percent
  int32_t factorSkip;
  int32_t factorCreate;
  int32_t factorOnPassRadial;
  int32_t factorOnPassAngular;
  int32_t factorOnScaleX;
  int32_t factorOnScaleY;
  int32_t factorOnShiftX;
  int32_t factorOnShiftY;
  int32_t factorOnAngleShift;
  FillStrokeOptions fillStroke;
  int32_t finalRun;
  int32_t previewCurrent;
  PluginRef pluginRef;
  IntRect mainDialogBounds;
  IntRect fillDialogBounds;
  IntRect skipDialogBounds;
  IntRect multiDialogBounds;
  int32_t mainBoundsSaved;
  int32_t fillBoundsSaved;
  int32_t skipBoundsSaved;
  int32_t multiBoundsSaved;
};
#define RINGCASTER_FIELD(name, n) \
  static_assert(offsetof(RingcasterParameters, name) == ((n) - 1) * 4, "flat 32-bit layout")
RINGCASTER_FIELD(copies, 2);
RINGCASTER_FIELD(scaleX, 3);
RINGCASTER_FIELD(shiftX, 5);
RINGCASTER_FIELD(initialGap, 7);
RINGCASTER_FIELD(pathShift, 8);
RINGCASTER_FIELD(ringCentreMode, 9);
RINGCASTER_FIELD(angleShift, 10);
RINGCASTER_FIELD(pathNumber, 11);
RINGCASTER_FIELD(pointNumber, 12);
RINGCASTER_FIELD(centreX, 13);
RINGCASTER_FIELD(useAngle, 15);
RINGCASTER_FIELD(arcOverride, 16);
RINGCASTER_FIELD(pathRotate, 17);
RINGCASTER_FIELD(alternateShift, 18);
RINGCASTER_FIELD(alternateFlip, 19);
RINGCASTER_FIELD(copiesPerLayer, 20);
RINGCASTER_FIELD(deleteOriginal, 21);
RINGCASTER_FIELD(scaleSelected, 22);
RINGCASTER_FIELD(passCount, 23);
RINGCASTER_FIELD(passRadialShift, 24);
RINGCASTER_FIELD(passArc, 27);
RINGCASTER_FIELD(passScaleX, 28);
RINGCASTER_FIELD(passShiftY, 31);
RINGCASTER_FIELD(passPattern, 32);
RINGCASTER_FIELD(passFill, 33);
RINGCASTER_FIELD(passStrokeWeight, 34);
RINGCASTER_FIELD(skip, 35);
RINGCASTER_FIELD(create, 36);
RINGCASTER_FIELD(factor, 37);
RINGCASTER_FIELD(factorSkip, 38);
RINGCASTER_FIELD(factorCreate, 39);
RINGCASTER_FIELD(factorOnPassRadial, 40);
RINGCASTER_FIELD(factorOnAngleShift, 46);
RINGCASTER_FIELD(fillStroke, 47);
RINGCASTER_FIELD(finalRun, 70);
RINGCASTER_FIELD(previewCurrent, 71);
RINGCASTER_FIELD(pluginRef, 72);
RINGCASTER_FIELD(mainDialogBounds, 73);
RINGCASTER_FIELD(fillDialogBounds, 77);
RINGCASTER_FIELD(skipDialogBounds, 81);
RINGCASTER_FIELD(multiDialogBounds, 85);
RINGCASTER_FIELD(mainBoundsSaved, 89);
RINGCASTER_FIELD(multiBoundsSaved, 92);
#undef RINGCASTER_FIELD
static_assert(sizeof(RingcasterParameters) == 368, "92 fields of 32 bits");

// The main dialog 16100 and its items (edit / slider pairs).
enum : int32_t {
  kRingcasterDialog = kMainDialogId,
  kRingPreviewItem = 3,
  kRingCopiesItem = 4,
  kRingCopiesSlider = 5,
  kRingScaleXItem = 6,
  kRingScaleYItem = 7,
  kRingScaleXSlider = 8,
  kRingScaleYSlider = 9,
  kRingShiftXItem = 10,
  kRingShiftYItem = 11,
  kRingShiftXSlider = 12,
  kRingShiftYSlider = 13,
  kRingInitialGapItem = 14,
  kRingInitialGapSlider = 15,
  kRingPathShiftItem = 16,
  kRingPathShiftSlider = 17,
  kRingCentreList = 18,
  kRingAngleShiftItem = 19,
  kRingAngleShiftSlider = 20,
  kRingPathNumberItem = 21,
  kRingPathNumberSlider = 22,
  kRingPointNumberItem = 23,
  kRingPointNumberSlider = 24,
  kRingCentreXItem = 25,
  kRingCentreYItem = 26,
  kRingCentreXSlider = 27,
  kRingCentreYSlider = 28,
  kRingUseAngleItem = 29,
  kRingUseAngleSlider = 30,
  kRingArcItem = 31,
  kRingArcSlider = 32,
  kRingPathRotateItem = 33,
  kRingPathRotateSlider = 34,
  kRingAlternateShiftItem = 35,
  kRingAlternateShiftSlider = 36,
  kRingAlternateFlipItem = 37,
  kRingLayersItem = 38,
  kRingLayersSlider = 39,
  kRingDeleteOriginalItem = 40,
  kRingScaleSelectedItem = 41,
  kRingRandomItem = 42,
  kRingFillStrokeItem = 43,
  kRingSkipItem = 44,
  kRingMultiItem = 45,
  kRingResetItem = 46,
};

// "Skip/Create/Patterns Settings", 16300.
enum : int32_t {
  kRingPatternsDialog = kSecondSubDialogId,
  kRingSkipValueItem = 102,
  kRingCreateValueItem = 103,
  kRingSkipValueSlider = 104,
  kRingCreateValueSlider = 105,
  kRingFactorItem = 106,
  kRingFactorSlider = 107,
  kRingFactorSkipItem = 108,
  kRingFactorCreateItem = 109,
  kRingFactorSkipSlider = 110,
  kRingFactorCreateSlider = 111,
  kRingFactorOnPassRadialItem = 112,
  kRingFactorOnPassAngularItem = 113,
  kRingFactorOnScaleXItem = 114,
  kRingFactorOnScaleYItem = 115,
  kRingFactorOnShiftXItem = 116,
  kRingFactorOnShiftYItem = 117,
  kRingFactorOnAngleShiftItem = 118,
};

// "Multi Pass Settings", 16400.
enum : int32_t {
  kRingMultiDialog = kThirdSubDialogId,
  kRingPassCountItem = 72,
  kRingPassCountSlider = 73,
  kRingPassRadialItem = 74,
  kRingPassRadialSlider = 75,
  kRingPassAngularItem = 76,
  kRingPassAngularSlider = 77,
  kRingPassUseAngleItem = 78,
  kRingPassUseAngleSlider = 79,
  kRingPassArcItem = 80,
  kRingPassArcSlider = 81,
  kRingPassScaleXItem = 82,
  kRingPassScaleXSlider = 83,
  kRingPassScaleYItem = 84,
  kRingPassScaleYSlider = 85,
  kRingPassShiftXItem = 86,
  kRingPassShiftXSlider = 87,
  kRingPassShiftYItem = 88,
  kRingPassShiftYSlider = 89,
  kRingPassPatternItem = 90,
  kRingPassPatternSlider = 91,
  kRingPassFillItem = 92,
  kRingPassFillSlider = 93,
  kRingPassWeightItem = 94,
  kRingPassWeightSlider = 95,
};

// The ring centres (entry ids of list 18).
enum : int32_t {
  kRingBottomPoint = 0,
  kRingPathCentre = 1,
  kRingPathNumber = 9,
  kRingPathPoint = 10,
  kRingEnteredCentre = 11,
  kRingDocumentCentre = 12,
  kRingCentres = 13,
};

// The work of a preview (finalRun 0) or of Go (finalRun 1): the rings of
// copies of every selected path, in passes. The selection is the list of
// selected paths and compound paths, members of a selected compound path
// still in it.
HostError RingcasterGenerator(const RingcasterParameters* block, const ArtSelection& selection);
