// `corvane list` and `corvane about`.
#include "cli/cli_fixture.h"

namespace corvane::testing {
namespace {

class ListAboutCli : public CliTest {};

// The line `list` printed for a deliverable, or "" when there is none.
std::string ListedLine(const std::string& listed, const std::string& name) {
  // Matching the name together with its tab keeps names that share a start apart: for "wedgecut"
  // the line "wedgecut-1\t\"Wedgecut\"..." fails the prefix test because its fifth character after
  // the name is '-' and not a tab, so only the line that begins "wedgecut\t" is returned.
  std::istringstream lines(listed);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(name + "\t", 0) == 0) return line;
  // An empty result makes the callers' find return npos, so a missing line fails their EXPECT_NE
  // or EXPECT_EQ instead of passing.
  return {};
}

TEST_F(ListAboutCli, ListShowsEveryDeliverableWithAGoodPipl) {
  CommandResult r = Run({"list"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  size_t libraries = 0;
  // Every .so in the plug-in directory must have its own line, found by file stem and ending in a
  // good PIPL; other files there are skipped.
  for (const auto& entry : fs::directory_iterator(CORVANE_PLUGIN_DIR)) {
    if (entry.path().extension() != ".so") continue;
    ++libraries;
    const std::string line = ListedLine(r.out, entry.path().stem());
    EXPECT_NE(line.find("\tPIPL: ok"), std::string::npos) << entry.path().stem() << "\n" << r.out;
  }
  // A floor of four libraries keeps an empty or wrong directory from passing with zero checks.
  EXPECT_GE(libraries, 4u);
  // One newline per library means `list` prints exactly one line for each .so and nothing more, so
  // no header, blank line or extra entry can slip in.
  EXPECT_EQ(static_cast<size_t>(std::count(r.out.begin(), r.out.end(), '\n')), libraries) << r.out;
}

TEST_F(ListAboutCli, ListShowsEachFiltersRegistration) {
  struct Registration {
    const char* deliverable;
    const char* name;
    const char* category;
    const char* title;
  };
  CommandResult r = Run({"list"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  // Deliverables ending in "-1" are separate libraries that register the same name and title as
  // their partner but under the older "Corvane Kit 1" category, so each pair is checked on both of
  // its lines.
  for (const Registration& reg : {Registration{"weightclamp", "Weightclamp", "Corvane Extras", "Weightclamp..."},
                                  Registration{"sagline", "Sagline", "Corvane Extras", "Sagline..."},
                                  Registration{"hubtug", "Hubtug", "Corvane Gifts", "Hubtug..."},
                                  Registration{"tierspin", "Tierspin Filter", "Corvane Strata 1", "Tierspin..."},
                                  Registration{"tiergrow", "Tiergrow Filter", "Corvane Strata 1", "Tiergrow..."},
                                  Registration{"tiershift", "Tiershift Moves Filter", "Corvane Strata 1", "Tiershift..."},
                                  Registration{"rulewise", "Rulewise", "Corvane Kit 1.2", "Rulewise..."},
                                  Registration{"bevelon", "Bevelon", "Corvane Kit 1.2", "Bevelon..."},
                                  Registration{"latticor", "Latticor", "Corvane Kit 1", "Latticor..."},
                                  Registration{"whorlwick", "Whorlwick", "Corvane Kit 1", "Whorlwick..."},
                                  Registration{"spikewheel", "Spikewheel Filter", "Corvane Kit 1", "Spikewheel..."},
                                  Registration{"tintshake", "Tintshake Filter", "Corvane Kit 1.2", "Tintshake..."},
                                  Registration{"wedgecut", "Wedgecut", "Corvane Kit 1.2", "Wedgecut..."},
                                  Registration{"wedgecut-1", "Wedgecut", "Corvane Kit 1", "Wedgecut..."},
                                  Registration{"tintshake-1", "Tintshake Filter", "Corvane Kit 1", "Tintshake..."},
                                  Registration{"bevelon-1", "Bevelon", "Corvane Kit 1", "Bevelon..."},
                                  Registration{"ringcaster", "Ringcaster Filter", "Corvane Kit 1.2", "Ringcaster..."},
                                  Registration{"dentwell", "Dentwell Filter", "Corvane Kit 1.2", "Dentwell..."},
                                  Registration{"replicor-1", "Replicor Filter", "Corvane Kit 1", "Replicor..."},
                                  Registration{"ringcaster-1", "Ringcaster Filter", "Corvane Kit 1", "Ringcaster..."},
                                  Registration{"replicor", "Replicor Filter", "Corvane Kit 1.2", "Replicor..."},
                                  Registration{"strewfield", "Strewfield", "Corvane Kit 1.2", "Strewfield..."}}) {
    // The whole line is compared, so the tab separators, the quoting and the fields' order all
    // matter: deliverable, quoted name, category, title, then the PIPL status.
    const std::string expected = std::string(reg.deliverable) + "\t\"" + reg.name + "\"\tcategory \"" +
                                 reg.category + "\"\ttitle \"" + reg.title + "\"\tPIPL: ok";
    EXPECT_EQ(ListedLine(r.out, reg.deliverable), expected);
  }
}

TEST_F(ListAboutCli, ListMarksLibrariesWithoutAUsablePiplOrFilter) {
  const fs::path dir = work() / "plugins";
  fs::create_directories(dir);
  for (const char* library : {"fixture_no_pipl.so", "fixture_bad_kind.so", "fixture_good.so"})
    fs::copy_file(fs::path(CORVANE_FIXTURE_DIR) / library, dir / library);
  // A working library sits beside the broken fixtures, and its good line shows that one bad
  // library does not stop the listing of the others.
  fs::copy_file(fs::path(CORVANE_PLUGIN_DIR) / "sagline.so", dir / "sagline.so");

  CommandResult r = Run({"--plugins", dir.string(), "list"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  // Only the start of each reason is matched; the message may go on with more detail after it.
  EXPECT_NE(ListedLine(r.out, "fixture_no_pipl").find("PIPL: invalid (not a usable plug-in: no PIPL"),
            std::string::npos) << r.out;
  EXPECT_NE(ListedLine(r.out, "fixture_bad_kind").find("PIPL: invalid (not a usable plug-in: kind is 'SPEX'"),
            std::string::npos) << r.out;
  EXPECT_NE(ListedLine(r.out, "sagline").find("PIPL: ok"), std::string::npos) << r.out;
  // A good PIPL whose PluginMain registers nothing.
  EXPECT_EQ(ListedLine(r.out, "fixture_good"), "fixture_good\tPIPL: ok\tregistered no filter");
}

// A huge file in the plug-in folder is refused by its first bytes (it is
// sparse, so the test costs nothing; read whole it would cost gigabytes).
TEST_F(ListAboutCli, ListRefusesAHugeFileByItsHeader) {
  const fs::path dir = work() / "plugins";
  fs::create_directories(dir);
  fs::copy_file(fs::path(CORVANE_PLUGIN_DIR) / "sagline.so", dir / "sagline.so");
  WriteText(dir / "huge.so", "not a library");
  // The file is resized to 16 << 30 bytes, which is 16 GiB: the text stays at its start and the
  // rest reads as zeros without taking disk space, so only a check of the first bytes can finish
  // quickly.
  fs::resize_file(dir / "huge.so", uintmax_t{16} << 30);
  CommandResult r = Run({"--plugins", dir.string(), "list"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  // The library is reported as invalid with the ELF reason while the listing itself still exits 0.
  EXPECT_NE(ListedLine(r.out, "huge").find("PIPL: invalid (cannot read the resources of"), std::string::npos) << r.out;
  EXPECT_NE(ListedLine(r.out, "huge").find("not an ELF file"), std::string::npos) << r.out;
  EXPECT_NE(ListedLine(r.out, "sagline").find("PIPL: ok"), std::string::npos) << r.out;
}

TEST_F(ListAboutCli, ListOfAMissingDirectoryIsAnError) {
  CommandResult r = Run({"--plugins", (work() / "nowhere").string(), "list"});
  // A directory that cannot be read is a command error with exit 2; a broken library inside a
  // readable directory is reported on its line instead.
  EXPECT_EQ(r.exitCode, 2) << Describe(r);
  EXPECT_NE(r.err.find("cannot read the plug-in directory"), std::string::npos) << Describe(r);
}

TEST_F(ListAboutCli, AboutTintshakeShowsItsAboutBox) {
  CommandResult r = Run({"about", "tintshake"});
  ASSERT_EQ(r.exitCode, 0) << Describe(r);
  std::istringstream lines(r.out);
  std::string title;
  // The About box's title is the first line of the output, and the texts below it may come
  // anywhere after it.
  std::getline(lines, title);
  EXPECT_EQ(title, "Corvane Tintshake Plugin About");
  for (const char* text : {"versions 8 and 9", "Corvane Kit 1.2", "Tintshake"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
}

TEST_F(ListAboutCli, DeliverablesWithoutAnAboutBoxSaySo) {
  for (const std::string filter : {"weightclamp", "hubtug", "sagline"}) {
    CommandResult r = Run({"about", filter});
    EXPECT_EQ(r.exitCode, 0) << Describe(r);
    // Lacking an About box is not an error: the command exits 0 and prints exactly this one line.
    EXPECT_EQ(r.out, filter + " has no About box.\n");
  }
}

TEST_F(ListAboutCli, ShowAndAboutOfAnUnknownFilterAreErrors) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"about", "colourmangle"},
                                               std::vector<std::string>{"show", "colourmangle"}}) {
    CommandResult r = Run(args);
    // An unknown filter name ends both commands with exit 2 and the same message on standard
    // error.
    EXPECT_EQ(r.exitCode, 2) << Describe(r);
    EXPECT_NE(r.err.find("no filter named 'colourmangle'"), std::string::npos) << Describe(r);
  }
}

}  // namespace
}  // namespace corvane::testing
