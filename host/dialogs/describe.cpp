#include "host/dialogs/describe.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace corvane::host {
namespace {

// What the describer needs of an item, from a live dialog or a template.
struct Shown {
  DialogUnits place;
  ItemKind kind;
  std::string text;
};

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

bool Overlap(int a, int aLength, int b, int bLength) { return a < b + bLength && b < a + aLength; }

// A drop-down list's template height is that of its open list; closed, it
// is one row, and that row is where its neighbours are.
constexpr int kClosedDropDownHeight = 12;

DialogUnits ShownPlace(DialogUnits place, ItemKind kind) {
  if (kind == ItemKind::DropDown && place.cy > kClosedDropDownHeight) place.cy = kClosedDropDownHeight;
  return place;
}

// A label above an item sits at most this many dialog units above it.
constexpr int kLabelAboveGap = 12;

bool TakesNeighbourLabel(ItemKind kind) { return IsNumeric(kind) || HasList(kind); }

const Shown* NeighbourLabelItem(const std::vector<Shown>& items, const Shown& of) {
  const Shown* left = nullptr;
  const Shown* above = nullptr;
  for (const Shown& s : items) {
    if (s.kind != ItemKind::StaticText) continue;
    const DialogUnits& p = s.place;
    if (p.x < of.place.x && Overlap(p.y, p.cy, of.place.y, of.place.cy)) {
      if (!left || p.x + p.cx > left->place.x + left->place.cx) left = &s;
    } else if (p.y < of.place.y && Overlap(p.x, p.cx, of.place.x, of.place.cx) &&
               of.place.y - (p.y + p.cy) <= kLabelAboveGap) {
      if (!above || p.y + p.cy > above->place.y + above->place.cy) above = &s;
    }
  }
  return left ? left : above;
}

std::string NeighbourLabel(const std::vector<Shown>& items, const Shown& of) {
  const Shown* label = NeighbourLabelItem(items, of);
  return label ? label->text : std::string();
}

// A slider drawn just below or beside its edit field shares that field's
// label.
const Shown* PartnerField(const std::vector<Shown>& items, const Shown& slider) {
  for (const Shown& s : items) {
    if (s.kind != ItemKind::Edit) continue;
    const DialogUnits& p = s.place;
    bool above = p.y < slider.place.y && Overlap(p.x, p.cx, slider.place.x, slider.place.cx) &&
                 slider.place.y - (p.y + p.cy) <= kLabelAboveGap;
    bool beside = Overlap(p.y, p.cy, slider.place.y, slider.place.cy) &&
                  (p.x + p.cx <= slider.place.x || slider.place.x + slider.place.cx <= p.x);
    if (above || beside) return &s;
  }
  return nullptr;
}

std::string Label(const std::vector<Shown>& items, const Shown& of) {
  if (!TakesNeighbourLabel(of.kind)) return of.text;
  std::string label = NeighbourLabel(items, of);
  if (label.empty() && of.kind == ItemKind::Slider) {
    if (const Shown* field = PartnerField(items, of)) label = NeighbourLabel(items, *field);
  }
  return label;
}

// Items of one class share labels only with each other: a slider beside
// its field is that field's partner, a list is no namesake of a field.
int KindClass(ItemKind kind) {
  if (kind == ItemKind::Slider || kind == ItemKind::ScrollBar) return 1;
  if (HasList(kind)) return 2;
  return 0;
}

// A button's text without its mnemonic marks ("&Fill" is shown "Fill").
std::string WithoutMnemonic(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

// What tells a field apart from its namesakes: the static text heading its
// column (the nearest above it that overlaps it horizontally), else the
// check box or group box heading its section (the nearest above the first
// label of its row that overlaps that label horizontally); "" when there is
// neither.
std::string Heading(const std::vector<Shown>& items, const Shown& of, const std::string& label) {
  const Shown* heading = nullptr;
  auto consider = [&](const Shown& s, const Shown& under) {
    const DialogUnits& p = s.place;
    if (s.text.empty() || s.text == label) return;
    if (p.y + p.cy > under.place.y || !Overlap(p.x, p.cx, under.place.x, under.place.cx)) return;
    if (!heading || p.y + p.cy > heading->place.y + heading->place.cy) heading = &s;
  };
  for (const Shown& s : items)
    if (s.kind == ItemKind::StaticText) consider(s, of);
  if (heading) return heading->text;
  const Shown* labelItem = NeighbourLabelItem(items, of);
  if (!labelItem) return {};
  // The section heading stands above the first label of the row.
  const Shown* rowStart = labelItem;
  for (const Shown& s : items)
    if (s.kind == ItemKind::StaticText && s.place.x < rowStart->place.x &&
        Overlap(s.place.y, s.place.cy, labelItem->place.y, labelItem->place.cy))
      rowStart = &s;
  for (const Shown& s : items)
    if (s.kind == ItemKind::CheckBox || s.kind == ItemKind::GroupBox) consider(s, *rowStart);
  return heading ? WithoutMnemonic(heading->text) : std::string();
}

// The labels as printed. Fields that would share a label ("x" in two
// columns) are told apart by their heading ("x 1", "x 2") or, without one,
// by their place among the fields of that label ("x (3)").
std::vector<std::string> Labels(const std::vector<Shown>& items) {
  std::vector<std::string> labels;
  for (const Shown& s : items) labels.push_back(Label(items, s));
  std::vector<std::string> qualified = labels;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!TakesNeighbourLabel(items[i].kind) || labels[i].empty()) continue;
    std::vector<size_t> namesakes;
    for (size_t j = 0; j < items.size(); ++j)
      if (TakesNeighbourLabel(items[j].kind) && labels[j] == labels[i] &&
          KindClass(items[j].kind) == KindClass(items[i].kind))
        namesakes.push_back(j);
    if (namesakes.size() < 2) continue;
    std::string heading = Heading(items, items[i], labels[i]);
    size_t place = std::find(namesakes.begin(), namesakes.end(), i) - namesakes.begin() + 1;
    qualified[i] = labels[i] + (heading.empty() ? " (" + std::to_string(place) + ")" : " " + heading);
  }
  return qualified;
}

