// Which properties of an art's style the editor changed since the art was
// read, one bit each (Art::styleChanges). A file writer writes these and
// keeps the file's own text for every other property, without reading the
// element's style again to find out which ones differ.
#pragma once

#include <corvane/path.h>

#include <cstdint>

namespace corvane::host {

enum StyleChange : uint16_t {
  kChangedFillPaint = 1u << 0,   // painted or not
  kChangedFillColour = 1u << 1,  // the colour's bytes, painted or not
  kChangedFillOverprint = 1u << 2,
  kChangedFillRule = 1u << 3,
  kChangedStrokePaint = 1u << 4,
  kChangedStrokeColour = 1u << 5,
  kChangedStrokeOverprint = 1u << 6,
  kChangedStrokeWidth = 1u << 7,
  kChangedCap = 1u << 8,
  kChangedJoin = 1u << 9,
  kChangedMiterLimit = 1u << 10,
  kChangedDashes = 1u << 11,
  kChangedDashOffset = 1u << 12,
};

// The properties that differ between two styles. Colours and measures are
// compared by their bytes, as the styles are stored; flags by whether they
// are set. Dashes differ when their count does or one of the dashes in use
// in `after` does.
uint16_t StyleChanges(const PathStyle& before, const PathStyle& after);

// The same for two styles in their codes (style_code.h), without decoding
// them: editing compares the stored code with the new one on every change.
uint16_t StyleChangesOfCodes(const uint8_t* before, const uint8_t* after);

}  // namespace corvane::host
