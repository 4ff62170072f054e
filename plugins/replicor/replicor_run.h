// Replicor's generator: the grids of copies.
#pragma once

#include "framework/host.h"

// Makes the grids of the selected paths (compound members in the list are
// handled through their parents). The selection is the host's list of the
// selected compound paths and paths; entries of members are cleared here,
// after the averaged fill targets have read them.
HostError ReplicorGenerator(void* block, const ArtSelection& selection);
