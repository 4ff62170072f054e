// The page of an SVG file and how its user units map to document points.
//
// A document point is 1/72 inch of the drawing as the file describes it. The
// root's width and height (CSS lengths: px = 1/96 in, pt, pc, in, cm, mm, Q,
// em = 16 px, ex = 8 px; no unit = px; a percentage is of the viewBox) give
// the page size; the viewBox and preserveAspectRatio map user units onto
// that page as a renderer does. Without a width or height the viewBox size
// counts as px; without either, the page is 300 x 150 px (the CSS default),
// with a warning. The vertical axis is flipped: document y grows upwards
// from the bottom edge of the page.
#pragma once

#include "host/io/svg_transform.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::host::io {

struct PageGeometry {
  float width = 0, height = 0;  // document points
  Matrix page;                  // root user space -> document points
  // Set when `page` is exactly x' = x - left, y' = top + height - y: the
  // viewBox texts (left, top, height), so positions map in exact decimal.
  std::optional<std::vector<std::string>> exactTexts;
  std::vector<std::string> warnings;
};

// From the root's attribute values (null when absent).
PageGeometry ReadPageGeometry(const std::string* width, const std::string* height, const std::string* viewBox,
                              const std::string* preserveAspectRatio);

// A CSS length in user units (px). `percentBase` is what 100% is; nullopt
// for text that is not a length.
std::optional<double> ParseLengthPx(std::string_view text, double percentBase);

}  // namespace corvane::host::io
