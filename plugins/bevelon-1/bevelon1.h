// Bevelon's earlier edition: frame paths drawn from nothing, walking right
// along a top side, down a right side, left along a bottom side and up a
// left side, with base points and tooth tips whose measures bounce from step
// to step; each finished pass is scaled, twisted and pinched about its own
// centre, and the next pass goes on from where the last one ended.
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/resources.h"
#include "framework/stepping.h"

// Sides in walking order.
enum : int32_t {
  kB1Top = 0,
  kB1Right = 1,
  kB1Bottom = 2,
  kB1Left = 3,
  kB1Sides = 4,
};

// Where on a side base points and tooth tips leave the walk's line, points.
struct SideLimits {
  Real width;       // the side's length
  Real startBase;   // base points between these distances take the climb
  Real finishBase;
  Real startTop;    // tips between these distances rise by the cut
  Real finishTop;
};
static_assert(sizeof(SideLimits) == 5 * 4, "flat 32-bit layout");

// Curve handles of the side's points, points.
struct SideHandles {
  Real baseV;
  Real baseH;
  Real topV;
  Real topH;
};
static_assert(sizeof(SideHandles) == 4 * 4, "flat 32-bit layout");

// Factors on the step and start of the six measure rows on this side, and
// the side's alternate cut.
struct SideFactors {
  Real cutFactor;
  Real gapFactor;
  Real shiftFactor;
  Real climbFactor;
  Real topShiftFactor;
  Real topClimbFactor;
  Real altCut;
};
static_assert(sizeof(SideFactors) == 7 * 4, "flat 32-bit layout");

// Kept by the host between uses.
struct Bevelon1Parameters {
  BounceRow cut;       // points
  BounceRow gap;
  BounceRow shift;
  BounceRow climb;
  BounceRow topShift;
  BounceRow topClimb;
  SideLimits sideLimits[kB1Sides];
  SideHandles sideHandles[kB1Sides];
  SideFactors sideFactors[kB1Sides];
  Real crunch;    // degrees
  Real pullIn;    // degrees
  Real pinch;     // percent
  Real angle;     // degrees
  Real startV;    // points
  Real startH;
  Real scalingV;  // percent
  Real scalingH;
  IntBounceRow skipBase;
  IntBounceRow skipTop;
  IntBounceRow createBase;
  IntBounceRow createTop;
  int32_t deleteCount[kB1Sides];
  int32_t pointSkip;
  int32_t sawtooth;
  int32_t pinchSkip;
  int32_t multiPass;
  int32_t previewOn;
  int32_t newLayer;
  int32_t closedPath;
  int32_t whiteBlackWhite;
  int32_t finalRun;
};
static_assert(offsetof(Bevelon1Parameters, gap) == 4 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, topClimb) == 20 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, sideLimits) == 24 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, sideHandles) == 44 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, sideFactors) == 60 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, crunch) == 88 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, scalingH) == 95 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, skipBase) == 96 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, createTop) == 108 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, deleteCount) == 112 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, pointSkip) == 116 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, multiPass) == 119 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, previewOn) == 120 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, whiteBlackWhite) == 123 * 4, "flat 32-bit layout");
static_assert(offsetof(Bevelon1Parameters, finalRun) == 124 * 4, "flat 32-bit layout");
static_assert(sizeof(Bevelon1Parameters) == 125 * 4, "flat 32-bit layout");

// The main dialog. A row's four fields are its first item + column
// ("Uniform", "Start", "Min", "Max"); side s's fields are the side's first
// item + 6 s (limits, after its "Delete"), + 4 s (handles), + 7 s (factors).
enum : int32_t {
  kBevelon1Dialog = kMainDialogId,
  kB1PreviewItem = 3,
  kB1CutItem = 4,
  kB1GapItem = 8,
  kB1ShiftItem = 12,
  kB1ClimbItem = 16,
  kB1TopShiftItem = 20,
  kB1TopClimbItem = 24,
  kB1SkipBaseItem = 28,
  kB1SkipTopItem = 32,
  kB1CreateBaseItem = 36,
  kB1CreateTopItem = 40,
  kB1DeleteItem = 44,     // 44, 50, 56, 62
  kB1WidthItem = 45,      // then Start(B), Finish(B), Start(T), Finish(T)
  kB1HandlesItem = 68,    // Pts(Bv), Pts(Bh), Pts(Tv), Pts(Th)
  kB1FactorsItem = 84,    // Cut, Gap, Shift, Climb, TopShift, TopClimb, Alt.Cut
  kB1NewLayerItem = 112,
  kB1ClosedPathItem = 113,
  kB1WhiteBlackWhiteItem = 114,
  kB1CrunchItem = 115,
  kB1PointSkipItem = 116,
  kB1PullInItem = 117,
  kB1SawtoothItem = 118,
  kB1PinchItem = 119,
  kB1PinchSkipItem = 120,
  kB1AngleItem = 121,
  kB1MultiPassItem = 122,
  kB1StartVItem = 123,
  kB1StartHItem = 124,
  kB1ScalingVItem = 125,
  kB1ScalingHItem = 126,
};

// The step bound of one run: one count at each step, one for each base
// point added, one for each group of tips added.
enum : int32_t { kBevelon1StepBound = 5000 };

// The work of a preview (finalRun 0) or of Go (finalRun 1): multiPass new
// frame paths, each after a new layer when asked.
HostError RunFrame1(const Bevelon1Parameters* block);
