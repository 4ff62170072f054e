// The text form of open dialogs and of templates.
#include "dialog_fixture.h"

#include "host/dialogs/describe.h"

#include <algorithm>
#include <sstream>

namespace corvane::host::testing {
namespace {

// Splits text at each newline with getline, so a trailing newline adds no empty last line and
// empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The line of item id, or "" when there is none.
std::string LineOf(const std::vector<std::string>& lines, int32_t id) {
  // The trailing space keeps id 1 from matching a line such as "item 15 static ...", because that
  // line starts with "item 1" followed by "5", not by a space.
  std::string prefix = "item " + std::to_string(id) + " ";
  for (const std::string& line : lines)
    if (line.rfind(prefix, 0) == 0) return line;
  // Callers compare against this empty string, so a missing item shows up as a mismatch with the
  // expected line.
  return "";
}

using DescribeTest = DialogTest;

TEST_F(DescribeTest, OpenDialogShowsLabelsRangesValuesAndState) {
  std::string text;
  // The init procedure sets up item 7 as a real field from 0 to 100 with precision 2, item 9 as an
  // integer field from 1 to 10, and list 4 with three entries, entry 2 selected.
  inits[kMain] = [&](DialogRef) {
    items->SetMinFloatValue(Item(7), 0);
    items->SetMaxFloatValue(Item(7), 100);
    items->SetFloatValue(Item(7), 12.5f);
    items->SetItemPrecision(Item(7), 2);
    items->SetMinIntValue(Item(9), 1);
    items->SetMaxIntValue(Item(9), 10);
    items->SetIntValue(Item(9), 3);
    // Item 8 is given only a minimum, so its range prints as "-5.." with no upper end.
    items->SetMinIntValue(Item(8), -5);
    items->SetBooleanValue(Item(3), 1);
    ListRef list = items->GetItemList(Item(4));
    // Each entry is inserted at index i and given id i, so the ids are 0, 1 and 2 in list order.
    for (int32_t i = 0; i < 3; ++i) entries->SetEntryId(lists->InsertListEntry(list, i), i);
    // The leading space and the quotes survive into the description, which escapes the quotes with
    // backslashes.
    entries->SetEntryText(lists->FindListEntry(list, 2), " Two \"2\"");
    entries->SelectEntry(lists->FindListEntry(list, 2), 1);
    items->SetItemText(Item(15), "Depth");
    items->FocusItem(Item(7), 1);
    items->SelectItemText(Item(7));
    return kNoError;
  };
  // The description is taken at close, so it reflects the Move action and everything the init
  // procedure set.
  observer.onClose = [&](const Dialog& d) { text = DescribeDialog(d); };
  // The Move action shows up only as the bounds 0,0,400,280; the size stays the template's
  // 200x140.
  ASSERT_EQ(Run(kMain, {UserAction::Move({0, 0, 400, 280})}), kOKItem);
  std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "dialog 16100 \"Test \\\"Main\\\"\" size 200x140 bounds 0,0,400,280");
  EXPECT_EQ(lines[1], "item 1 button \"&OK\" enabled");
  const std::pair<int32_t, const char*> expected[] = {
      {7, "item 7 edit-real \"Depth\" range 0.00..100.00 value 12.50 enabled focus selected"},
      {9, "item 9 edit-int \"Count\" range 1..10 value 3 enabled"},
      // The slider under field 7 shares its label.
      {8, "item 8 slider \"Depth\" range -5.. value 0 enabled"},
      {3, "item 3 checkbox \"&Preview\" value 1 enabled"},
      {4, "item 4 list \"\" value 2 \" Two \\\"2\\\"\" enabled"},
      {5, "item 5 listbox \"\" value none enabled"},
      {20, "item 20 button \"R&eset\" disabled"},
      {21, "item 21 frame \"\" enabled"},
      {22, "item 22 group \"Options\" enabled"},
      {23, "item 23 radio \"Radio\" value 0 enabled"},
      {24, "item 24 scrollbar \"\" value 0 enabled"},
      {25, "item 25 other \"\" enabled"},
  };
  // Lookup is by id prefix, so these checks test each line's text but not the order of items.
  for (auto [id, line] : expected) EXPECT_EQ(LineOf(lines, id), line);
  // Every entry of a list follows its item, in list order.
  auto list = std::find(lines.begin(), lines.end(), LineOf(lines, 4));
  // Guards the three entry lines indexed below.
  ASSERT_LT(list + 3, lines.end());
  EXPECT_EQ(list[1], "  entry 0 \"\"");
  EXPECT_EQ(list[2], "  entry 1 \"\"");
  EXPECT_EQ(list[3], "  entry 2 \" Two \\\"2\\\"\" selected");
  // Item 5 comes directly after the three entries of list 4, so entries are printed before the
  // next item.
  EXPECT_EQ(LineOf(lines, 5), lines[(list - lines.begin()) + 4]);
}

// A template has no bounds, values, ranges or focus. Its edit fields print as plain "edit" with
// the template's own labels, such as "Width".
TEST(DescribeTemplate, ShowsKindsLabelsAndTemplateState) {
  PluginResources res = LoadRes("dialog_test");
  std::vector<std::string> lines = Lines(DescribeTemplate(*res.dialog(kMain), kMain));
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "dialog 16100 \"Test \\\"Main\\\"\" size 200x140");
  const std::pair<int32_t, const char*> expected[] = {
      {7, "item 7 edit \"Width\" enabled"},
      {9, "item 9 edit \"Count\" enabled"},
      {8, "item 8 slider \"Width\" enabled"},
      {2, "item 2 button \"&Cancel\" enabled"},
      {20, "item 20 button \"R&eset\" disabled"},
      {15, "item 15 static \"Width\" enabled"},
  };
  for (auto [id, line] : expected) EXPECT_EQ(LineOf(lines, id), line);
  // The sub dialog is described with its own id.
  std::vector<std::string> sub = Lines(DescribeTemplate(*res.dialog(kSub), kSub));
  EXPECT_EQ(LineOf(sub, 11), "item 11 edit \"Steps\" enabled");
}

