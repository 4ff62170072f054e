// The SVG form of a guide: path art the user draws with but never prints.
// Drawing programs must show it as guide art nobody takes for drawing, so
// the element is painted with a fixed look (an unfilled, dashed, light-blue
// hairline that does not scale), locked and labelled "Guide":
//   <path d="..." corvane:guide="true" sodipodi:insensitive="true"
//         inkscape:label="Guide" fill="none" stroke="#3fa9f5"
//         stroke-width="1" stroke-dasharray="4 2"
//         vector-effect="non-scaling-stroke"
//         corvane:guide-paint="fill:...;stroke:...;..."/>
// The art's own paint (released, the guide draws as it did before) travels
// in corvane:guide-paint as the declarations its style attribute would
// hold, exact colours with their icc-color; the corvane: carriers of the
// paint (corvane:fill-data, ...) stay attributes of the element. The element
// has no paint in a style attribute: it would outrank the look.
//
// The reader takes a guide's paint from corvane:guide-paint (from the
// visible paint when that is absent, as in files of earlier writers) and
// does not carry the look's attributes as the art's own.
#pragma once

#include "host/io/svg_style.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::host::io {

inline constexpr const char* kGuidePaint = "corvane:guide-paint";

// The look's attributes in the order the writers give them, paint first
// (paint property names), then the others. Names are in their usual
// prefixes (inkscape:, sodipodi:).
const std::vector<std::pair<std::string, std::string>>& GuideLook();

// True for the names of the look that are not paint properties
// (sodipodi:insensitive, inkscape:label, vector-effect): a guide written in
// the guide form does not carry them as its own.
bool IsGuideLookName(std::string_view name);

// The corvane:guide-paint text of a style (lengths in user units): the
// declarations StyleAttributes makes, exact colours in full, and the value
// of every property `inherited` holds that the style leaves at its default,
// so that nothing the parent hands down changes the paint.
std::string GuidePaintText(const PathStyle& style, const PaintProperties& inherited);

// The paint properties of a corvane:guide-paint text.
PaintProperties ParseGuidePaint(std::string_view text);

}  // namespace corvane::host::io
