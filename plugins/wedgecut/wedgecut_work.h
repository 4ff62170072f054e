// Wedgecut's work, shared by its dialog file.
#pragma once

#include "framework/host.h"
#include "plugins/wedgecut/wedgecut.h"

// Cuts every selected path into wedges: the work of both the preview
// (finalRun 0) and Go (finalRun 1).
HostError WedgecutRun(void* block, const ArtSelection& selection);
