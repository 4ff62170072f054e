#pragma once

#include "framework/host.h"

// The rings of copies of every selected path (compound members through their
// parent), preview or final run.
HostError Ringcaster1Work(void* block, const ArtSelection& selection);
