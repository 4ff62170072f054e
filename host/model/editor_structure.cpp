// Editor operations that change what is where: art and layers made, copied,
// placed and removed.
#include "host/model/editor.h"
#include "host/model/journal.h"

#include <algorithm>

namespace corvane::host {

namespace {

// Returns items.size() when the item is absent, and callers read that value as "not placed".
template <class T>
size_t IndexIn(const std::vector<T*>& items, const T* item) {
  return static_cast<size_t>(std::find(items.begin(), items.end(), item) - items.begin());
}

// Gives the art and every descendant the same layer pointer, so members never point at a layer
// their container has left.
void SetLayerDeep(Art& art, Layer* layer) {
  art.layer = layer;
  for (Art* member : art.members()) SetLayerDeep(*member, layer);
}

}  // namespace

// Tests ownership only, not whether the layer is still in doc_.layers.
HostError Editor::checkLayer(const Layer* layer) const {
  return doc_.owns(layer) ? kNoError : kBadParameterError;
}

// Art that has no layer is not placed and is refused as a bad parameter. A layer that is not
// editable gives the locked error.
HostError Editor::checkEditable(const Art& art) const {
  const Layer* layer = LayerOf(art);
  if (!layer) return kBadParameterError;
  return layer->editable() ? kNoError : kLockedLayerError;
}

// Makes a layer only when the document has no current one. The layer is pushed before
// layerInserted so the journal can find its index, and currentLayerChanging runs before
// doc_.current is set so the entry keeps the previous, null, current layer.
Layer* Editor::ensureCurrentLayer() {
  if (Layer* layer = doc_.currentLayer()) return layer;
  Layer* layer = doc_.createLayer();
  layer->title = "Layer 1";
  doc_.layers.push_back(layer);
  if (journal_) journal_->layerInserted(doc_, *layer);
  if (journal_) journal_->currentLayerChanging(doc_);
  doc_.current = layer;
  return layer;
}

HostError Editor::resolvePlacement(int16_t order, Art* prep, ArtType type, Placement& out) {
  // kPlaceBelow needs prep only when one is given; a null prep means the bottom of the current
  // layer. A needed prep must be live, not Foreign, and placed on a layer.
  const bool needsPrep = order == kPlaceAbove || order == kPlaceInsideOnTop ||
                         order == kPlaceInsideOnBottom || (order == kPlaceBelow && prep);
  if (needsPrep) {
    if (HostError e = checkArt(prep)) return e;
    if (!LayerOf(*prep)) return kBadParameterError;
  }
  switch (order) {
    case kPlaceAboveAll:
    case kPlaceBelow:
      if (order == kPlaceAboveAll || !prep) {
        Layer* layer = ensureCurrentLayer();
        // Top of the current layer is the end of its art list; the bottom is index 0.
        out = Placement{layer, nullptr, order == kPlaceAboveAll ? layer->art.size() : 0};
        break;
      }
      [[fallthrough]];
    // kPlaceBelow with a prep falls through to here. With siblings [A, P, B] and P at 1,
    // kPlaceAbove gives index 2, between P and B, and kPlaceBelow gives 1, before P.
    case kPlaceAbove: {
      std::vector<Art*>& siblings = *SiblingsOf(*prep);
      const size_t at = IndexIn(siblings, prep);
      out = Placement{LayerOf(*prep), prep->parent, order == kPlaceAbove ? at + 1 : at};
      break;
    }
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom:
      // Inside places need a container: the top is the end of its members and the bottom is index
      // 0.
      if (!prep->isContainer()) return kBadParameterError;
      out = Placement{LayerOf(*prep), prep,
                      order == kPlaceInsideOnTop ? prep->members().size() : size_t{0}};
      break;
    default:
      return kBadParameterError;
  }
  // Tested on the resolved parent, so it covers inside places and also places beside a prep that
  // is already a compound member.
  if (out.parent && out.parent->type == ArtType::Compound && type != ArtType::Path) {
    return kBadParameterError;  // compound paths hold paths only
  }
  return out.layer->editable() ? kNoError : kLockedLayerError;
}

void Editor::place(Art& art, const Placement& placement) {
  // A compound path is one outline in a file: a new member edits it.
  if (placement.parent && placement.parent->type == ArtType::Compound)
    editing(*placement.parent, kEditedGeometry);
  // The index is clamped to the container's size. The journal gets the index actually used, after
  // the insertion, so undo can erase at that position.
  std::vector<Art*>& items = placement.parent ? placement.parent->editMembers() : placement.layer->art;
  const size_t index = std::min(placement.index, items.size());
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), &art);
  art.parent = placement.parent;
  SetLayerDeep(art, placement.layer);
  if (journal_) journal_->artInserted(art, index);
}

// Only groups, paths and compound paths can be made. The placement is resolved before the art is
// created, so a refused call creates nothing.
HostError Editor::newArt(ArtType type, int16_t order, Art* prep, Art** made) {
  if (!made) return kBadParameterError;
  if (type != ArtType::Group && type != ArtType::Path && type != ArtType::Compound) {
    return kBadParameterError;
  }
  Placement placement;
  if (HostError e = resolvePlacement(order, prep, type, placement)) return e;
  Art* art = doc_.createArt(type);
  art->setStyle(doc_.newArtStyle);
  place(*art, placement);
  *made = art;
  return kNoError;
}

