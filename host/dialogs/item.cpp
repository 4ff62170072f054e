/*
 * Turns one template control into a dialog item. KindOf picks an ItemKind from the control class
 * and its style bits. The constructor derives from that kind the enabled state, the starting
 * number kind and whether the item has a list. text and setText route between the item's plain
 * text and its NumberValue.
 */
#include "host/dialogs/item.h"

namespace corvane::host {
namespace {

// The low four style bits choose a button's type and the low five a static's; other bits play no
// part in choosing the kind.
constexpr uint32_t kButtonTypeMask = 0x0F;
constexpr uint32_t kStaticTypeMask = 0x1F;
constexpr uint32_t kDisabled = 0x08000000;      // WS_DISABLED
constexpr uint32_t kDefPushButton = 0x01;       // BS_DEFPUSHBUTTON
constexpr uint32_t kListMultiple = 0x0808;      // LBS_MULTIPLESEL | LBS_EXTENDEDSEL

ItemKind ButtonKind(uint32_t style) {
  switch (style & kButtonTypeMask) {
    case 0x0: case 0x1: case 0xA: return ItemKind::PushButton;  // push, default, push box
    case 0x2: case 0x3: case 0x5: case 0x6: return ItemKind::CheckBox;
    case 0x4: case 0x9: return ItemKind::Radio;
    case 0x7: return ItemKind::GroupBox;
    default: return ItemKind::Other;  // user and owner-drawn buttons
  }
}

ItemKind StaticKind(uint32_t style) {
  switch (style & kStaticTypeMask) {
    // Only these five static types become text items used for labels; every other value, listed or
    // not, is a frame.
    case 0x0: case 0x1: case 0x2: case 0xB: case 0xC: return ItemKind::StaticText;
    default: return ItemKind::Frame;
  }
}

}  // namespace

ItemKind KindOf(const DialogControl& control) {
  switch (control.cls) {
    case ControlClass::Button: return ButtonKind(control.style);
    case ControlClass::Static: return StaticKind(control.style);
    case ControlClass::Edit: return ItemKind::Edit;
    case ControlClass::Trackbar: return ItemKind::Slider;
    case ControlClass::ScrollBar: return ItemKind::ScrollBar;
    case ControlClass::ComboBox: return ItemKind::DropDown;
    case ControlClass::ListBox: return ItemKind::ListBox;
    case ControlClass::Other: return ItemKind::Other;
  }
  // Reached only when cls holds a value outside the enumerators, since the switch has no default.
  return ItemKind::Other;
}

const char* KindName(ItemKind kind, NumberKind number) {
  switch (kind) {
    case ItemKind::PushButton: return "button";
    case ItemKind::CheckBox: return "checkbox";
    case ItemKind::Radio: return "radio";
    case ItemKind::GroupBox: return "group";
    case ItemKind::StaticText: return "static";
    case ItemKind::Frame: return "frame";
    case ItemKind::Edit:
      // An undecided edit field prints plain "edit" until a setter or an entered value decides its
      // kind.
      return number == NumberKind::Integer ? "edit-int" : number == NumberKind::Real ? "edit-real" : "edit";
    case ItemKind::Slider: return number == NumberKind::Real ? "slider-real" : "slider";
    case ItemKind::ScrollBar: return "scrollbar";
    case ItemKind::DropDown: return "list";
    case ItemKind::ListBox: return "listbox";
    case ItemKind::Other: return "other";
  }
  return "other";
}

bool IsNumeric(ItemKind kind) {
  return kind == ItemKind::Edit || kind == ItemKind::Slider || kind == ItemKind::ScrollBar;
}

bool HasList(ItemKind kind) { return kind == ItemKind::DropDown || kind == ItemKind::ListBox; }

// Edit fields start undecided so that their first Int or Float call picks the kind. Sliders and
// scroll bars start integer, and non-numeric items keep an integer NumberValue they never use.
Item::Item(Dialog& dialog, const DialogControl& control)
    : enabled((control.style & kDisabled) == 0),
      dialog_(dialog),
      control_(control),
      kind_(KindOf(control)),
      text_(control.text),
      number_(kind_ == ItemKind::Edit ? NumberKind::Undecided : NumberKind::Integer) {
  if (HasList(kind_)) {
    // A drop-down list is always single-selection; a list box is single unless its style has
    // either multiple-select bit.
    bool single = kind_ == ItemKind::DropDown || (control.style & kListMultiple) == 0;
    list_ = std::make_unique<List>(*this, single);
  }
}

bool IsDefaultButton(const DialogControl& control) {
  return KindOf(control) == ItemKind::PushButton && (control.style & kButtonTypeMask) == kDefPushButton;
}

bool Item::isDefaultButton() const { return IsDefaultButton(control_); }

std::string Item::text() const {
  // An edit field never given a number stays undecided and shows its text, not a value.
  if (IsNumeric(kind_) && number_.kind() != NumberKind::Undecided) return number_.text();
  return text_;
}

void Item::setText(const std::string& text) {
  if (kind_ == ItemKind::Edit) {
    // " 42 " parses to 42 and is entered, which makes an undecided field real and leaves text_ as
    // it was; "abc" replaces text_.
    if (std::optional<double> v = NumberValue::Parse(text)) {
      number_.enter(*v);
      return;
    }
  }
  text_ = text;
}

}  // namespace corvane::host