// A dialog without item 1 closes with the button its resource marks as the
// default; the description names it on its last line, open or not, and it
// is the button an automatic OK presses. Dialogs with item 1 say nothing.
TEST_F(DescribeTest, NamesTheDefaultButtonOfADialogWithoutItemOne) {
  struct Case {
    int32_t dialog;
    const char* closing;  // "" when no line is expected
  };
  // kMain and kSub have item 1, so they expect no closing line. kDone and kApply do not, and name
  // their default buttons 5 and 7.
  const Case cases[] = {
      {kMain, ""}, {kSub, ""}, {kDone, "closes with item 5"}, {kApply, "closes with item 7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    std::string open;
    observer.onClose = [&](const Dialog& d) { open = DescribeDialog(d); };
    const int32_t closedWith = Run(c.dialog, {UserAction::Ok()});
    const std::vector<std::string> lines = Lines(open);
    const std::vector<std::string> shown = Lines(DescribeTemplate(*resources.dialog(c.dialog), c.dialog));
    ASSERT_FALSE(lines.empty());
    ASSERT_FALSE(shown.empty());
    if (*c.closing == '\0') {
      EXPECT_EQ(closedWith, kOKItem);
      // rfind at position 0 tests only whether the last line starts with "closes".
      EXPECT_EQ(lines.back().rfind("closes", 0), std::string::npos) << lines.back();
      EXPECT_EQ(shown.back().rfind("closes", 0), std::string::npos) << shown.back();
      continue;
    }
    EXPECT_EQ(lines.back(), c.closing);
    EXPECT_EQ(shown.back(), c.closing);
    // The item the automatic OK pressed is the one the description names.
    EXPECT_EQ("closes with item " + std::to_string(closedWith), c.closing);
  }
}

}  // namespace
}  // namespace corvane::host::testing
