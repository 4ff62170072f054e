// Path geometry of the SVG form in both directions: model segments to path
// data and back, with the corvane: attributes for what path data cannot
// hold (see svg_document.h).
#pragma once

#include "host/io/number_text.h"
#include "host/io/svg_page.h"
#include "host/io/svg_path_data.h"
#include "host/io/svg_transform.h"

#include <corvane/path.h>

#include <optional>
#include <string>
#include <vector>

namespace corvane::host::io {

struct Subpath {
  std::vector<PathSegment> segments;
  bool closed = false;
};

// The page's frame: how the root's user space maps to document points
// (see svg_page.h). When that mapping is a flip without scaling, it is done
// in exact decimal on the numbers as written, so that what the writer writes
// reads back as the same floats.
class PageFrame {
 public:
  explicit PageFrame(const PageGeometry& geometry);
  // The exact flip x' = x - left, y' = top + height - y; texts of numbers in
  // the ScanNumber grammar.
  PageFrame(const std::string& left, const std::string& top, const std::string& height);
  // Document coordinates of a point in user space under `matrix` (the
  // transforms of the element and its ancestors). Throws SvgError when the
  // result does not fit single precision.
  RealPoint map(const SvgPoint& point, const Matrix& matrix) const;
  // The same with `total`, page().then(matrix), worked out once by the
  // caller for many points. Inline for frames that are not exact: every
  // point read passes through it.
  RealPoint map(const SvgPoint& point, const Matrix& matrix, const Matrix& total) const {
    if (exact_) return mapExact(point, matrix);
    auto h = NarrowToFloat(total.mapX(point.x.value, point.y.value));
    auto v = NarrowToFloat(total.mapY(point.x.value, point.y.value));
    if (!h || !v) OutsideFloatRange();
    return RealPoint{*h, *v};
  }
  // User-space text of a document y, exact under map() (exact frames only).
  std::string yText(float y) const;
  const Matrix& page() const { return page_; }
  // True when positions under an identity matrix map in exact decimal and
  // the left edge is 0 (so x is written as it is).
  bool exactAtOrigin() const { return exact_ && left_ && *left_ == "0"; }

 private:
  RealPoint mapExact(const SvgPoint& point, const Matrix& matrix) const;
  [[noreturn]] static void OutsideFloatRange();
  Matrix page_;
  bool exact_ = false;
  // The left edge and bottom_ = top + height as plain decimal texts, for
  // exact arithmetic; absent when out of its reach. Kept in that short form,
  // not as written: every coordinate is computed against them.
  std::optional<std::string> left_, bottom_;
  double leftValue_ = 0, bottomValue_ = 0;
};

// Subpaths, for a sink fed in user space.
class SubpathBuilder : public PathSink {
 public:
  SubpathBuilder(const PageFrame& frame, const Matrix& matrix) : SubpathBuilder(frame, matrix, own_) {}
  // Builds into `storage`, whose subpaths (and their room for segments)
  // are reused: a reader that builds one path after another allocates
  // nothing per path once the room is there, and copies each path's
  // segments into a vector of their exact size.
  SubpathBuilder(const PageFrame& frame, const Matrix& matrix, std::vector<Subpath>& storage)
      : frame_(frame), matrix_(matrix), total_(frame.page().then(matrix)), subpaths_(storage) {}
  void moveTo(const SvgPoint& p) override;
  void lineTo(const SvgPoint& p) override;
  void curveTo(const SvgPoint& c1, const SvgPoint& c2, const SvgPoint& p) override;
  void closePath() override;
  // The subpaths built, and only those. Throws SvgError when a subpath holds
  // more than kMaxSegments segments.
  std::vector<Subpath>& subpaths();

 private:
  void append(const PathSegment& segment);
  void finishSubpath();
  Subpath& current() { return subpaths_[used_ - 1]; }
  RealPoint map(const SvgPoint& point) const { return frame_.map(point, matrix_, total_); }
  const PageFrame& frame_;
  Matrix matrix_, total_;
  std::vector<Subpath> own_;
  std::vector<Subpath>& subpaths_;
  size_t used_ = 0;  // subpaths of this path; the storage may hold more
};

// Applies corvane:ends, then the corner flags (corvane:corners, or
// InferCorner where the attribute is absent or no longer fits the path).
void ApplyEnds(std::vector<Subpath>& subpaths, std::optional<std::string_view> ends);
void ApplyCorners(std::vector<Subpath>& subpaths, std::optional<std::string_view> corners);

struct PathGeometryText {
  std::string data;
  std::optional<std::string> corners;
  std::optional<std::string> ends;
};

// Document points back to the user space of an element whose own and
// ancestors' transforms are `matrix`: exact under PageFrame::map where that
// is exact, else through the inverse matrix with the shortest double texts.
class UserSpace {
 public:
  UserSpace(const PageFrame& frame, const Matrix& matrix);
  // "x,y"
  std::string point(const RealPoint& p) const;
  // How much the element's user space is scaled on the page (document
  // lengths are this times user lengths).
  double lineScale() const { return scale_; }
  // False when the matrix cannot be inverted (nothing is drawn there).
  bool invertible() const { return invertible_; }

 private:
  const PageFrame& frame_;
  bool exact_;
  bool invertible_ = true;
  Matrix total_, inverse_;
  double scale_;
};

// Path data (M, L, C, Z only) and the corvane: attributes the subpaths
// need. Subpaths without segments are left out.
PathGeometryText WriteGeometry(const std::vector<Subpath>& subpaths, const UserSpace& space);

// Shortest text of a double that reads back as the same double.
std::string DoubleText(double value);

}  // namespace corvane::host::io
