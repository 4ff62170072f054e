/*
 * Turns the geometry attributes of the basic shape elements into path outlines sent to a PathSink.
 * AddShape picks the outline by element name. Measures reads each named attribute through the
 * caller's lookup, resolves percentages against the viewport, and throws SvgError naming the
 * attribute on bad input. Rounded corners and ellipses are drawn as quarter arcs through AddArc.
 * Polyline and polygon coordinates are scanned straight from the points text.
 */
#include "host/io/svg_shapes.h"

#include "host/io/number_text.h"
#include "host/io/svg_style.h"

#include "host/io/svg_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace corvane::host::io {
namespace {

// Both coordinates carry an empty text part, so only the numbers reach the sink; AddPoints passes
// the written text along instead.
SvgPoint At(double x, double y) { return SvgPoint{{x, {}}, {y, {}}}; }

class Measures {
 public:
  Measures(std::string_view element, const ShapeAttribute& attribute,
           const Viewport& viewport)
      : element_(element), attribute_(attribute), viewport_(viewport) {}

  double length(const std::string& name, bool nonNegative = false) const {
    auto text = attribute_(name);
    // An absent attribute reads as 0, so a rect without x sits at 0 and a circle without r has
    // zero radius.
    if (!text) return 0;
    // Percentages are of the viewport's width, height or diagonal measure.
    bool horizontal = name.find('x') != std::string::npos || name == "width";
    bool vertical = name.find('y') != std::string::npos || name == "height";
    double base = horizontal ? viewport_.width
                  : vertical ? viewport_.height
                             : std::sqrt((viewport_.width * viewport_.width + viewport_.height * viewport_.height) / 2);
    auto number = ParseLengthPx(*text, base);
    if (!number || !std::isfinite(*number)) fail(name, "expected a length, not '" + std::string(*text) + "'");
    if (nonNegative && *number < 0) fail(name, "must not be negative");
    return *number;
  }

  bool has(const std::string& name) const { return attribute_(name).has_value(); }

  [[noreturn]] void fail(const std::string& name, const std::string& what) const {
    throw SvgError{name + ": " + what};
  }

