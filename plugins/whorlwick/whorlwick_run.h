// Whorlwick's work on the document: the spirals of one run.
#pragma once

#include "framework/host.h"

// Draws the spirals the block describes, preview (finalRun 0) and Go
// (finalRun 1) alike; needs no selection. Errors of the host's art, path and
// layer operations end the run and are returned; what was made stays.
HostError WhorlwickRun(void* block, const ArtSelection& selection);
