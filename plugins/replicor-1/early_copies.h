// What the earlier copy-making editions (replicor-1, ringcaster-1) do alike
// to each copy they make: the layer countdown driven by a "Layers" row, the
// colour scaled from a reference copy's colours, and matrices applied to
// every member of a compound copy.
#pragma once

#include "framework/host.h"
#include "framework/plugin.h"
#include "framework/stepping.h"

// A skip row and a create row evaluated together, with their own counter:
// the first evaluation gives the starts, each later one moves both on.
struct EarlyPattern {
  const IntBounceRow* skipRow;
  const IntBounceRow* createRow;
  IntBounceState skipState;
  IntBounceState createState;
  int32_t evaluations;
  int32_t skip;    // the current values
  int32_t create;
};

// A pattern with its direction variables cleared, evaluated once.
EarlyPattern EarlyPatternStart(const IntBounceRow* skipRow, const IntBounceRow* createRow);
// Evaluates create, then skip.
void EarlyPatternEvaluate(EarlyPattern* pattern);

// The "Layers" row, walking with its own counter across the whole run.
struct EarlyLayers {
  const IntBounceRow* row;
  IntBounceState state;
  int32_t evaluations;
  int32_t value;      // the current value; 0 makes no layers
  int32_t countdown;  // made copies before the next new layer
};

void EarlyLayersEvaluate(EarlyLayers* layers);

// The colours a series is scaled from: the first copy coloured after a reset
// becomes the reference.
struct EarlyColourState {
  int32_t fillFirst;
  int32_t strokeFirst;
  Colour fillOriginal;
  Colour strokeOriginal;
  Real baseWidth;
};

// Fill first and stroke first set, base width 0.
EarlyColourState EarlyColourReset();

// How a copy's fill is coloured.
struct EarlyColouring {
  Real fill;    // factors of the reference's fill, stroke and stroke width
  Real line;
  Real weight;
  const int32_t* channels;  // four component enables
  int32_t randomFill;       // fresh draws for grey, four- and three-colour fills
  // Only grey, four- and three-colour fills are scaled; fills of other kinds
  // stay as they are (ringcaster-1). Otherwise pattern and spot fills get
  // the reference's back (replicor-1).
  int32_t processFillsOnly;
};

// Colours the copy (a compound copy: each member in turn, each with its own
// centre as the spot colour's two values): the fill, then the stroke, then
// the stroke width. A random fill draws one value per component (cyan,
// magenta, yellow, black; red, green, blue; grey); a style that cannot be
// read is not written. The colour routines' own results are not examined;
// only walking the members and measuring them can fail.
HostError EarlyColourCopy(ArtRef copy, EarlyColourState* state, const EarlyColouring& how);

// Before each made copy, when the row's current value is not 0: a countdown
// of 0 makes a new layer above all layers with the title (either error is
// returned) and restarts the countdown at value - 1 (not below 0); otherwise
// the countdown goes down by 1.
HostError EarlyLayerStep(EarlyLayers* layers, const char* title);

// Applies the matrix to the art, or to each member of a compound path in
// turn (line scale 1.0, flags 15).
HostError TransformEach(ArtRef art, const RealMatrix& matrix);

// T(-px, -py), then turn by radians, then T(px, py), on every member.
HostError TurnEachAbout(ArtRef art, Real radians, const RealPoint& pivot);
// The same with a scale.
HostError ScaleEachAbout(ArtRef art, Real sx, Real sy, const RealPoint& pivot);

// The centre of selection entry pathNumber - 1 (the first entry when there
// are fewer). An entry that is a member of a selected compound path (null in
// the list the work gets) is measured all the same, from the selection as
// the host reports it.
HostError EarlyPathNumberCentre(const ArtSelection& selection, int32_t pathNumber,
                                RealPoint* centre);

// An angle row entered in degrees, all four values in radians.
BounceRow RowInRadians(const BounceRow& row);

// The centre of the art's bounds.
HostError CentreOf(ArtRef art, RealPoint* centre);
