// The document as the page draws it: page coordinates (y down), numbers to
// the hundredth, paint, what a click can name, and the selection outlines.
#include <gtest/gtest.h>

#include <string>

#include "app/studio/views.h"

namespace corvane::studio {
namespace {

// Builds an open or closed path in the given layer with the default style. It links the path both
// ways, through path->layer and layer.art, so the views can find it from either side.
host::Art* AddPath(host::Document& document, host::Layer& layer, std::vector<RealPoint> points, bool closed) {
  host::Art* path = document.createArt(host::ArtType::Path);
  path->closed = closed;
  path->setStyle(host::DefaultArtStyle());
  // Each point becomes one segment with all three of its points on p. That is why every curve in
  // the expected d strings has its control points on its ends.
  for (RealPoint p : points) path->segments.push_back(PathSegment{p, p, p, 1});
  path->layer = &layer;
  layer.art.push_back(path);
  return path;
}

TEST(StudioDocumentView, DrawsPathsInPageCoordinatesToTheHundredth) {
  host::Document document(200, 100);
  host::Layer* layer = document.addLayer("One");
  struct Case {
    RealPoint point;
    const char* drawn;
  } cases[] = {
      {{10, 90}, "10 10"},         // y grows downwards on the page
      {{0.125f, 100}, "0.13 0"},   // rounded to the hundredth
      {{-3.5f, 100.004f}, "-3.5 0"},  // no "-0"
      {{1234567.25f, 0}, "1234567.25 100"},
      {{0.1f, 99.9f}, "0.1 0.1"},
  };
  // Each case draws a path from its point to the origin on a page 100 high, so y is drawn as 100
  // minus y. For example, {10, 90} becomes "10 10", {0.1f, 99.9f} becomes "0.1 0.1" once rounded,
  // and the origin is always "0 100".
  for (const Case& c : cases) {
    // Emptying the first layer keeps the paths of earlier cases out of this case's drawing.
    document.layers[0]->art.clear();
    AddPath(document, *layer, {c.point, {0, 0}}, false);
    const std::string svg = DocumentSvg(document);
    const std::string expected = std::string("d='M") + c.drawn + "C" + c.drawn + " 0 100 0 100'";
    EXPECT_NE(svg.find(expected), std::string::npos) << c.drawn << " in " << svg;
  }
}

TEST(StudioDocumentView, NamesEveryArtAClickCanChooseAndOutlinesTheSelection) {
  host::Document document(100, 100);
  host::Layer* bottom = document.addLayer("Bottom");
  host::Layer* hidden = document.addLayer("Hidden");
  hidden->visible = false;
  AddPath(document, *bottom, {{0, 0}, {10, 0}, {10, 10}}, true);
  host::Art* second = AddPath(document, *bottom, {{20, 20}, {30, 30}}, false);
  AddPath(document, *hidden, {{50, 50}, {60, 60}}, false);
  second->selected = true;
  // Turning fill paint on with a three-colour fill of 1, 0, 0 gives the fill='#ff0000' expected
  // below. The expected stroke is the black, width 1 stroke of the style AddPath set.
  second->editStyle()->fillPaint = 1;
  second->editStyle()->fill.kind = kThreeColour;
  second->editStyle()->fill.data.three = {1.0f, 0.0f, 0.0f};
  const std::string svg = DocumentSvg(document);
  // The closed triangle is drawn as three curves, the last one back to its first point, then Z.
  // Its (10, 10) corner is drawn at "10 90".
  EXPECT_NE(svg.find("<path data-i='0' d='M0 100C0 100 10 100 10 100C10 100 10 90 10 90C10 90 0 100 0 100Z'"),
            std::string::npos) << svg;
  // data-i numbers the art across the document in layer order. The hidden layer's path would be 2,
  // so it must not appear at all.
  EXPECT_NE(svg.find("data-i='1' d='M20 80C20 80 30 70 30 70' fill='#ff0000' stroke='#000000' stroke-width='1'"),
            std::string::npos) << svg;
  EXPECT_EQ(svg.find("data-i='2'"), std::string::npos) << "a hidden layer is not drawn";
  // Only the selected path is outlined, with the same d as its drawing and no paint.
  EXPECT_NE(svg.find("<g class='selection'><path d='M20 80C20 80 30 70 30 70'/></g>"), std::string::npos) << svg;

  // Both layers are listed, the hidden one too, each with its count of art and of selected art.
  const nlohmann::json layers = LayersJson(document);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]["art"], 2);
  EXPECT_EQ(layers[0]["selected"], 1);
  EXPECT_EQ(layers[1]["visible"], false);
}

}  // namespace
}  // namespace corvane::studio
