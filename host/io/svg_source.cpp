#include "host/io/svg_source.h"

#include "host/io/svg_context.h"

namespace corvane::host::io {

std::optional<SvgAttributes> SvgSource::extraAttributesOf(const Art& art) const {
  pugi::xml_node node = elementOf(art);
  if (!node) return std::nullopt;
  // The element read as this art once, so it sorts again as it did then.
  try {
    switch (art.type) {
      case ArtType::Group: return SortAttributes(node, {}, false, dialect).carried;
      case ArtType::Path:
      case ArtType::Compound: return CarriedPathAttributes(node, dialect);
      default: return std::nullopt;
    }
  } catch (const SvgError&) {
    return std::nullopt;
  }
}

}  // namespace corvane::host::io
