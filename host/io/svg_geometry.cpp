/*
 * Converts path geometry between SVG user space and document points, in both directions. On
 * reading, PageFrame maps file points, in exact decimal where the mapping is a flip with
 * translation. SubpathBuilder gathers M, L, C and Z commands into Subpaths, and ApplyEnds and
 * ApplyCorners then set the end controls and corner flags. On writing, UserSpace turns document
 * points back into short texts that read back as the same floats. WriteGeometry emits the path
 * data and writes the corners and ends attributes only where reading would not restore those
 * values by itself.
 */
#include "host/io/svg_geometry.h"

#include "host/io/number_text.h"
#include "host/io/svg_document.h"
#include "host/io/svg_style.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <limits>

namespace corvane::host::io {
namespace {

// Compares bit patterns, so 0 and -0 differ and only the very same floats match.
bool Same(const RealPoint& a, const RealPoint& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Textual negation: "-3" gives "3", "+3" gives "-3", "3" gives "-3".
std::string Negated(const std::string& text) {
  if (!text.empty() && text[0] == '-') return text.substr(1);
  if (!text.empty() && text[0] == '+') return "-" + text.substr(1);
  return "-" + text;
}

float ToFloat(double value) {
  auto narrowed = NarrowToFloat(value);
  if (!narrowed) throw SvgError{"a coordinate is outside the single-precision range"};
  return *narrowed;
}

// The exact result of a decimal difference, rounded once; nullopt when the
// texts are out of the exact arithmetic's reach.
std::optional<float> ExactDifference(std::string_view a, std::string_view b) {
  auto text = DecimalDifference(a, b);
  if (!text) return std::nullopt;
  auto value = ParseFloat(*text);
  if (!value) throw SvgError{"a coordinate is outside the single-precision range"};
  return value;
}

// Always yields at least one part; empty text gives one empty part, and "a;;b" gives "a", "", "b".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t at = 0;
  for (;;) {
    size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

}  // namespace

PageFrame::PageFrame(const PageGeometry& geometry) : page_(geometry.page) {
  if (geometry.exactTexts) {
    const auto& texts = *geometry.exactTexts;
    *this = PageFrame(texts[0], texts[1], texts[2]);
    page_ = geometry.page;
    return;
  }
  // Matches the exact constructor's matrix {1, 0, 0, -1, -left, bottom}: e holds -left and f holds
  // bottom.
  leftValue_ = -page_.e;
  bottomValue_ = page_.f;
}

PageFrame::PageFrame(const std::string& left, const std::string& top, const std::string& height)
    : exact_(true),
      left_(DecimalDifference(left, "0")),
      bottom_(DecimalDifference(height, Negated(top))),
      leftValue_(ParseDouble(left).value_or(0)),
      bottomValue_(bottom_ ? ParseDouble(*bottom_).value_or(0)
                           : ParseDouble(height).value_or(0) + ParseDouble(top).value_or(0)) {
  page_ = Matrix{1, 0, 0, -1, -leftValue_, bottomValue_};
}

RealPoint PageFrame::map(const SvgPoint& point, const Matrix& matrix) const {
  return map(point, matrix, page_.then(matrix));
}

void PageFrame::OutsideFloatRange() {
  throw SvgError{"a coordinate is outside the single-precision range"};
}

RealPoint PageFrame::mapExact(const SvgPoint& point, const Matrix& matrix) const {
  RealPoint mapped{};
  bool exact = matrix.isIdentity();
  std::optional<float> x, y;
  if (exact && left_ && !point.x.text.empty())
    x = *left_ == "0" ? ParseFloat(point.x.text) : ExactDifference(point.x.text, *left_);
  if (exact && bottom_ && !point.y.text.empty()) y = ExactDifference(*bottom_, point.y.text);
  mapped.h = x ? *x : ToFloat(matrix.mapX(point.x.value, point.y.value) - leftValue_);
  mapped.v = y ? *y : ToFloat(bottomValue_ - matrix.mapY(point.x.value, point.y.value));
  return mapped;
}

std::string PageFrame::yText(float y) const {
  // Inverse of mapExact: with bottom "100" and y from 99.9, the user y text is the exact "0.1",
  // which the reader maps back through the same decimal difference.
  std::optional<std::string> exact = bottom_ ? DecimalDifference(*bottom_, FormatFloat(y)) : std::nullopt;
  if (exact) return *exact;
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, bottomValue_ - y);
  return std::string(buffer, result.ptr);
}

void SubpathBuilder::append(const PathSegment& segment) {
  auto& segments = current().segments;
  // One segment more than a path may hold is let in: a closed path is
  // written with its closing segment drawn out, which closePath() then
  // merges into the first.
  if (segments.size() > kMaxSegments)
    throw SvgError{"a subpath has more than " + std::to_string(kMaxSegments) + " segments"};
  segments.push_back(segment);
}

void SubpathBuilder::finishSubpath() {
  if (used_ > 0 && current().segments.size() > kMaxSegments)
    throw SvgError{"a subpath has more than " + std::to_string(kMaxSegments) + " segments"};
}

std::vector<Subpath>& SubpathBuilder::subpaths() {
  finishSubpath();
  subpaths_.resize(used_);
  return subpaths_;
}

void SubpathBuilder::moveTo(const SvgPoint& p) {
  finishSubpath();
  // Slots beyond used_ are reused, and subpaths() trims the vector to used_.
  if (used_ == subpaths_.size()) subpaths_.emplace_back();
  ++used_;
  current().segments.clear();
  current().closed = false;
  RealPoint at = map(p);
  // Controls start on the anchor. The corner value 0 is a placeholder that ApplyCorners
  // overwrites.
  append(PathSegment{at, at, at, 0});
}

void SubpathBuilder::lineTo(const SvgPoint& p) {
  RealPoint at = map(p);
  append(PathSegment{at, at, at, 0});
}

void SubpathBuilder::curveTo(const SvgPoint& c1, const SvgPoint& c2, const SvgPoint& p) {
  // A curve sets the previous anchor's out-control, so a moveTo must come first to give this
  // subpath a segment.
  current().segments.back().out = map(c1);
  RealPoint at = map(p);
  append(PathSegment{at, map(c2), at, 0});
}

void SubpathBuilder::closePath() {
  Subpath& subpath = current();
  auto& segments = subpath.segments;
  // A last segment ending on the start point is the closing segment.
  if (segments.size() > 1 && Same(segments.back().p, segments.front().p)) {
    // Example: M 0,0 L 10,0 L 10,10 L 0,0 Z leaves three segments, and the first anchor takes the
    // closing segment's in-control.
    segments.front().in = segments.back().in;
    segments.pop_back();
  }
  subpath.closed = true;
}

void ApplyEnds(std::vector<Subpath>& subpaths, std::optional<std::string_view> ends) {
  if (!ends) return;
  auto entries = Split(*ends, ';');
  // The attribute applies to all subpaths or none: any mismatch returns before the second loop
  // changes anything.
  if (entries.size() != subpaths.size()) return;
  std::vector<std::pair<RealPoint, RealPoint>> values(subpaths.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    auto& segments = subpaths[i].segments;
    values[i] = {segments.front().in, segments.back().out};
    std::vector<float> numbers;
    size_t at = 0;
    std::string_view entry = entries[i];
    while (at < entry.size()) {
      while (at < entry.size() && entry[at] == ' ') ++at;
      size_t end = entry.find(' ', at);
      if (end == std::string_view::npos) end = entry.size();
      if (end == at) break;
      auto value = ParseFloat(entry.substr(at, end - at));
      if (!value) return;
      numbers.push_back(*value);
      at = end;
    }
    // An empty entry leaves that subpath's controls as they are. Four numbers on a closed subpath,
    // or any other count, or a number that does not parse, rejects the whole attribute.
    if (numbers.empty()) continue;
    if (numbers.size() != 4 || subpaths[i].closed) return;
    values[i] = {RealPoint{numbers[0], numbers[1]}, RealPoint{numbers[2], numbers[3]}};
  }
  for (size_t i = 0; i < subpaths.size(); ++i) {
    subpaths[i].segments.front().in = values[i].first;
    subpaths[i].segments.back().out = values[i].second;
  }
}

namespace {

// InferCorner, inline for the reader, which asks it of nearly every segment.
inline int32_t InferredCorner(const PathSegment& segment) {
  double ix = static_cast<double>(segment.in.h) - segment.p.h;
  double iy = static_cast<double>(segment.in.v) - segment.p.v;
  double ox = static_cast<double>(segment.out.h) - segment.p.h;
  double oy = static_cast<double>(segment.out.v) - segment.p.v;
  // A control lying on its anchor makes a corner. Otherwise the segment is smooth when the cross
  // product of the offsets is zero and their dot product is negative. Example: in (-1,0) with out
  // (2,0) gives 0; in (-1,0) with out (0,1) gives a cross product of -1, so 1.
  if ((ix == 0 && iy == 0) || (ox == 0 && oy == 0)) return 1;
  bool opposite = ix * oy - iy * ox == 0 && ix * ox + iy * oy < 0;
  return opposite ? 0 : 1;
}

}  // namespace

int32_t InferCorner(const PathSegment& segment) { return InferredCorner(segment); }

void ApplyCorners(std::vector<Subpath>& subpaths, std::optional<std::string_view> corners) {
  std::vector<std::string_view> flags = corners ? Split(*corners, ' ') : std::vector<std::string_view>{};
  // Example: "1001 01" fits subpaths of 4 and 2 segments. A doubled space yields an empty part,
  // which fits no subpath.
  bool fits = corners && flags.size() == subpaths.size();
  for (size_t i = 0; fits && i < flags.size(); ++i)
    fits = flags[i].size() == subpaths[i].segments.size() &&
           flags[i].find_first_not_of("01") == std::string::npos;
  if (!fits) {
    // What most paths take: no flags, or flags that no longer fit.
    for (Subpath& subpath : subpaths)
      for (PathSegment& segment : subpath.segments) segment.corner = InferredCorner(segment);
    return;
  }
  for (size_t i = 0; i < subpaths.size(); ++i) {
    const char* flag = flags[i].data();
    for (PathSegment& segment : subpaths[i].segments) segment.corner = *flag++ - '0';
  }
}

std::string DoubleText(double value) {
  // -0 compares equal to 0, and the assignment makes it +0.
  if (value == 0) value = 0;  // no "-0" in files
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

UserSpace::UserSpace(const PageFrame& frame, const Matrix& matrix)
    : frame_(frame), exact_(frame.exactAtOrigin() && matrix.isIdentity()) {
  Matrix total = frame.page().then(matrix);
  total_ = total;
  scale_ = total.lineScale();
  double determinant = total.a * total.d - total.b * total.c;
  // A singular or non-finite mapping has no inverse; invertible_ records this and inverse_ is left
  // unset.
  if (!std::isfinite(determinant) || determinant == 0) {
    invertible_ = false;
    return;
  }
  // The standard affine inverse: the 2x2 part divided by the determinant, with the translation
  // mapped back through it.
  inverse_ = Matrix{total.d / determinant,  -total.b / determinant, -total.c / determinant,
                    total.a / determinant, (total.c * total.f - total.d * total.e) / determinant,
                    (total.b * total.e - total.a * total.f) / determinant};
}

std::string UserSpace::point(const RealPoint& p) const {
  if (exact_) return FormatFloat(p.h) + "," + frame_.yText(p.v);
  double x = inverse_.mapX(p.h, p.v), y = inverse_.mapY(p.h, p.v);
  // The shortest texts that the reader maps back to the same point: the
  // document holds floats, and their error is no part of the drawing.
  std::string best;
  auto consider = [&](const char* format, int precision) {
    char bx[400], by[400];
    std::snprintf(bx, sizeof bx, format, precision, x);
    std::snprintf(by, sizeof by, format, precision, y);
    double rx = std::strtod(bx, nullptr), ry = std::strtod(by, nullptr);
    auto h = NarrowToFloat(total_.mapX(rx, ry)), v = NarrowToFloat(total_.mapY(rx, ry));
    // A candidate counts only if it maps forward through total_ to the very floats of p. Ties keep
    // the earlier text, the one with fewer %g digits.
    if (!h || !v || !Same(RealPoint{*h, *v}, p)) return;
    // Re-formatting the parsed value drops %f's trailing zeros and %g's exponent forms: "1.500"
    // becomes "1.5".
    std::string text = DoubleText(rx) + "," + DoubleText(ry);
    if (best.empty() || text.size() < best.size()) best = std::move(text);
  };
  for (int digits = 1; digits < 17; ++digits) consider("%.*g", digits);
  // %f can reach values %g cannot, such as 0 for 0.0003. The bound keeps %f from producing huge
  // fixed-point texts.
  if (std::fabs(x) < 1e15 && std::fabs(y) < 1e15)
    for (int decimals = 0; decimals < 10; ++decimals) consider("%.*f", decimals);
  if (!best.empty()) return best;
  // When no candidate maps back exactly, the shortest round-trip text of the double is written.
  return DoubleText(x) + "," + DoubleText(y);
}

PathGeometryText WriteGeometry(const std::vector<Subpath>& subpaths, const UserSpace& space) {
  PathGeometryText text;
  auto point = [&](const RealPoint& p) { return space.point(p); };
  auto isLine = [](const PathSegment& from, const PathSegment& to) {
    return Same(from.out, from.p) && Same(to.in, to.p);
  };
  std::string corners, inferred, ends;
  bool anyEnds = false;
  for (const Subpath& subpath : subpaths) {
    const auto& s = subpath.segments;
    if (s.empty()) continue;
    // Separators are added only between subpaths actually written, so the data, corners and ends
    // stay in step.
    if (!text.data.empty()) {
      text.data += ' ';
      corners += ' ';
      inferred += ' ';
      ends += ';';
    }
    text.data += "M " + point(s[0].p);
    for (size_t i = 1; i < s.size(); ++i)
      text.data += isLine(s[i - 1], s[i]) ? " L " + point(s[i].p)
                                          : " C " + point(s[i - 1].out) + " " + point(s[i].in) + " " + point(s[i].p);
    if (subpath.closed) {
      // Both closing forms write a segment ending on the start point, which the reader's
      // closePath() merges back. For A, B, C with C on A, writing "L A" makes the reader build A,
      // B, C, A' and drop A', leaving three segments rather than two.
      if (!isLine(s.back(), s[0]))
        text.data += " C " + point(s.back().out) + " " + point(s[0].in) + " " + point(s[0].p);
      else if (s.size() > 1 && Same(s.back().p, s[0].p))
        text.data += " L " + point(s[0].p);
      text.data += " Z";
    } else if (!Same(s[0].in, s[0].p) || !Same(s.back().out, s.back().p)) {
      // Written in document coordinates with FormatFloat, as ApplyEnds reads them. Closed
      // subpaths, and open ones with both controls on their anchors, get an empty entry, which
      // ApplyEnds skips.
      ends += FormatFloat(s[0].in.h) + " " + FormatFloat(s[0].in.v) + " " + FormatFloat(s.back().out.h) + " " +
              FormatFloat(s.back().out.v);
      anyEnds = true;
    }
    for (const auto& segment : s) {
      corners += segment.corner ? '1' : '0';
      inferred += InferCorner(segment) ? '1' : '0';
    }
  }
  // Corner flags are inferred from the same document-space segments the reader rebuilds, wherever
  // point() found texts that map back exactly, so the attribute is written only when some flag
  // differs.
  if (corners != inferred) text.corners = corners;
  if (anyEnds) text.ends = ends;
  return text;
}

}  // namespace corvane::host::io
