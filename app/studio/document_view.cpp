/*
 * Draws a document as SVG text for the page and summarises its layers as JSON. DocumentSvg writes
 * the page rectangle, then one group per live, visible layer with each art drawn by a Drawer, then
 * a second pass of selection outlines. Drawer numbers each art by its position in host::Walk, so
 * data-i attributes use the same numbers that the select command takes. It also caches the SVG
 * text of each colour it meets. Coordinates are flipped so that the document's upward v axis
 * becomes SVG's downward y.
 */
#include "app/studio/views.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "host/io/svg_style.h"

namespace corvane::studio {
namespace {

// Short decimal text, to the hundredth of a point (all the view needs),
// written by hand: the view is drawn again for every preview.
void AppendNumber(std::string& out, double value) {
  // Values that are not finite or are beyond 1e12 go through snprintf, because the path below
  // works on a long long count of hundredths; NaN or infinity is written as 0.00.
  if (!std::isfinite(value) || std::fabs(value) > 1e12) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::isfinite(value) ? value : 0.0);
    out += text;
    return;
  }
  // Rounding once to whole hundredths keeps the digits and the carry consistent: 2.999 gives 300,
  // written "3", and -0.004 gives 0, written "0" with no sign.
  long long hundredths = std::llround(value * 100.0);
  if (hundredths < 0) {
    out += '-';
    hundredths = -hundredths;
  }
  long long whole = hundredths / 100;
  const int fraction = static_cast<int>(hundredths % 100);
  char digits[24];
  int count = 0;
  // Digits are produced lowest first and copied out in reverse, and the do loop still writes "0"
  // when the whole part is zero.
  do {
    digits[count++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  while (count > 0) out += digits[--count];
  // Trailing zeros are dropped: 1.50 is written "1.5", 1.05 is written "1.05" and 1.00 is written
  // "1".
  if (fraction != 0) {
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
  }
}

class Drawer {
 public:
  // The art-to-number map is built once per drawing, so each data-i lookup is a hash lookup rather
  // than a walk.
  Drawer(const host::Document& document, std::string& out) : document_(document), out_(out) {
    std::vector<host::Art*> all = host::Walk(document);
    index_.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) index_[all[i]] = i;
  }

  void point(RealPoint p) {
    AppendNumber(out_, p.h);
    out_ += ' ';
    // SVG's y grows downward, so v is measured down from the top edge: with a height of 100, a v
    // of 30 is written as 70.
    AppendNumber(out_, document_.height - p.v);
  }

  // Path data of one path (appended, so compound members join).
  void pathData(const host::Art& path) {
    const auto& s = path.segments;
    if (s.empty()) return;
    out_ += 'M';
    point(s[0].p);
    // Each segment is a cubic from the previous anchor's out handle to the next anchor's in
    // handle, so straight parts are written as cubics too.
    auto curve = [&](const PathSegment& from, const PathSegment& to) {
      out_ += 'C';
      point(from.out);
      out_ += ' ';
      point(to.in);
      out_ += ' ';
      point(to.p);
    };
    for (size_t i = 1; i < s.size(); ++i) curve(s[i - 1], s[i]);
    if (path.closed) {
      // A closed path gets one more cubic back to its first anchor before Z; a closed path with a
      // single anchor gets only Z.
      if (s.size() > 1) curve(s.back(), s[0]);
      out_ += 'Z';
    }
  }

  void paint(const char* property, int32_t on, const Colour& colour) {
    out_ += ' ';
    out_ += property;
    out_ += "='";
    // A paint flag of zero means no paint, and any other value paints with the colour.
    if (on == 0) {
      out_ += "none";
    } else {
      // Documents have few colours and many paths.
      std::string key(reinterpret_cast<const char*>(&colour), sizeof colour);
      auto known = colours_.find(key);
      if (known == colours_.end()) {
        std::string text = host::io::ColourText(colour);
        // Only the text before the first space of ColourText is kept as the SVG paint value.
        known = colours_.emplace(std::move(key), text.substr(0, text.find(' '))).first;
      }
      out_ += known->second;
    }
    out_ += '\'';
  }

  void style(const host::Art& art) {
    const PathStyle s = art.style();
    if (art.guide) {
      // Guides ignore their own style and get a fixed dashed blue outline whose width stays the
      // same at any zoom.
      out_ += " fill='none' stroke='#00a0ff' stroke-dasharray='4 2' vector-effect='non-scaling-stroke'";
      return;
    }
    paint("fill", s.fillPaint, s.fill);
    paint("stroke", s.strokePaint, s.stroke);
    if (s.strokePaint != 0) {
      out_ += " stroke-width='";
      AppendNumber(out_, s.strokeWidth);
      out_ += '\'';
      static const char* caps[] = {"butt", "round", "square"};
      static const char* joins[] = {"miter", "round", "bevel"};
      // Index 0 is the SVG default, so butt caps and miter joins add nothing; cap or join values
      // outside 0 to 2 are left out as well.
      if (s.cap >= 0 && s.cap < 3 && s.cap != 0) out_ += std::string(" stroke-linecap='") + caps[s.cap] + '\'';
      if (s.join >= 0 && s.join < 3 && s.join != 0) out_ += std::string(" stroke-linejoin='") + joins[s.join] + '\'';
      // At most six dash lengths are written, and a count outside 1 to 6 writes no dash array at
      // all.
      if (s.dashCount > 0 && s.dashCount <= 6) {
        out_ += " stroke-dasharray='";
        for (int i = 0; i < s.dashCount; ++i) {
          if (i) out_ += ' ';
          AppendNumber(out_, s.dashes[i]);
        }
        out_ += '\'';
      }
    }
    if (s.evenOdd) out_ += " fill-rule='evenodd'";
  }

  void art(const host::Art& art) {
    // Dead and foreign art draw nothing, and neither do any of their members.
    if (!art.alive || art.type == host::ArtType::Foreign) return;
    auto found = index_.find(&art);
    // Art that is not in the map gets an empty data-i.
    const std::string index = found == index_.end() ? std::string() : std::to_string(found->second);
    if (art.type == host::ArtType::Group) {
      out_ += "<g data-i='" + index + "'>";
      for (const host::Art* member : art.members()) this->art(*member);
      out_ += "</g>";
      return;
    }
    out_ += "<path data-i='" + index + "' d='";
    // A compound becomes a single path element built from the data of its live path members.
    if (art.type == host::ArtType::Compound) {
      for (const host::Art* member : art.members())
        if (member->alive && member->type == host::ArtType::Path) pathData(*member);
    } else {
      pathData(art);
    }
    out_ += '\'';
    // A compound takes the style of its first member, whether or not that member is live; an empty
    // compound uses its own style.
    style(art.type == host::ArtType::Compound && !art.members().empty() ? *art.members().front() : art);
    out_ += "/>";
  }

  // Outline of each selected art whose container is not selected as well.
  void selection(const host::Art& art, bool containerSelected) {
    if (!art.alive || art.type == host::ArtType::Foreign) return;
    // Groups never get an outline of their own, and a selected group does not mark its members as
    // covered, so each selected member is still outlined.
    if (art.selected && !containerSelected && art.type != host::ArtType::Group) {
      out_ += "<path d='";
      // Unlike drawing, the outline includes every live member, not only path members.
      if (art.type == host::ArtType::Compound) {
        for (const host::Art* member : art.members())
          if (member->alive) pathData(*member);
      } else {
        pathData(art);
      }
      out_ += "'/>";
    }
    const bool selected = art.selected && art.type != host::ArtType::Group;
    // Members of a selected path or compound are passed containerSelected, so they are not
    // outlined a second time.
    for (const host::Art* member : art.members()) selection(*member, containerSelected || selected);
  }

 private:
  const host::Document& document_;
  std::string& out_;
  std::unordered_map<const host::Art*, size_t> index_;
  std::unordered_map<std::string, std::string> colours_;
};

}  // namespace

