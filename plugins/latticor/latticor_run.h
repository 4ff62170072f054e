// The work of Latticor: the two sets of bars.
#pragma once

#include "framework/host.h"

// Draws both sets of bars from the block's values, preview or final run
// alike; the selection is not used. An error of making, measuring or
// turning a bar, or of making a layer, ends the run with what was made so
// far left in the document.
HostError LatticorWork(void* block, const ArtSelection& selection);
