// Wedgecut's earlier edition: three slice sets, wedges always from one anchor
// point to the next, apex between the stretch's middle and a centre.
#pragma once

#include <corvane/types.h>

#include <stddef.h>
#include <stdint.h>

#include "framework/resources.h"

enum : int32_t { kEarlySliceSets = 3 };

// Kept by the host between uses. One column of the dialog per slice set.
struct Wedgecut1Parameters {
  Real centreX[kEarlySliceSets];   // points
  Real centreY[kEarlySliceSets];
  Real approach[kEarlySliceSets];  // percent of the way from the stretch's middle to the centre
  Real shiftX[kEarlySliceSets];    // points
  Real shiftY[kEarlySliceSets];
  int32_t previewOn;
  int32_t usePathCentre;  // the centre of the path's bounds instead of the entered centres
  int32_t deleteOriginal;
  int32_t usePathInfo;    // wedges copy the path's style
  int32_t finalRun;
};
static_assert(sizeof(Wedgecut1Parameters) == 20 * 4, "flat 32-bit layout");
static_assert(offsetof(Wedgecut1Parameters, centreY) == 3 * 4, "flat 32-bit layout");
static_assert(offsetof(Wedgecut1Parameters, approach) == 6 * 4, "flat 32-bit layout");
static_assert(offsetof(Wedgecut1Parameters, shiftX) == 9 * 4, "flat 32-bit layout");
static_assert(offsetof(Wedgecut1Parameters, shiftY) == 12 * 4, "flat 32-bit layout");
static_assert(offsetof(Wedgecut1Parameters, previewOn) == 15 * 4, "flat 32-bit layout");
static_assert(offsetof(Wedgecut1Parameters, usePathCentre) == 16 * 4, "flat 32-bit layout");
static_assert(offsetof(Wedgecut1Parameters, deleteOriginal) == 17 * 4, "flat 32-bit layout");
static_assert(offsetof(Wedgecut1Parameters, usePathInfo) == 18 * 4, "flat 32-bit layout");
static_assert(offsetof(Wedgecut1Parameters, finalRun) == 19 * 4, "flat 32-bit layout");

// The main dialog: items of set s at (first item of the row) + s.
enum : int32_t {
  kWedgecut1Dialog = kMainDialogId,
  kEarlyPreviewItem = 3,
  kEarlyCentreXItem = 4,
  kEarlyCentreYItem = 7,
  kEarlyApproachItem = 10,
  kEarlyShiftXItem = 13,
  kEarlyShiftYItem = 16,
  kUsePathCentreItem = 19,
  kEarlyDeleteOriginalItem = 20,
  kUsePathInfoItem = 21,
};
