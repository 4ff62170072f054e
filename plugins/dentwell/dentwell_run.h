// Dentwell's generator: the copies of every selected path.
#pragma once

#include "framework/host.h"
#include "plugins/dentwell/dentwell.h"

// One run, preview (finalRun 0) or final: for every selected item, from the
// last in the list to the first, copyCount copies (less those the skip/create
// pattern leaves out), each scaled or inset, shifted, turned and coloured.
// The selection is the whole list the gate returned (compound paths and their
// members alike); members of a listed compound path are handled through it.
// The first host error ends the run and is returned; the copies made so far
// stay.
HostError DentwellWork(void* block, const ArtSelection& selection);
