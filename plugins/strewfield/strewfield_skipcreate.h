// Strewfield's copy of the Skip/Create Settings dialog, apart from the
// block's header because the copy series vocabulary it brings along is
// not for every includer of the block.
#pragma once

#include "framework/skipcreate_dialog.h"

// One row "Skip/Create": skip 51, create 52, sliders 53 and 54, each slider
// keeping a copy of its value in a field of its own; sliders step by 1 with
// the small step, as on the main dialog.
inline constexpr SkipCreatePreset kStrewfieldSkipCreate = {
    "Skip Dialog", 16300, 1, {{51, 52, 53, 54}, {0, 0, 0, 0}}, kOKItem, kUnitSmallStep};
