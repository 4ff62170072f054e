// Items every main dialog of the layer series filters shares.
#pragma once

#include <stdint.h>

enum : int32_t {
  kTierPreviewItem = 3,
  kTierCopiesItem = 4,
  kTierRandomItem = 300,
  kTierFillStrokeItem = 301,
};