Art* Editor::copyDeep(const Art& source) {
  // The style code is copied verbatim. The layer is left to place(), which sets it on the whole
  // copied subtree. Only the top copy is journalled, by artInserted, which marks its whole subtree
  // as fresh.
  Art* copy = doc_.createArt(source.type);
  copy->selected = source.selected;
  copy->closed = source.closed;
  copy->guide = source.guide;
  copy->segments = source.segments;
  copy->restoreStyle(source.storedStyle().code(), source.storedStyle().length());
  copy->setXml(source.xml());
  copy->setExtraAttributes(ExtraAttributesOf(doc_, source));
  // The SVG id names the source only.
  if (!source.members().empty()) copy->editMembers().reserve(source.members().size());
  for (const Art* member : source.members()) {
    Art* memberCopy = copyDeep(*member);
    memberCopy->parent = copy;
    copy->editMembers().push_back(memberCopy);
  }
  return copy;
}

// The source need not be on an editable layer; only the destination must be. The source's type is
// passed for placement, so a group cannot be duplicated into a compound path.
HostError Editor::duplicateArt(Art& source, int16_t order, Art* prep, Art** made) {
  if (!made) return kBadParameterError;
  if (HostError e = checkArt(&source)) return e;
  Placement placement;
  if (HostError e = resolvePlacement(order, prep, source.type, placement)) return e;
  Art* copy = copyDeep(source);
  place(*copy, placement);
  *made = copy;
  return kNoError;
}

// Art whose sibling list lacks it is refused. The removal is journalled before the erase, with its
// index, so undo can put it back in the same spot. The objects are only marked dead here, not
// freed, which lets undo revive them.
HostError Editor::disposeArt(Art& art) {
  if (HostError e = checkArt(&art)) return e;
  if (HostError e = checkEditable(art)) return e;
  std::vector<Art*>* siblings = SiblingsOf(art);
  if (!siblings) return kBadParameterError;
  const auto it = std::find(siblings->begin(), siblings->end(), &art);
  if (it == siblings->end()) return kBadParameterError;
  if (art.parent && art.parent->type == ArtType::Compound) editing(*art.parent, kEditedGeometry);
  if (journal_) journal_->artRemoving(art, static_cast<size_t>(it - siblings->begin()));
  siblings->erase(it);
  SetAliveDeep(art, false);
  return kNoError;
}

HostError Editor::newPath(const std::vector<PathSegment>& segments, bool closed, Art** made) {
  if (!made) return kBadParameterError;
  // The segment limit is checked before a current layer may be created for the path.
  if (segments.size() > static_cast<size_t>(kMaxSegments)) return kTooManySegmentsError;
  Placement placement;
  if (HostError e = resolvePlacement(kPlaceAboveAll, nullptr, ArtType::Path, placement)) return e;
  Art* art = doc_.createArt(ArtType::Path);
  art->setStyle(doc_.newArtStyle);
  art->segments = segments;
  art->closed = closed;
  place(*art, placement);
  *made = art;
  return kNoError;
}

// With layers [L0, L1] and prep L1, kPlaceAbove gives index 2 and kPlaceBelow gives 1; kPlaceBelow
// with a null prep gives 0, the bottom. No lock test applies to layers. The new layer becomes
// current, journalled in the same order as in ensureCurrentLayer.
HostError Editor::insertLayer(Layer* prep, int16_t order, Layer** made) {
  if (!made) return kBadParameterError;
  size_t index = 0;
  if (order == kPlaceAboveAll) {
    index = doc_.layers.size();
  } else if (order == kPlaceAbove || order == kPlaceBelow) {
    if (prep || order == kPlaceAbove) {
      if (HostError e = checkLayer(prep)) return e;
      index = IndexIn(doc_.layers, prep);
      if (index == doc_.layers.size()) return kBadParameterError;  // not placed
      if (order == kPlaceAbove) ++index;
    }
  } else {
    return kBadParameterError;
  }
  Layer* layer = doc_.createLayer();
  doc_.layers.insert(doc_.layers.begin() + static_cast<std::ptrdiff_t>(index), layer);
  if (journal_) journal_->layerInserted(doc_, *layer);
  if (journal_) journal_->currentLayerChanging(doc_);
  doc_.current = layer;
  *made = layer;
  return kNoError;
}

HostError Editor::setLayerTitle(Layer& layer, const std::string& title) {
  if (HostError e = checkLayer(&layer)) return e;
  // Journalled even when the title does not change.
  if (journal_) journal_->layerTitleChanging(layer);
  layer.title = title;
  return kNoError;
}

HostError Editor::makeLayerCurrent(Layer& layer) {
  if (HostError e = checkLayer(&layer)) return e;
  if (IndexIn(doc_.layers, &layer) == doc_.layers.size()) return kBadParameterError;
  // When the layer is already current, no journal entry is written.
  if (doc_.current == &layer) return kNoError;
  if (journal_) journal_->currentLayerChanging(doc_);
  doc_.current = &layer;
  return kNoError;
}

}  // namespace corvane::host
