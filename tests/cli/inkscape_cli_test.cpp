// Filters as Inkscape extensions: the descriptions `corvane
// inkscape-extensions` writes from the dialogs, and `corvane inkscape`, the
// command they run, called as Inkscape calls it. (Inkscape itself runs them
// in tests/install/inkscape_extensions_test.sh.)
#include <pugixml.hpp>

#include <set>

#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class InkscapeCli : public CliTest {
 protected:
  // The descriptions, written once per test into ext/.
  fs::path writeExtensions() {
    CommandResult r = Run({"inkscape-extensions", "-o", (work() / "ext").string(), "--command", "/opt/x/corvane"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return work() / "ext";
  }

  // A copy of the sample named as Inkscape names its temporary copies:
  // no known extension.
  fs::path inkscapeCopy() {
    fs::path copy = work() / "ink_ext_XXXXXX.svgA1B2C3";
    fs::copy_file(fs::path(CORVANE_SAMPLES) / "shapes.svg", copy);
    return copy;
  }
};

pugi::xml_node Param(const pugi::xml_document& inx, const std::string& name) {
  return inx.select_node(("//param[@name='" + name + "']").c_str()).node();
}

TEST_F(InkscapeCli, DescriptionsCarryEachDialogsItemsRangesDefaultsAndSubDialogs) {
  fs::path ext = writeExtensions();
  // One description per filter `corvane list` shows, each well-formed.
  CommandResult listed = Run({"list"});
  std::istringstream lines(listed.out);
  std::string line;
  int filters = 0;
  while (std::getline(lines, line)) {
    const std::string name = line.substr(0, line.find('\t'));
    pugi::xml_document inx;
    ASSERT_TRUE(inx.load_file((ext / ("corvane-" + name + ".inx")).c_str())) << name;
    EXPECT_EQ(std::string(inx.select_node("//id").node().text().get()), "org.corvane." + name);
    EXPECT_EQ(std::string(Param(inx, "filter").text().get()), name);
    ++filters;
  }
  EXPECT_GT(filters, 0);
  EXPECT_EQ(Slurp(ext / "corvane-inkscape.sh"),
            "#!/bin/sh\n# Written by corvane inkscape-extensions: the command Inkscape runs.\n"
            "exec '/opt/x/corvane' inkscape \"$@\"\n");
  EXPECT_TRUE((fs::status(ext / "corvane-inkscape.sh").permissions() & fs::perms::owner_exec) != fs::perms::none);

  // Hubtug: one dialog, no notebook; menu from its registration; each
  // value as its dialog shows it.
  pugi::xml_document hubtug;
  ASSERT_TRUE(hubtug.load_file((ext / "corvane-hubtug.inx").c_str()));
  EXPECT_EQ(std::string(hubtug.select_node("//name").node().text().get()), "Hubtug");
  EXPECT_EQ(std::string(hubtug.select_node("//submenu").node().attribute("name").value()), "Corvane Gifts");
  EXPECT_FALSE(hubtug.select_node("//param[@type='notebook']"));
  const std::string shown = Run({"show", "hubtug"}).out;
  pugi::xml_node power = Param(hubtug, "p16000_8");
  EXPECT_STREQ(power.attribute("type").value(), "float");
  EXPECT_STREQ(power.attribute("gui-text").value(), "Pull Power 1");
  EXPECT_EQ(ShownLabel(shown, 8), "Pull Power 1");
  EXPECT_DOUBLE_EQ(power.attribute("max").as_double(), 100);
  EXPECT_DOUBLE_EQ(power.text().as_double(), *ShownValue(shown, 8));
  EXPECT_STREQ(Param(hubtug, "p16000_10").attribute("type").value(), "int");
  EXPECT_STREQ(Param(hubtug, "p16000_3").attribute("gui-text").value(), "Preview");  // "&Preview"
  EXPECT_STREQ(Param(hubtug, "p16000_3").text().get(), "true");

  // Tierspin: the Fill/Stroke Options sub-dialog is a second page; a list
  // starts on the entry its dialog starts on, with every entry offered.
  pugi::xml_document tierspin;
  ASSERT_TRUE(tierspin.load_file((ext / "corvane-tierspin.inx").c_str()));
  std::vector<std::string> pages;
  for (auto page : tierspin.select_nodes("//param[@type='notebook']/page"))
    pages.push_back(page.node().attribute("gui-text").value());
  EXPECT_EQ(pages, (std::vector<std::string>{"Corvane Tierspin Plug-in", "Fill/Stroke Options"}));
  EXPECT_TRUE(Param(tierspin, "p16200_11"));
  pugi::xml_node radius = Param(tierspin, "p16100_33");
  const std::string tierspinShown = Run({"show", "tierspin"}).out;
  EXPECT_EQ(radius.child("option").attribute("value").as_int(), *ShownValue(tierspinShown, 33));
  std::set<int> offered;
  for (pugi::xml_node option : radius.children("option")) offered.insert(option.attribute("value").as_int());
  std::set<int> entries;
  const std::string list = tierspinShown.substr(tierspinShown.find("\nitem 33 "));
  std::istringstream listLines(list.substr(1));
  std::getline(listLines, line);
  while (std::getline(listLines, line) && line.rfind("  entry ", 0) == 0) entries.insert(std::stoi(line.substr(8)));
  EXPECT_EQ(offered, entries);
  EXPECT_GT(entries.size(), 2u);
}

TEST_F(InkscapeCli, RunIsTheApplyRunWithTheValuesUserChangedAndKeepsNothing) {
  fs::path copy = inkscapeCopy();
  fs::copy_file(copy, work() / "in.svg");
  const fs::path applyState = work() / "apply-state";
  struct Case {
    std::vector<std::string> inkscape;  // after --filter, --id=star
    std::vector<std::string> apply;     // after --select star
  };
  for (const auto& [filter, c] : std::vector<std::pair<std::string, Case>>{
           {"hubtug", {{"--p16000_8=3.00000", "--p16000_11=true", "--tab=d16000"}, {}}},
           {"hubtug", {{"--p16000_8=20", "--p16000_10=2"}, {"--set", "8=20", "--set", "10=2"}}},
           // A sub-dialog is opened by its button only for a value that changes.
           {"tierspin", {{"--p16200_11=true", "--p16100_33=1"}, {"--click", "301", "--set", "11=1"}}},
       }) {
    std::vector<std::string> run = {"inkscape", "--filter=" + filter, "--id=star"};
    run.insert(run.end(), c.inkscape.begin(), c.inkscape.end());
    run.push_back(copy.string());
    CommandResult got = Run(run);
    ASSERT_EQ(got.exitCode, 0) << got.err;
    EXPECT_EQ(got.err, "");  // Inkscape shows anything on standard error to the user
    std::vector<std::string> apply = {"apply", filter, (work() / "in.svg").string(), "-o", "-", "--select", "star",
                                      "--state", applyState.string()};
    apply.insert(apply.end(), c.apply.begin(), c.apply.end());
    CommandResult want = Run(apply);
    ASSERT_EQ(want.exitCode, 0) << want.err;
    EXPECT_EQ(got.out, want.out) << filter << " " << c.inkscape.front();
    EXPECT_NE(got.out, Slurp(copy));
  }
  // Inkscape's runs keep nothing where the command line keeps its values.
  EXPECT_EQ(Entries(work().parent_path() / "home" / "corvane"), std::vector<std::string>{});
  EXPECT_FALSE(Entries(applyState).empty());
}

TEST_F(InkscapeCli, BadCallsEndWithAMessageAndNoDocument) {
  fs::path copy = inkscapeCopy();
  const std::string before = Slurp(copy);
  struct Case {
    std::vector<std::string> args;
    int exit;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {{"--filter=hubtug", "--p16000_99=1", copy.string()}, 2, "the dialogs have no item p16000_99"},
           {{"--filter=hubtug", "--p16000_8=abc", copy.string()}, 2, "\"Pull Power 1\" takes a number"},
           {{"--filter=hubtug", "--p16000_11=maybe", copy.string()}, 2, "takes true or false"},
           {{"--filter=hubtug", "--colour=red", copy.string()}, 2, "unknown argument --colour=red"},
           {{"--filter=hubtug"}, 2, "expected --filter=NAME"},
           {{"--filter=nosuch", copy.string()}, 2, "no filter named 'nosuch'"},
           {{"--filter=hubtug", "--id=nosuch", copy.string()}, 2, "no element with id 'nosuch'"},
           // The filter's own error, as its error dialog gives it.
           {{"--filter=hubtug", copy.string()}, 1, "Nothing is selected that this filter can work on. (!sel)"},
       }) {
    std::vector<std::string> args = {"inkscape"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult r = Run(args);
    EXPECT_EQ(r.exitCode, c.exit) << c.message << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.message;
  }
  EXPECT_EQ(Slurp(copy), before);
}

TEST_F(InkscapeCli, HelpExplainsEachCommand) {
  CommandResult r = Run({"help", "apply"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("--set"), std::string::npos);
  EXPECT_NE(Run({"help"}).out.find("inkscape-extensions"), std::string::npos);
  CommandResult bad = Run({"help", "frobnicate"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("no command frobnicate"), std::string::npos);
}

}  // namespace
}  // namespace corvane::testing
