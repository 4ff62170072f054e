// The Skip/Create Settings dialog: the DialogSpec each plug-in's copy yields
// (items, kinds, offsets, ranges, partners, slider steps, storing), and the
// one-row form of the shared resource. The two-row form is opened in the
// series fixture (series_skipcreate_test.cpp).
#include "framework/skipcreate_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plugins/skipcreate_presets.h"
#include "plugins/strewfield/strewfield_skipcreate.h"
#include "host/resources/plugin_resources.h"

namespace {

// Checks the Skip/Create Settings dialog as each plug-in's copy describes it. A preset, the block
// offsets of its patterns, a layout and a work function build a setup. The setup yields a field
// table, and both yield the DialogSpec, whose fields point into that table. The same chain is
// built once at compile time and then at run time for Strewfield and Replicor, and each field's
// item, kind, offset, range, partner and slider step is compared. NoWork does nothing and serves
// only as the function the spec must carry as runPreview. The last test loads the one-row form of
// the shared resource and checks its controls in order and that they fit inside the dialog.
HostError NoWork(void*) { return kNoError; }

// The spec must carry this layout unchanged; it is compared byte for byte below.
const BlockLayout kLayout = {100, 0, 104, 108, 112, 128};

// A plug-in declares its copy at namespace scope; this one proves the whole
// chain is a constant expression.
constexpr SkipCreateDialogSetup kStaticSetup =
    MakeSkipCreateSetup(kReplicorSkipCreate, SkipCreateOffsets{{PatternFields(76), PatternFields(84)}},
                        kLayout, NoWork);
// Each link is constexpr, so any step that could not run at compile time would fail to build.
constexpr SkipCreateFieldTable kStaticFields = SkipCreateFieldSpecs(kStaticSetup);
constexpr DialogSpec kStaticDialog = SkipCreateDialogSpec(kStaticSetup, kStaticFields);
// Item 36 opens kStaticDialog as its sub-dialog.
constexpr ButtonSpec kStaticButton = SkipCreateButton(36, &kStaticDialog);

TEST(SkipCreateDialog, AStaticCopyOpensFromItsButton) {
  EXPECT_EQ(kStaticButton.item, 36);
  EXPECT_EQ(kStaticButton.subDialog, &kStaticDialog);
  // The button has no action of its own; it only opens the sub-dialog.
  EXPECT_EQ(kStaticButton.action, nullptr);
  // The spec points into the table's own storage. Replicor's two rows of an edit/slider pair each
  // give 8 fields.
  EXPECT_EQ(kStaticDialog.fields, kStaticFields.fields);
  EXPECT_EQ(kStaticDialog.fieldCount, 8);
}

// One expected field: item, kind, offset, range, partner.
struct Field {
  // offset is the field's place in the block, or kNotStored; partner is the item kept equal to
  // this one.
  int32_t item, kind, offset, minimum, maximum, partner;
};

struct PresetCase {
  const char* plugin;
  const SkipCreatePreset* preset;
  SkipCreateOffsets offsets;
  std::vector<Field> fields;
  // The unit step each slider must have; edit fields must have 0.
  int32_t sliderStep;
  // The OK item id the preset declares.
  int32_t ok;
  // The item that must have focus when the dialog opens.
  int32_t focus;
};

// Strewfield keeps skip, create and a copy of each slider's value at 200 to
// 212; Replicor vSkip, vCreate, hSkip, hCreate at 76 to 88.
const std::vector<PresetCase>& PresetCases() {
  // Strewfield has one row and also stores each slider's value at 208 and 212. Replicor's sliders
  // store nothing, and its second row is at 84 and 88.
  static const std::vector<PresetCase> cases = {
      {"strewfield",
       &kStrewfieldSkipCreate,
       SkipCreateOffsets{{PatternFieldsWithSliderCopies(200), {}}},
       {{51, kIntField, 200, 0, 20, 53},
        {53, kIntSlider, 208, 0, 20, 51},
        {52, kIntField, 204, 1, 20, 54},
        {54, kIntSlider, 212, 1, 20, 52}},
       kUnitSmallStep,
       kOKItem,
       51},
      {"replicor",
       &kReplicorSkipCreate,
       SkipCreateOffsets{{PatternFields(76), PatternFields(84)}},
       {{170, kIntField, 76, 0, 20, 172},
        {172, kIntSlider, kNotStored, 0, 20, 170},
        {171, kIntField, 80, 1, 20, 173},
        {173, kIntSlider, kNotStored, 1, 20, 171},
        {174, kIntField, 84, 0, 20, 176},
        {176, kIntSlider, kNotStored, 0, 20, 174},
        {175, kIntField, 88, 1, 20, 177},
        {177, kIntSlider, kNotStored, 1, 20, 175}},
       kUnitLargeStep,
       1616,
       170},
  };
  return cases;
}

TEST(SkipCreateDialog, EachPluginsCopyHasItsItemsOffsetsRangesAndPartners) {
  for (const PresetCase& c : PresetCases()) {
    SCOPED_TRACE(c.plugin);
    // The same chain as the static copy, built at run time for each case.
    const SkipCreateDialogSetup setup = MakeSkipCreateSetup(*c.preset, c.offsets, kLayout, NoWork);
    const SkipCreateFieldTable table = SkipCreateFieldSpecs(setup);
    ASSERT_EQ(table.count, static_cast<int32_t>(c.fields.size()));
    for (size_t i = 0; i < c.fields.size(); ++i) {
      const Field& e = c.fields[i];
      const FieldSpec& f = table.fields[i];
      SCOPED_TRACE(::testing::Message() << "item " << e.item);
      EXPECT_EQ(f.item, e.item);
      EXPECT_EQ(f.kind, e.kind);
      EXPECT_EQ(f.offset, e.offset);
      EXPECT_EQ(f.minimum, static_cast<Real>(e.minimum));
      EXPECT_EQ(f.maximum, static_cast<Real>(e.maximum));
      EXPECT_EQ(f.partner, e.partner);
      // Only sliders carry a unit step; edit fields must have 0.
      EXPECT_EQ(f.unitStep, e.kind == kIntSlider ? c.sliderStep : 0);
      EXPECT_EQ(f.entries, nullptr);
      EXPECT_EQ(f.reacts, 0);
    }
    // Strewfield uses the standard kOKItem, Replicor 1616.
    EXPECT_EQ(c.preset->ok, c.ok);

    const DialogSpec spec = SkipCreateDialogSpec(setup, table);
    EXPECT_STREQ(spec.name, "Skip Dialog");
    EXPECT_EQ(spec.resourceId, 16300);
    // Every change is stored at once. There are no buttons and no preview item, and the work
    // function passed in becomes runPreview.
    EXPECT_EQ(spec.storing, kStoreOnChange);
    EXPECT_EQ(spec.fields, table.fields);
    EXPECT_EQ(spec.fieldCount, table.count);
    EXPECT_EQ(spec.buttonCount, 0);
    EXPECT_EQ(spec.previewItem, 0);
    EXPECT_EQ(spec.runPreview, &NoWork);
    EXPECT_EQ(spec.focusItem, c.focus);
    EXPECT_EQ(spec.notifyOnOpenCount, 0);
    EXPECT_EQ(spec.remembersPlace, 1);
    EXPECT_EQ(std::memcmp(&spec.layout, &kLayout, sizeof kLayout), 0);
  }
}

// ---- The one-row resource --------------------------------------------------

namespace host = corvane::host;

host::PluginResources LoadRes(const std::string& stem) {
  // Reads the whole .res file as bytes. On a parse error it records a failure with the error's
  // message and falls back to FromRes of no bytes.
  std::ifstream in(std::string(CORVANE_TEST_RES_DIR "/") + stem + ".res", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  host::PluginResources::Result r = host::PluginResources::FromRes(bytes);
  if (!r) {
    ADD_FAILURE() << stem << ": " << r.error().message();
    return host::PluginResources::FromRes({}).value();
  }
  return std::move(r).value();
}

TEST(SkipCreateDialog, TheOneRowFormHasOneLabelledRowAndItsOkButton) {
  const host::PluginResources res = LoadRes("skipcreate_one_row");
  const host::DialogTemplate* t = res.dialog(16300);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->title, "Skip/Create Settings");
  EXPECT_EQ(t->place.cx, 237);
  const struct {
    int32_t id;
    host::ControlClass cls;
    const char* text;
  } expected[] = {
      {1730, host::ControlClass::Static, "Skip/Create"},
      {51, host::ControlClass::Edit, ""},
      {53, host::ControlClass::Trackbar, ""},
      {52, host::ControlClass::Edit, ""},
      {54, host::ControlClass::Trackbar, ""},
      {1, host::ControlClass::Button, "&OK"},
  };
  // The control list must match the expected one in both length and order.
  ASSERT_EQ(t->controls.size(), std::size(expected));
  for (size_t i = 0; i < t->controls.size(); ++i) {
    const host::DialogControl& c = t->controls[i];
    EXPECT_EQ(c.id, expected[i].id) << i;
    EXPECT_EQ(c.cls, expected[i].cls) << expected[i].id;
    EXPECT_EQ(c.text, expected[i].text) << expected[i].id;
  }
  // Every row item lies inside the dialog.
  for (const host::DialogControl& c : t->controls) {
    // Only the far edges are checked: each control's bottom and right side must lie within the
    // dialog's height and width.
    EXPECT_LE(c.place.y + c.place.cy, t->place.cy) << c.id;
    EXPECT_LE(c.place.x + c.place.cx, t->place.cx) << c.id;
  }
}

}  // namespace
