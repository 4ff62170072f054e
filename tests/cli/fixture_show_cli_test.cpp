// `corvane show` on a library named by its path: the series fixture, whose
// sub-dialogs are listed from its resources after the main dialog.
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
  EXPECT_EQ(skip.rfind("dialog 16300 \"Skip/Create Settings\" size 237x45\n", 0), 0u) << skip;
  const struct {
    int32_t id;
    const char* kind;
    const char* label;
  } items[] = {
      {1730, "static", "Vertical Skip/Create"}, {170, "edit", "Vertical Skip/Create"},
      {172, "slider", "Vertical Skip/Create"},  {171, "edit", "Vertical Skip/Create"},
      {173, "slider", "Vertical Skip/Create"},  {1731, "static", "Horizontal Skip/Create"},
      {174, "edit", "Horizontal Skip/Create"},  {176, "slider", "Horizontal Skip/Create"},
      {175, "edit", "Horizontal Skip/Create"},  {177, "slider", "Horizontal Skip/Create"},
      {1616, "button", "&OK"},
  };
  for (const auto& item : items) {
    EXPECT_EQ(ShownItem(skip, item.id), std::string(item.kind) + " \"" + item.label + "\" enabled")
        << item.id;
  }
  EXPECT_EQ(ShownItem(skip, 2), "");
  // The other sub-dialog is still listed.
  EXPECT_FALSE(ShownDialog(r.out, 16200).empty()) << r.out;
}

}  // namespace
}  // namespace corvane::testing
