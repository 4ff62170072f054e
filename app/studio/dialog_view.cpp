/*
 * Turns an open dialog and its items into JSON for the page. DialogJson walks the dialog's items
 * in order and calls ItemJson for each one. ItemJson writes the placement, text and state that
 * every item has, then adds fields that only some kinds carry: the default flag, checked state,
 * frame shape, a number block and list entries. Focus and text selection are found by comparing
 * the dialog's pointers with the item's address, and optional numbers that are unset become JSON
 * null.
 */
#include "app/studio/views.h"

namespace corvane::studio {
namespace {

// An unset optional becomes null, so the page can tell "no bound" from a bound of zero.
nlohmann::json Optional(const std::optional<double>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

const char* Alignment(const host::Item& item) {
  if (item.kind() != host::ItemKind::StaticText) return "left";
  // Only static text has an alignment, and the low two bits of its style choose it: 1 gives
  // "center", 2 gives "right", and 0 or 3 fall back to "left".
  switch (item.control().style & 0x3) {
    case 1: return "center";
    case 2: return "right";
    default: return "left";
  }
}

nlohmann::json ItemJson(const host::Dialog& dialog, const host::Item& item) {
  const host::DialogUnits& place = item.control().place;
  nlohmann::json json = {
      {"id", item.id()},
      {"kind", host::KindName(item.kind(), item.number().kind())},
      {"x", place.x},
      {"y", place.y},
      {"w", place.cx},
      {"h", place.cy},
      {"text", item.text()},
      {"enabled", item.enabled},
      {"focused", dialog.focused == &item},
      {"textSelected", dialog.textSelected == &item},
      {"align", Alignment(item)},
  };
  // Fields added here depend on the kind; any kind not listed gets none.
  switch (item.kind()) {
    case host::ItemKind::PushButton:
      json["default"] = item.isDefaultButton();
      break;
    case host::ItemKind::CheckBox:
    case host::ItemKind::Radio:
      json["checked"] = item.checked;
      break;
    case host::ItemKind::Frame:
      // The static style: black, grey or white rectangle or frame, etched line.
      json["shape"] = item.control().style & 0x1F;
      break;
    default:
      break;
  }
  // Every numeric kind gets the number block, and min, max and precision are null when the number
  // has none.
  if (host::IsNumeric(item.kind())) {
    const host::NumberValue& number = item.number();
    // An edit field that was never given a number shows its text only.
    const bool shown = number.kind() != host::NumberKind::Undecided || item.kind() != host::ItemKind::Edit;
    json["value"] = shown ? nlohmann::json(number.value()) : nlohmann::json(nullptr);
    // When the number is not shown, value is null and valueText falls back to the item's own text,
    // so an untouched edit field sends whatever was typed into it.
    json["valueText"] = shown ? number.text() : item.text();
    json["min"] = Optional(number.minimum());
    json["max"] = Optional(number.maximum());
    json["integer"] = number.kind() == host::NumberKind::Integer;
    json["precision"] = number.precision() ? nlohmann::json(*number.precision()) : nlohmann::json(nullptr);
    json["step"] = item.smallStep;
  }
  // Only items that have a list carry entries, sent in list order with each entry's own id.
  if (const host::List* list = item.list()) {
    nlohmann::json entries = nlohmann::json::array();
    for (int32_t i = 0; i < list->size(); ++i) {
      const host::Entry* entry = list->at(i);
      entries.push_back({{"id", entry->id}, {"text", entry->text}, {"selected", entry->selected}});
    }
    json["entries"] = std::move(entries);
  }
  return json;
}

}  // namespace

nlohmann::json DialogJson(const host::Dialog& dialog) {
  nlohmann::json items = nlohmann::json::array();
  for (const auto& item : dialog.items()) items.push_back(ItemJson(dialog, *item));
  const IntRect bounds = dialog.bounds();
  // bounds is a four-number array of left, top, right and bottom, while width and height come from
  // the template rather than from bounds.
  return {{"resourceId", dialog.resourceId()},
          {"name", dialog.name()},
          {"title", dialog.tmpl().title},
          {"width", dialog.tmpl().place.cx},
          {"height", dialog.tmpl().place.cy},
          {"bounds", {bounds.left, bounds.top, bounds.right, bounds.bottom}},
          {"depth", dialog.depth()},
          {"items", std::move(items)}};
}

}  // namespace corvane::studio
