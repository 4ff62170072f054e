// The copies of the Skip/Create Settings dialog that the plug-ins carrying it
// use, for deliverables whose directories do not exist yet. Each moves into
// its deliverable's own header when that deliverable lands; nothing in the
// framework itself reads them.
//
// Ringcaster's "Skip/Create/Patterns Settings" (also resource 16300) is a
// dialog of its own, with the factor pattern and its check boxes, and is not
// a copy of this one; dentwell keeps its pattern on its main dialog.
#pragma once

#include "framework/skipcreate_dialog.h"

// Rows "Vertical Skip/Create" (170, 171, sliders 172, 173) and "Horizontal
// Skip/Create" (174, 175, sliders 176, 177); the OK button carries id 1616
// and has no procedure of its own. Every slider gets the large step of 1.
inline constexpr SkipCreatePreset kReplicorSkipCreate = {
    "Skip Dialog", 16300, 2, {{170, 171, 172, 173}, {174, 175, 176, 177}}, 1616, kUnitLargeStep};
