/*
 * Builds the synthetic letter-sized page (612 by 792 points) that the benchmarks measure, with
 * four layers that take the paths in turn by index. Every property of a path follows from its
 * index, so runs repeat exactly. Even indices are closed, filled eight-anchor ellipses and odd
 * ones are open zig-zags, all selected.
 */
#include "bench_documents.h"

#include <cmath>

namespace corvane::bench {
namespace {

Colour StrokeColour(int i) {
  Colour colour{};
  // The stroke kind cycles with i % 3: i = 4 gives four colour with last component 4 % 5 / 5 =
  // 0.8, and i = 3 gives grey 0.25 + 0.5 * 3 / 7, about 0.46.
  switch (i % 3) {
    case 0:
      colour.kind = kGreyColour;
      colour.data.grey = 0.25f + 0.5f * static_cast<float>(i % 7) / 7;
      break;
    case 1:
      colour.kind = kFourColour;
      colour.data.four = {0.1f, 0.2f, 0.3f, static_cast<float>(i % 5) / 5};
      break;
    default:
      colour.kind = kThreeColour;
      colour.data.three = {0.9f, static_cast<float>(i % 11) / 11, 0.2f};
      break;
  }
  return colour;
}

// Eight anchors on an ellipse with smooth controls, or six zig-zag corners.
std::vector<PathSegment> Shape(int i, float cx, float cy) {
  std::vector<PathSegment> segments;
  if (i % 2 == 0) {
    const float rx = 6 + i % 9, ry = 4 + i % 5;
    for (int k = 0; k < 8; ++k) {
      // 0.785398 is a quarter of pi, so the anchors sit 45 degrees apart, each handle along the
      // tangent at 0.4 of the radius; i = 2 gives radii 8 and 6.
      const float a = static_cast<float>(k) * 0.785398f;
      const RealPoint p{cx + rx * std::cos(a), cy + ry * std::sin(a)};
      const RealPoint d{-0.4f * rx * std::sin(a), 0.4f * ry * std::cos(a)};
      segments.push_back(PathSegment{p, {p.h - d.h, p.v - d.v}, {p.h + d.h, p.v + d.v}, 0});
    }
  } else {
    for (int k = 0; k < 6; ++k) {
      const RealPoint p{cx - 10 + 4 * static_cast<float>(k), cy + ((k % 2) ? 5.0f : -5.0f)};
      segments.push_back(PathSegment{p, p, p, 1});
    }
  }
  return segments;
}

}  // namespace

std::unique_ptr<host::Document> MakeLargeDocument(int paths) {
  auto document = std::make_unique<host::Document>(612.0f, 792.0f);
  host::Layer* layers[4];
  for (int l = 0; l < 4; ++l) layers[l] = document->addLayer(" Layer " + std::to_string(l + 1));
  const int columns = 100;
  for (int i = 0; i < paths; ++i) {
    host::Art* art = document->createArt(host::ArtType::Path);
    const float cx = 6 + 6 * static_cast<float>(i % columns);
    // The grid has 100 columns, 6 points apart, and rows 7.8 points apart from the top, so i = 250
    // sits at (306, 764.4). Rows wrap after 100, so path 10000 lands on path 0.
    const float cy = 780 - 7.8f * static_cast<float>((i / columns) % 100);
    art->segments = Shape(i, cx, cy);
    art->closed = i % 2 == 0;
    art->selected = true;
    art->setId("p" + std::to_string(i));
    PathStyle style = host::DefaultArtStyle();
    style.fillPaint = art->closed;
    style.fill.kind = kFourColour;
    style.fill.data.four = {0.2f, 0.4f, 0.1f * static_cast<float>(i % 10), 0.05f};
    style.stroke = StrokeColour(i);
    style.strokeWidth = 0.25f * static_cast<float>(1 + i % 40);
    art->setStyle(style);
    host::Layer* layer = layers[i % 4];
    art->layer = layer;
    layer->art.push_back(art);
  }
  return document;
}

}  // namespace corvane::bench
