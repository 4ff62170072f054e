// Items every main dialog of the layer series filters shares.
#pragma once

#include <stdint.h>

enum : int32_t {
  kSeriesPreviewItem = 3,
  kSeriesCopiesItem = 4,
  kSeriesRandomItem = 300,
  kSeriesFillStrokeItem = 301,
};