std::string EntryLines(const Item& item) {
  List* list = item.list();
  if (!list) return "";
  std::string out;
  for (int32_t i = 0; i < list->size(); ++i) {
    const Entry* entry = list->at(i);
    out += "  entry " + std::to_string(entry->id) + " " + Quote(entry->text) +
           (entry->selected ? " selected" : "") + "\n";
  }
  return out;
}

std::string Header(const DialogTemplate& tmpl, int32_t resourceId) {
  return "dialog " + std::to_string(resourceId) + " " + Quote(tmpl.title) + " size " +
         std::to_string(tmpl.place.cx) + "x" + std::to_string(tmpl.place.cy);
}

std::string ValueText(const Item& item) {
  if (item.kind() == ItemKind::CheckBox || item.kind() == ItemKind::Radio)
    return item.checked ? " value 1" : " value 0";
  if (List* list = item.list()) {
    Entry* entry = list->selected();
    return entry ? " value " + std::to_string(entry->id) + " " + Quote(entry->text) : " value none";
  }
  if (!IsNumeric(item.kind())) return "";
  const NumberValue& n = item.number();
  std::string out;
  if (n.minimum() || n.maximum())
    out += " range " + (n.minimum() ? n.format(*n.minimum()) : "") + ".." +
           (n.maximum() ? n.format(*n.maximum()) : "");
  if (n.kind() != NumberKind::Undecided) out += " value " + n.text();
  return out;
}

}  // namespace

std::string DescribeDialog(const Dialog& dialog) {
  std::vector<Shown> shown;
  for (const auto& item : dialog.items())
    shown.push_back({ShownPlace(item->control().place, item->kind()), item->kind(), item->text()});
  IntRect b = dialog.bounds();
  std::string out = Header(dialog.tmpl(), dialog.resourceId()) + " bounds " + std::to_string(b.left) + "," +
                    std::to_string(b.top) + "," + std::to_string(b.right) + "," + std::to_string(b.bottom) +
                    "\n";
  const std::vector<std::string> labels = Labels(shown);
  for (size_t i = 0; i < shown.size(); ++i) {
    const Item& item = *dialog.items()[i];
    out += "item " + std::to_string(item.id()) + " " + KindName(item.kind(), item.number().kind()) + " " +
           Quote(labels[i]) + ValueText(item) + (item.enabled ? " enabled" : " disabled");
    if (dialog.focused == &item) out += " focus";
    if (dialog.textSelected == &item) out += " selected";
    out += "\n" + EntryLines(item);
  }
  return out;
}

std::vector<ItemOutline> OutlineDialog(const Dialog& dialog) {
  std::vector<Shown> shown;
  for (const auto& item : dialog.items())
    shown.push_back({ShownPlace(item->control().place, item->kind()), item->kind(), item->text()});
  const std::vector<std::string> labels = Labels(shown);
  std::vector<ItemOutline> outline;
  for (size_t i = 0; i < shown.size(); ++i) {
    ItemOutline o{dialog.items()[i].get(), labels[i], nullptr};
    if (shown[i].kind == ItemKind::Slider)
      if (const Shown* field = PartnerField(shown, shown[i])) o.pairedField = dialog.items()[field - shown.data()].get();
    outline.push_back(std::move(o));
  }
  return outline;
}

std::string DescribeTemplate(const DialogTemplate& tmpl, int32_t resourceId) {
  constexpr uint32_t kDisabled = 0x08000000;  // WS_DISABLED
  std::vector<Shown> shown;
  for (const DialogControl& c : tmpl.controls) shown.push_back({ShownPlace(c.place, KindOf(c)), KindOf(c), c.text});
  std::string out = Header(tmpl, resourceId) + "\n";
  const std::vector<std::string> labels = Labels(shown);
  for (size_t i = 0; i < shown.size(); ++i) {
    const DialogControl& c = tmpl.controls[i];
    NumberKind number = shown[i].kind == ItemKind::Slider ? NumberKind::Integer : NumberKind::Undecided;
    out += "item " + std::to_string(c.id) + " " + KindName(shown[i].kind, number) + " " +
           Quote(labels[i]) + ((c.style & kDisabled) ? " disabled" : " enabled") + "\n";
  }
  return out;
}

}  // namespace corvane::host
