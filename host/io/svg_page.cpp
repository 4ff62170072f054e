/*
 * Reads CSS lengths and the root's width, height, viewBox and preserveAspectRatio into a page size
 * in points and a matrix from root user units to flipped document points. Rejected attributes add
 * warnings and fall back to what remains. When the map is a plain flip without scaling or offset,
 * the viewBox texts are kept as well, for mapping in exact decimal.
 */
#include "host/io/svg_page.h"

#include "host/io/number_text.h"
#include "host/io/svg_style.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace corvane::host::io {
namespace {

std::string_view Trim(std::string_view text) { return TrimSpace(text); }

// Points per unit; 0 for a percentage, negative for an unknown unit.
double PointsPer(std::string_view unit) {
  if (unit.empty()) return 0.75;  // the common case: user units
  std::string lower(unit);
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower.empty() || lower == "px") return 0.75;
  if (lower == "pt") return 1;
  if (lower == "pc") return 12;
  if (lower == "in") return 72;
  // Example: 1 cm is 72 / 2.54, about 28.35 points.
  if (lower == "cm") return 72 / 2.54;
  if (lower == "mm") return 72 / 25.4;
  if (lower == "q") return 72 / 101.6;
  // em and ex are fixed at 16 px and 8 px, that is 12 and 6 points.
  if (lower == "em") return 12;
  if (lower == "ex") return 6;
  if (lower == "%") return 0;
  return -1;
}

struct Length {
  double value;
  double pointsPer;  // 0: a percentage
};

std::optional<Length> ParseLength(std::string_view text) {
  text = Trim(text);
  NumberPrefix number = ParseDoublePrefix(text);
  if (number.length == 0) return std::nullopt;
  double per = PointsPer(text.substr(number.length));
  // A number prefix without a value, or an unknown unit after it, rejects the whole text.
  if (!number.value || per < 0) return std::nullopt;
  return Length{*number.value, per};
}

}  // namespace

std::optional<double> ParseLengthPx(std::string_view text, double percentBase) {
  auto length = ParseLength(text);
  if (!length) return std::nullopt;
  if (length->pointsPer == 0) return length->value * percentBase / 100;
  // Points back to px: "3pt" gives 3 * 1 / 0.75 = 4.
  return length->value * length->pointsPer / 0.75;
}

PageGeometry ReadPageGeometry(const std::string* widthText, const std::string* heightText,
                              const std::string* viewBoxText, const std::string* aspectText) {
  PageGeometry page;
  std::optional<std::vector<double>> box;
  std::vector<std::string> boxTexts;
  if (viewBoxText) {
    std::string text = *viewBoxText;
    // Commas count as separators, so "0,0,200,100" splits into four items.
    for (char& ch : text)
      if (ch == ',') ch = ' ';
    std::istringstream split(text);
    std::vector<double> values;
    for (std::string item; split >> item;) {
      boxTexts.push_back(item);
      auto value = ParseDouble(item);
      // A non-number ends the scan but stays in boxTexts, so the size check below fails for it.
      if (!value) break;
      values.push_back(*value);
    }
    // A fifth item also fails this check, since both counts must be exactly four.
    if (values.size() == 4 && boxTexts.size() == 4 && values[2] > 0 && values[3] > 0)
      box = values;
    else
      page.warnings.push_back("viewBox: expected four numbers with a width and height above 0; ignored");
  }
  // The page size in points, from a width or height attribute.
  auto side = [&](const std::string* text, const char* name, int boxIndex) -> std::optional<double> {
    if (!text) return std::nullopt;
    auto length = ParseLength(*text);
    if (!length || !(length->value > 0)) {
      page.warnings.push_back(std::string(name) + ": not a length above 0; ignored");
      return std::nullopt;
    }
    if (length->pointsPer == 0) {
      if (!box) return std::nullopt;
      // A percentage is of the viewBox side in px: viewBox width 200 and width "50%" give 200 * 50
      // / 100 * 0.75 = 75 points. Without a viewBox it is dropped with no warning.
      return (*box)[boxIndex] * length->value / 100 * 0.75;
    }
    return length->value * length->pointsPer;
  };
  std::optional<double> width = side(widthText, "width", 2), height = side(heightText, "height", 3);
  if (box) {
    // A missing side keeps the viewBox's proportions.
    if (!width && height) width = *height * (*box)[2] / (*box)[3];
    if (!height && width) height = *width * (*box)[3] / (*box)[2];
    if (!width) width = (*box)[2] * 0.75, height = (*box)[3] * 0.75;
  } else if (!width || !height) {
    if (!width && !height) page.warnings.push_back("no viewBox and no width and height: the page is 300 x 150 px");
    if (!width) width = 300 * 0.75;
    if (!height) height = 150 * 0.75;
  }
  auto w = NarrowToFloat(*width), h = NarrowToFloat(*height);
  // Narrowing can fail or give a float that is not above 0; either resets the page to 225 x 112.5
  // points.
  if (!w || !h || !(*w > 0) || !(*h > 0)) {
    page.warnings.push_back("the page size is outside the single-precision range: the page is 300 x 150 px");
    w = 225, h = 112.5;
    width = 225, height = 112.5;
  }
  page.width = *w;
  page.height = *h;
  if (!box) {
    // Without a viewBox one user unit is a px, 0.75 points, and y' = height - 0.75 y.
    page.page = Matrix{0.75, 0, 0, -0.75, 0, *height};
    return page;
  }
  double sx = *width / (*box)[2], sy = *height / (*box)[3], tx = 0, ty = 0;
  std::string aspect = aspectText ? std::string(Trim(*aspectText)) : "xMidYMid meet";
  if (aspect.rfind("defer", 0) == 0) aspect = std::string(Trim(aspect.substr(5)));
  // With "none" each axis keeps its own scale, stretching the viewBox to the page.
  if (aspect.rfind("none", 0) != 0) {
    bool slice = aspect.find("slice") != std::string::npos;
    // meet fits the whole viewBox inside the page (smaller scale); slice covers the page (larger
    // scale).
    double scale = slice ? std::max(sx, sy) : std::min(sx, sy);
    auto align = [&](const char* min, const char* mid) {
      if (aspect.find(min) != std::string::npos) return 0.0;
      // Text with no x at all, such as a bare "meet", centres; text naming neither min nor mid
      // aligns to the max edge.
      if (aspect.find(mid) != std::string::npos || aspect.find("x") == std::string::npos) return 0.5;
      return 1.0;
    };
    // Example: page width 100, viewBox width 50 and scale 1 leave 50 points over; xMid gives tx =
    // 25.
    tx = align("xMin", "xMid") * (*width - (*box)[2] * scale);
    ty = align("YMin", "YMid") * (*height - (*box)[3] * scale);
    sx = sy = scale;
  }
  // x' = sx (x - minX) + tx and y' = height - sy (y - minY) - ty: the viewBox's top edge lands ty
  // below the page's top.
  page.page = Matrix{sx, 0, 0, -sy, tx - sx * (*box)[0], *height + sy * (*box)[1] - ty};
  // Only with scale 1 and no offset is this the plain flip. The stored texts are min-x, min-y and
  // the viewBox height, which then equals the page height.
  if (sx == 1 && sy == 1 && tx == 0 && ty == 0) page.exactTexts = std::vector<std::string>{boxTexts[0], boxTexts[1], boxTexts[3]};
  return page;
}

}  // namespace corvane::host::io
