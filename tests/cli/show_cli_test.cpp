// `corvane show`: every list entry, every dialog reached from a button, and
// labels a reader can tell apart; and --set values the dialog holds to its
// ranges.
#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class ShowCli : public CliTest {};

// The "  entry ..." lines printed under the item, in order.
std::vector<std::string> ShownEntries(const std::string& shown, int32_t id) {
  std::istringstream lines(shown);
  std::vector<std::string> entries;
  const std::string prefix = "item " + std::to_string(id) + " ";
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) {
      inside = true;
    } else if (inside && line.rfind("  entry ", 0) == 0) {
      entries.push_back(line.substr(2));
    } else if (inside) {
      break;
    }
  }
  return entries;
}

TEST_F(ShowCli, EveryEntryOfEveryListWithItsId) {
  CommandResult r = Show("tintshake");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  const std::vector<std::string> targets = ShownEntries(r.out, 4);
  EXPECT_EQ(targets, (std::vector<std::string>{
                         "entry 0 \" CMYK - Fill\" selected", "entry 1 \" RGB - Fill\"",
                         "entry 2 \" Greyscale - Fill\"", "entry 3 \" CMYK - Stroke\"",
                         "entry 4 \" RGB - Stroke\"", "entry 5 \" Greyscale - Stroke\""}));
  const std::vector<std::string> methods = ShownEntries(r.out, 5);
  ASSERT_EQ(methods.size(), 13u) << r.out;
  EXPECT_EQ(methods.front(), "entry 0 \" Use Entered Randomised + Current\" selected");
  EXPECT_EQ(methods[10], "entry 10 \" Add To Current\"");
  EXPECT_EQ(methods.back(), "entry 12 \" Totally Random (Use Black As Entered)\"");
}

// Fields that share a label are qualified by the heading of their column,
// or by their place when they have none; a slider beside its field keeps
// the field's label.
TEST_F(ShowCli, RepeatedLabelsAreQualified) {
  CommandResult r = Show("hubtug");
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  const std::pair<int32_t, const char*> expected[] = {
      {4, "x 1"},          {5, "x 2"},          {16, "x (3)"},   {6, "y 1"},       {7, "y 2"}, {17, "y (3)"},
      {8, "Pull Power 1"}, {9, "Pull Power 2"}, {10, "Repeats"}, {200, "Repeats"}, {13, "Angle"},
  };
  for (auto [id, label] : expected) EXPECT_EQ(ShownLabel(r.out, id), label) << "item " << id;
}

// A button that opens a dialog is pressed and the dialog shown as it opens,
// with its values and lists, and qualified labels for its two colour groups;
// the run leaves no values kept.
TEST_F(ShowCli, DialogsReachedFromButtonsAreShownOpen) {
  const std::string fixture = fs::path(CORVANE_FIXTURE_DIR) / "fixture_series.so";
  CommandResult r = Show(fixture);
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.out.find("dialog 16200 \"Fill/Stroke Options\" size 227x220 bounds "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" opened by item 9 of dialog 16100\n"), std::string::npos) << r.out;
  // Shown open: with values and entries, not as a bare template.
  EXPECT_EQ(ShownValue(r.out, 403), 10.0);
  EXPECT_FALSE(ShownEntries(r.out, 402).empty()) << r.out;
  EXPECT_EQ(ShownLabel(r.out, 403), "Cyan Fill");
  EXPECT_EQ(ShownLabel(r.out, 413), "Cyan Stroke");
  EXPECT_EQ(ShownLabel(r.out, 407), "Red Fill");
  EXPECT_EQ(ShownLabel(r.out, 417), "Red Stroke");
  EXPECT_EQ(ShownLabel(r.out, 423), "Weight");
  // Each dialog once.
  size_t count = 0;
  for (size_t at = r.out.find("dialog 16200 "); at != std::string::npos; at = r.out.find("dialog 16200 ", at + 1))
    ++count;
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(Entries(state()), std::vector<std::string>{});
}

// A kept block that is a link to an endless device is ignored with a
// warning, unread; the dialog opens with its defaults.
TEST_F(ShowCli, AKeptBlockThatIsADeviceIsIgnored) {
  fs::create_directories(state());
  fs::create_symlink("/dev/zero", state() / "weightclamp.block");
  CommandResult r = Show("weightclamp");
  EXPECT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_NE(r.err.find("weightclamp.block: not a regular file"), std::string::npos) << Describe(r);
  EXPECT_EQ(ShownValue(r.out, 302), 50.0);
}

// A value outside an item's range is held at the nearer bound, as the
// dialog does for a user, and the command says so once per held value.
TEST_F(ShowCli, SetValuesOutsideTheRangeAreHeldAndReported) {
  const fs::path input = CopyData("cli_paths.svg");
  CommandResult r = Apply("weightclamp", input, work() / "out.svg", {"--set", "301=-5", "--set", "302=20000"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << Describe(r);
  EXPECT_NE(r.err.find("--set 301=-5: in dialog \"Corvane Weightclamp Plugin\": the value is below the minimum "
                       "of item 301; held at 0.00000\n"),
            std::string::npos)
      << Describe(r);
  EXPECT_NE(r.err.find("--set 302=20000: in dialog \"Corvane Weightclamp Plugin\": the value is above the "
                       "maximum of item 302; held at 10000.00000\n"),
            std::string::npos)
      << Describe(r);
  CommandResult shown = Show("weightclamp");
  EXPECT_EQ(ShownValue(shown.out, 301), 0.0);
  EXPECT_EQ(ShownValue(shown.out, 302), 10000.0);

  // Values in range, and a refused action, report nothing held.
  CommandResult inRange = Apply("weightclamp", input, work() / "out.svg", {"--set", "301=1", "--set", "302=5"});
  EXPECT_EQ(inRange.exitCode, 0) << Describe(inRange);
  EXPECT_EQ(inRange.err, "");
  CommandResult refused = Apply("tintshake", input, work() / "out.svg", {"--set", "4=99"});
  EXPECT_EQ(refused.exitCode, 2) << Describe(refused);
  EXPECT_EQ(refused.err.find("held"), std::string::npos) << Describe(refused);
}

}  // namespace
}  // namespace corvane::testing