std::string DocumentSvg(const host::Document& document) {
  std::string out;
  out.reserve(4096);
  out += "<svg xmlns='http://www.w3.org/2000/svg' class='document' viewBox='0 0 ";
  AppendNumber(out, document.width);
  out += ' ';
  AppendNumber(out, document.height);
  out += "'><rect class='page' x='0' y='0' width='";
  AppendNumber(out, document.width);
  out += "' height='";
  AppendNumber(out, document.height);
  out += "' fill='#fff'/>";
  // The Drawer appends to the same string, so the layers follow the page rectangle.
  Drawer drawer(document, out);
  for (size_t i = 0; i < document.layers.size(); ++i) {
    const host::Layer& layer = *document.layers[i];
    if (!layer.alive || !layer.visible) continue;
    // data-layer is the position in document.layers, counting hidden and dead layers, so it
    // matches the layer number that selectLayer takes.
    out += "<g class='layer' data-layer='" + std::to_string(i) + "'>";
    for (const host::Art* art : layer.art) drawer.art(*art);
    out += "</g>";
  }
  // The selection group comes after every layer, so the outlines sit on top of the art.
  out += "<g class='selection'>";
  for (const host::Layer* layer : document.layers)
    if (layer->alive && layer->visible)
      for (const host::Art* art : layer->art) drawer.selection(*art, false);
  out += "</g></svg>";
  return out;
}

// An object is live, non-foreign art that is not a group and not a member of a compound, so a
// compound of three paths counts as one object.
bool CountsAsObject(const host::Art& art) {
  if (!art.alive || art.type == host::ArtType::Foreign || art.type == host::ArtType::Group) return false;
  return art.parent == nullptr || art.parent->type != host::ArtType::Compound;
}

nlohmann::json LayersJson(const host::Document& document) {
  nlohmann::json layers = nlohmann::json::array();
  for (const host::Layer* layer : document.layers) {
    size_t count = 0, selected = 0;
    // Every layer is counted here, including hidden and dead ones that DocumentSvg skips.
    host::ForEachArt(layer->art, [&](const host::Art& art) {
      if (!CountsAsObject(art)) return;
      ++count;
      if (art.selected) ++selected;
    });
    layers.push_back({{"title", layer->title},
                      {"visible", layer->visible},
                      {"locked", layer->locked},
                      {"art", count},
                      {"selected", selected}});
  }
  return layers;
}

}  // namespace corvane::studio