 private:
  std::string_view element_;
  const ShapeAttribute& attribute_;
  Viewport viewport_;
};

void AddEllipse(PathSink& sink, double cx, double cy, double rx, double ry) {
  SvgPoint points[] = {At(cx + rx, cy), At(cx, cy + ry), At(cx - rx, cy), At(cx, cy - ry), At(cx + rx, cy)};
  sink.moveTo(points[0]);
  // Four quarter arcs run from the rightmost point through the bottom, left and top points and
  // back to the start.
  for (int i = 1; i < 5; ++i) AddArc(sink, points[i - 1], rx, ry, 0, false, true, points[i]);
  sink.closePath();
}

void AddRect(PathSink& sink, const Measures& m) {
  double x = m.length("x"), y = m.length("y");
  double w = m.length("width", true), h = m.length("height", true);
  double rx = m.length("rx", true), ry = m.length("ry", true);
  // A radius given alone serves for both axes; if neither is given, both stay 0 and the corners
  // are square.
  if (!m.has("rx")) rx = ry;
  if (!m.has("ry")) ry = rx;
  // Radii are then capped at half the side: w=10, h=4 with only rx=3 gives rx=3 and ry=min(3,
  // 2)=2.
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  if (rx == 0 || ry == 0) {
    sink.moveTo(At(x, y));
    sink.lineTo(At(x + w, y));
    sink.lineTo(At(x + w, y + h));
    sink.lineTo(At(x, y + h));
    sink.closePath();
    return;
  }
  SvgPoint corners[] = {At(x + rx, y),         At(x + w - rx, y), At(x + w, y + ry), At(x + w, y + h - ry),
                        At(x + w - rx, y + h), At(x + rx, y + h), At(x, y + h - ry), At(x, y + ry)};
  sink.moveTo(corners[0]);
  // Each pass draws one straight edge. From the second pass on, that edge is preceded by the
  // corner arc leading into it; the arc after the loop closes the fourth corner from corners[7]
  // back to corners[0].
  for (int i = 0; i < 8; i += 2) {
    if (i > 0) AddArc(sink, corners[i - 1], rx, ry, 0, false, true, corners[i]);
    sink.lineTo(corners[i + 1]);
  }
  AddArc(sink, corners[7], rx, ry, 0, false, true, corners[0]);
  sink.closePath();
}

void AddPoints(PathSink& sink, const ShapeAttribute& attribute,
               bool closed) {
  auto text = attribute("points");
  if (!text) return;
  std::vector<Coord> values;
  std::string_view rest = *text;
  for (;;) {
    // Any run of white space and commas separates numbers, so "1,2 3" and "1 , 2,3" give the same
    // three values.
    while (!rest.empty() && (std::isspace(static_cast<unsigned char>(rest.front())) || rest.front() == ','))
      rest.remove_prefix(1);
    if (rest.empty()) break;
    size_t length = ScanNumber(rest);
    auto value = length ? ParseDouble(rest.substr(0, length)) : std::nullopt;
    // A zero-length scan means no number starts here; the message shows at most 16 characters of
    // what follows.
    if (!value) throw SvgError{"points: expected a number at '" + std::string(rest.substr(0, 16)) + "'"};
    values.push_back(Coord{*value, rest.substr(0, length)});
    rest.remove_prefix(length);
  }
  // An empty list draws nothing and is not closed, while a lone trailing coordinate is an error.
  if (values.size() % 2 != 0) throw SvgError{"points: odd number of coordinates"};
  for (size_t i = 0; i < values.size(); i += 2) {
    SvgPoint p{values[i], values[i + 1]};
    if (i == 0) sink.moveTo(p);
    else sink.lineTo(p);
  }
  if (closed && !values.empty()) sink.closePath();
}

}  // namespace

bool IsShape(std::string_view element) {
  return element == "rect" || element == "circle" || element == "ellipse" || element == "line" ||
         element == "polyline" || element == "polygon";
}

// The lists are function-level statics, so the returned references stay valid for the program's
// life; an unknown element gets the empty list.
const std::vector<std::string>& ShapeAttributes(std::string_view element) {
  static const std::vector<std::string> kRect{"x", "y", "width", "height", "rx", "ry"};
  static const std::vector<std::string> kCircle{"cx", "cy", "r"};
  static const std::vector<std::string> kEllipse{"cx", "cy", "rx", "ry"};
  static const std::vector<std::string> kLine{"x1", "y1", "x2", "y2"};
  static const std::vector<std::string> kPoints{"points"};
  static const std::vector<std::string> kNone;
  if (element == "rect") return kRect;
  if (element == "circle") return kCircle;
  if (element == "ellipse") return kEllipse;
  if (element == "line") return kLine;
  if (element == "polyline" || element == "polygon") return kPoints;
  return kNone;
}

void AddShape(std::string_view element, const ShapeAttribute& attribute,
              PathSink& sink, const Viewport& viewport) {
  Measures m(element, attribute, viewport);
  if (element == "rect") {
    AddRect(sink, m);
  } else if (element == "circle") {
    double r = m.length("r", true);
    AddEllipse(sink, m.length("cx"), m.length("cy"), r, r);
  } else if (element == "ellipse") {
    AddEllipse(sink, m.length("cx"), m.length("cy"), m.length("rx", true), m.length("ry", true));
  } else if (element == "line") {
    sink.moveTo(At(m.length("x1"), m.length("y1")));
    sink.lineTo(At(m.length("x2"), m.length("y2")));
  } else {
    // Every other element name, shape or not, lands here and draws only if it has a points
    // attribute; only polygon is closed.
    AddPoints(sink, attribute, element == "polygon");
  }
}

}  // namespace corvane::host::io
