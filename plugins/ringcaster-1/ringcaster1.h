// Ringcaster's earlier edition: each selected path copied once per ring
// step, turned about a ring centre chosen by check boxes, pushed outward,
// scaled and turned about itself, repeated in passes, where the measures
// that vary are BounceRows that walk from ring step to ring step, two factor
// patterns mark steps, and colours are scaled from each copy's own. One
// dialog, no sub-dialogs.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "framework/resources.h"
#include "framework/stepping.h"

// The per-pass factors ("Multi" column), in dialog order.
enum : int32_t {
  kPassScaleV = 0,
  kPassScaleH,
  kPassShiftV,
  kPassShiftH,
  kPassFill,
  kPassStroke,
  kPassWidth,
  kPassPattern1,
  kPassPattern2,
  kPassFactors
};

// The "Ptn" targets, in dialog order.
enum : int32_t {
  kTargetPassRadial = 0,
  kTargetPassAngular,
  kTargetScaleV,
  kTargetScaleH,
  kTargetShiftV,
  kTargetShiftH,
  kTargetAngleShift,
  kPatternTargets
};

// The ring centre grid's boxes, in block order.
enum : int32_t {
  kBoxTopLeft = 0,
  kBoxTop,
  kBoxTopRight,
  kBoxMiddleLeft,
  kBoxMiddleRight,
  kBoxBottomLeft,
  kBoxBottom,
  kBoxBottomRight,
  kBoxPoints
};

enum : int32_t { kEarlyRingcasterSpares = 6 };

// Kept by the host between uses.
struct EarlyRingcasterParameters {
  BounceRow passRadialShift;   // points added to the push per pass
  BounceRow passAngularShift;  // degrees added to the ring angle per pass
  BounceRow scaleV;            // percent
  BounceRow scaleH;
  BounceRow shiftV;            // points added to the push, y
  BounceRow shiftH;            // x
  BounceRow angleShift;        // degrees added to every ring angle
  BounceRow fillScale;         // percent of each copy's own colours
  BounceRow strokeScale;
  BounceRow widthScale;
  BounceRow pattern1;          // the factor of the first pattern, percent
  BounceRow pattern2;
  Real passFactor[kPassFactors];  // percent, applied after each pass
  Real useAngle;        // degrees between ring steps; 0 spreads them over the arc
  Real arcOverride;     // degrees
  Real initialGap;      // points
  Real passUseAngle;    // degrees added to useAngle per pass
  Real passArc;         // degrees added to arcOverride per pass
  Real pathRotate;      // degrees, each copy about itself
  Real rotateCentreX;   // points
  Real rotateCentreY;
  Real pathShift;       // points added per copy made before
  Real alternateShift;  // points added to every other ring step
  IntBounceRow skip;
  IntBounceRow create;
  IntBounceRow copiesPerLayer;  // ring steps per new layer; 0: no layers
  int32_t pattern1Skip;
  int32_t pattern1Create;
  int32_t pattern2Skip;
  int32_t pattern2Create;
  int32_t copiesSlider;
  int32_t passCountSlider;
  int32_t copies;     // ring steps per pass
  int32_t passCount;
  int32_t pathNumber;   // 1-based, the centre of "Rotate Around"
  int32_t pointNumber;  // 1-based, the anchor point of "Rotate Point"
  int32_t channel[4];
  int32_t deleteOriginal;
  int32_t randomColour;
  int32_t alternateFlip;
  int32_t patternTarget[kPatternTargets];
  int32_t rotateObject;
  int32_t boxPoint[kBoxPoints];
  int32_t rotateAround;
  int32_t rotatePoint;
  int32_t previewOn;
  int32_t rotateCentre;
  int32_t scaleSelectedCentre;
  int32_t finalRun;
  int32_t spare[kEarlyRingcasterSpares];
  int32_t previewCurrent;
};
static_assert(sizeof(EarlyRingcasterParameters) == 125 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, pattern2) == 44 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, passFactor) == 48 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, useAngle) == 57 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, alternateShift) == 66 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, skip) == 67 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, copiesPerLayer) == 75 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, pattern1Skip) == 79 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, copies) == 85 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, channel) == 89 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, patternTarget) == 96 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, rotateObject) == 103 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, boxPoint) == 104 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, rotateAround) == 112 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, previewOn) == 114 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, finalRun) == 117 * 4, "flat 32-bit layout");
static_assert(offsetof(EarlyRingcasterParameters, previewCurrent) == 124 * 4, "flat 32-bit layout");

// Dialog items. A row's four items are step, start, minimum, maximum from
// its first item.
enum : int32_t {
  kRingcaster1Dialog = kMainDialogId,
  kRing1PreviewItem = 3,
  kRing1PassRadialItem = 4,
  kRing1PassAngularItem = 8,
  kRing1ScaleVItem = 12,
  kRing1ScaleHItem = 16,
  kRing1ShiftVItem = 20,
  kRing1ShiftHItem = 24,
  kRing1AngleShiftItem = 28,
  kRing1FillItem = 32,
  kRing1LineItem = 36,
  kRing1WeightItem = 40,
  kRing1Pattern1Item = 44,
  kRing1Pattern2Item = 48,
  kRing1MultiFirstItem = 52,  // to 60, in kPass... order
  kRing1UseAngleItem = 61,
  kRing1ArcOverrideItem = 62,
  kRing1InitialGapItem = 63,
  kRing1PassUseAngleItem = 64,
  kRing1PassArcItem = 65,
  kRing1PathRotateItem = 66,
  kRing1RotateCentreXItem = 67,
  kRing1RotateCentreYItem = 68,
  kRing1PathShiftItem = 69,
  kRing1SkipItem = 70,
  kRing1CreateItem = 74,
  kRing1LayersItem = 78,
  kRing1Pattern1SkipItem = 82,
  kRing1Pattern1CreateItem = 83,
  kRing1Pattern2SkipItem = 84,
  kRing1Pattern2CreateItem = 85,
  kRing1CopiesItem = 86,
  kRing1PassCountItem = 87,
  kRing1PathNumberItem = 88,
  kRing1PointNumberItem = 89,
  kRing1Channel1Item = 93,  // to 96
  kRing1DeleteOriginalItem = 97,
  kRing1RandomColourItem = 98,
  kRing1AlternateFlipItem = 99,
  kRing1TargetFirstItem = 100,  // to 106, in kTarget... order
  kRing1RotateObjectItem = 107,
  kRing1BoxFirstItem = 108,  // to 115, in kBox... order
  kRing1RotateAroundItem = 116,
  kRing1RotatePointItem = 117,
  kRing1RotateCentreItem = 118,
  kRing1AlternateShiftItem = 119,
  kRing1ScaleSelectedCentreItem = 120,
  kRing1CopiesSliderItem = 226,
  kRing1PassCountSliderItem = 227,
};
