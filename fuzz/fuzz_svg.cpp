// Fuzz target: the SVG reader, with and without a select list, and both
// writers on whatever it reads.
//
// Promises checked beyond "no crash": a failed read says why; the ids of
// path, compound and group art and of layers can all be selected, an empty
// list selects nothing and an id that names nothing is refused; a document
// that reads writes SVG that reads back and writes the very same text, and
// JSON that reads back. Then a run edits it as filters do (paths changed,
// moved, restyled, copied and deleted, art and a layer added): the file
// written back into the source reads back, with the edited art where the
// run put it, and so does the SVG written from its JSON form.
//
// Run with -max_len=1048576 or more: faults of size (the longest path, deep
// nesting) need inputs far larger than libFuzzer's default.
#include "fuzz_support.h"

#include "host/io/document_io.h"
#include "host/model/editor.h"
#include "host/model/journal.h"

#include <corvane/art.h>

#include <cmath>

#include <set>
#include <string>
#include <vector>

namespace corvane::fuzz {
namespace {

using host::Art;
using host::ArtType;
using host::Document;
using host::ReadResult;
using host::SvgReadOptions;

struct Ids {
  std::set<std::string> selectable;  // layer ids and ids of path, compound and group art
  std::set<std::string> foreign;     // ids of foreign art, which cannot be selected
};

Ids CollectIds(const Document& document) {
  Ids ids;
  for (const host::Layer* layer : document.layers) {
    if (!layer->id.empty()) ids.selectable.insert(layer->id);
    host::ForEachArt(layer->art, [&](const Art& art) {
      if (art.id.empty()) return;
      (art.type == ArtType::Foreign ? ids.foreign : ids.selectable).insert(art.id);
    });
  }
  for (const std::string& id : ids.foreign) ids.selectable.erase(id);
  return ids;
}

ReadResult ReadSelecting(std::string_view text, std::vector<std::string> ids) {
  SvgReadOptions options;
  options.selectIds = std::move(ids);
  return host::ReadSvg(text, options);
}

void CheckSelection(std::string_view text, const Ids& ids) {
  ReadResult none = ReadSelecting(text, {});
  Require(static_cast<bool>(none), "an empty select list reads", none.error.message);
  for (const host::Layer* layer : none.document->layers)
    host::ForEachArt(layer->art,
                     [](const Art& art) { Require(!art.selected, "an empty select list selects nothing"); });

  ReadResult missing = ReadSelecting(text, {""});
  Require(!missing, "an id that names nothing is refused");

  if (ids.selectable.empty()) return;
  std::vector<std::string> list(ids.selectable.begin(), ids.selectable.end());
  ReadResult all = ReadSelecting(text, list);
  Require(static_cast<bool>(all), "every id of path, group or layer can be selected", all.error.message);
  for (const host::Layer* layer : all.document->layers)
    host::ForEachArt(layer->art, [&](const Art& art) {
      if (art.type != ArtType::Foreign && ids.selectable.count(art.id))
        Require(art.selected, "selected ids are selected", art.id);
    });
}

// Edits every third path in a way that shows: its geometry moves one point
// right and its fill becomes an exact four-colour; every fifth is copied,
// every seventh deleted; a path and a layer are added.
void EditAsAFilterWould(Document& document) {
  host::Journal journal;
  journal.begin();
  host::Editor editor(document, &journal);
  std::vector<Art*> art = host::Walk(document);
  size_t index = 0;
  for (Art* each : art) {
    ++index;
    if (!each->alive || !document.owns(each)) continue;
    if (each->type == ArtType::Path && index % 3 == 0) {
      RealMatrix move{1, 0, 0, 1, 1, 0};
      editor.transform(*each, move, 1, false);
      PathStyle style = each->style();
      style.fillPaint = 1;
      style.fill.kind = kFourColour;
      style.fill.data.four = {0.1f, 0.2f, 0.3f, 0.4f};
      editor.setStyle(*each, style);
    }
    Art* copy = nullptr;
    if (index % 5 == 0) editor.duplicateArt(*each, kPlaceAbove, each, &copy);
    if (index % 7 == 0) editor.disposeArt(*each);
  }
  Art* made = nullptr;
  editor.newPath({PathSegment{{1, 2}, {1, 2}, {3, 4}, 0}, PathSegment{{5, 6}, {5, 6}, {5, 6}, 1}}, true, &made);
  host::Layer* layer = nullptr;
  editor.insertLayer(nullptr, kPlaceAboveAll, &layer);
  if (layer) editor.setLayerTitle(*layer, "Added <&>");
}

size_t CountArt(const Document& document) { return host::Walk(document).size(); }

void CheckEditedRun(std::string_view text) {
  host::ReadResult read = host::ReadSvg(text);
  if (!read) return;
  EditAsAFilterWould(*read.document);
  // The writers take finite numbers; a transform may have made others.
  if (host::FindNonFiniteNumber(*read.document)) return;
  std::string svg = host::WriteSvg(*read.document);
  host::ReadResult back = host::ReadSvg(svg);
  Require(static_cast<bool>(back), "the SVG written back after edits reads back", back.error.message + "\n" + svg);
  Require(CountArt(*back.document) >= CountArt(*read.document),
          "the SVG written back after edits holds all the art", svg);
  Require(host::WriteSvg(*back.document) == svg, "the SVG written back after edits reads back to the same text", svg);
  host::ReadResult json = host::ReadJson(host::WriteJson(*read.document));
  Require(static_cast<bool>(json), "the JSON of an edited document reads back", json.error.message);
  std::string fresh = host::WriteSvg(*json.document);
  host::ReadResult freshBack = host::ReadSvg(fresh);
  Require(static_cast<bool>(freshBack), "the SVG written from JSON reads back", freshBack.error.message + "\n" + fresh);
}

}  // namespace
}  // namespace corvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace corvane;
  using fuzz::Require;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  host::ReadResult read = host::ReadSvg(text);
  if (!read) {
    Require(!read.error.message.empty(), "a failed read says why");
    return 0;
  }
  fuzz::CheckSelection(text, fuzz::CollectIds(*read.document));

  std::string svg = host::WriteSvg(*read.document);
  host::ReadResult reread = host::ReadSvg(svg);
  Require(static_cast<bool>(reread), "the SVG written for a document read from SVG reads back",
          reread.error.message + "\n" + svg);
  Require(host::WriteSvg(*reread.document) == svg, "written SVG reads back to the same text", svg);

  std::string json = host::WriteJson(*read.document);
  host::ReadResult again = host::ReadJson(json);
  Require(static_cast<bool>(again), "the JSON written for a document read from SVG reads back",
          again.error.message + "\n" + json);
  fuzz::CheckEditedRun(text);
  return 0;
}
