// The work of Spikewheel: the star path and its shaping.
#pragma once

#include "framework/host.h"

// Draws the star path from the block's values, preview or final run alike;
// the selection is not used. Any error ends the run with what was made so
// far left in the document.
HostError SpikewheelWork(void* block, const ArtSelection& selection);
