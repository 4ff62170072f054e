#pragma once

#include "framework/host.h"

// The grid of copies of every selected path (compound members through their
// parent), preview or final run.
HostError Replicor1Work(void* block, const ArtSelection& selection);
