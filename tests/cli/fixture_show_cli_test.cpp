// `corvane show` on a library named by its path: the series fixture, whose
// "&Skip..." button opens the Skip/Create Settings dialog, shown live with
// its ranges and values.
#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class FixtureShowCli : public CliTest {};

// The lines `show` printed for one dialog: from its "dialog ID" line up to
// the blank line that ends it.
std::string ShownDialog(const std::string& shown, int32_t id) {
  const std::string head = "dialog " + std::to_string(id) + " ";
  const size_t start = shown.find(head);
  if (start == std::string::npos) return {};
  const size_t end = shown.find("\n\n", start);
  return shown.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
}

TEST_F(FixtureShowCli, ShowListsTheSkipButtonAndTheSkipCreateSettingsDialog) {
  const std::string library = std::string(CORVANE_FIXTURE_DIR) + "/fixture_series.so";
  CommandResult r = Show(library);
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  EXPECT_EQ(ShownItem(r.out, 11), "button \"&Skip...\" enabled");
  EXPECT_EQ(ShownItem(r.out, 12), "edit-int \"Layers\" range 0..20 value 0 enabled");

  const std::string skip = ShownDialog(r.out, 16300);
  ASSERT_FALSE(skip.empty()) << r.out;
  EXPECT_EQ(skip.rfind("dialog 16300 \"Skip/Create Settings\" size 237x45 ", 0), 0u) << skip;
  EXPECT_NE(skip.find("opened by item 11 of dialog 16100\n"), std::string::npos) << skip;
  const struct {
    int32_t id;
    const char* shown;
  } items[] = {
      {1730, "static \"Vertical Skip/Create\" enabled"},
      {170, "edit-int \"Vertical Skip/Create (1)\" range 0..20 value 0 enabled focus selected"},
      {172, "slider \"Vertical Skip/Create (1)\" range 0..20 value 0 enabled"},
      {171, "edit-int \"Vertical Skip/Create (2)\" range 1..20 value 1 enabled"},
      {173, "slider \"Vertical Skip/Create (2)\" range 1..20 value 1 enabled"},
      {1731, "static \"Horizontal Skip/Create\" enabled"},
      {174, "edit-int \"Horizontal Skip/Create (1)\" range 0..20 value 0 enabled"},
      {176, "slider \"Horizontal Skip/Create (1)\" range 0..20 value 0 enabled"},
      {175, "edit-int \"Horizontal Skip/Create (2)\" range 1..20 value 1 enabled"},
      {177, "slider \"Horizontal Skip/Create (2)\" range 1..20 value 1 enabled"},
      {1616, "button \"&OK\" enabled"},
  };
  for (const auto& item : items) EXPECT_EQ(ShownItem(skip, item.id), item.shown) << item.id;
  EXPECT_EQ(ShownItem(skip, 2), "");
  // Without item 1 the dialog closes with its default button, and says so.
  EXPECT_NE(skip.find("\ncloses with item 1616\n"), std::string::npos) << skip;
  // The other sub-dialog is still listed.
  EXPECT_FALSE(ShownDialog(r.out, 16200).empty()) << r.out;
}

}  // namespace
}  // namespace corvane::testing
