// The basic SVG shapes (rect, circle, ellipse, line, polyline, polygon) as
// path outlines.
#pragma once

#include "host/io/svg_path_data.h"
#include "host/io/svg_style.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::host::io {

bool IsShape(std::string_view element);

// The geometry attributes of a shape element.
const std::vector<std::string>& ShapeAttributes(std::string_view element);

// Feeds the shape's outline to `sink`: rectangles and ellipses start at the
// right-hand end of their top edge / rightmost point and run clockwise on
// screen; rounded corners and ellipses are cubic arcs. `attribute` gives a
// geometry attribute's value, or nullopt when it is absent (it counts as 0).
// Measures are CSS lengths (percentages of `viewport`). Throws SvgError for
// unreadable or negative measures.
using ShapeAttribute = std::function<std::optional<std::string_view>(std::string_view)>;
void AddShape(std::string_view element, const ShapeAttribute& attribute, PathSink& sink,
              const Viewport& viewport = {});

}  // namespace corvane::host::io
