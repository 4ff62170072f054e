// The studio driven over HTTP as its page drives it: the real server, the
// real plug-in loop and the real deliverables on the bundled sample art.
#include "studio_harness.h"

#include <algorithm>
#include <set>

#include "app/studio/views.h"
#include "host/io/document_io.h"

namespace corvane::studio::testing {
namespace {

// The drawing of the document without the outlines of the selection.
std::string Art(const json& state) {
  std::string svg = state["document"]["svg"];
  return svg.substr(0, svg.find("<g class='selection'>"));
}

class StudioTest : public ::testing::Test {
 protected:
  // Each test edits a fresh copy of the sample with a state folder of its own, so saves and
  // journals never touch the bundled file.
  void SetUp() override {
    folder = ScratchFolder("doc");
    stateDir = ScratchFolder("state");
    file = folder / "shapes.svg";
    fs::copy_file(fs::path(CORVANE_SAMPLES) / "shapes.svg", file);
    original = ReadFile(file);
    studio = std::make_unique<Studio>(file.string(), stateDir);
    ASSERT_TRUE(studio->ok()) << studio->error();
  }

  // Runs the filter and expects its main dialog open.
  json Open(const std::string& filter) {
    Answer opened = studio->command({{"type", "run"}, {"filter", filter}});
    EXPECT_EQ(opened.status, 200) << opened.body.dump();
    EXPECT_EQ(opened.body["dialogs"].size(), 1u) << filter;
    return opened.body;
  }

  fs::path folder, stateDir, file;
  std::string original;
  std::unique_ptr<Studio> studio;
};

// Every case but the last lacks the exact token or names a Host or Origin other than this
// server's, and gets 403. The last case shows that localhost with this port is accepted.
TEST_F(StudioTest, RefusesRequestsWithoutTheTokenOrFromAnotherHostOrOrigin) {
  const std::string port = std::to_string(studio->port());
  const std::string token = studio->token();
  std::string wrong = token;
  // Flipping only the first character between 'a' and 'b' gives a token of the same length that
  // always differs from the real one.
  wrong[0] = wrong[0] == 'a' ? 'b' : 'a';
  struct Case {
    const char* what;
    httplib::Headers headers;
    int status;
  } cases[] = {
      {"no token", {}, 403},
      {"another token of the same length", {{"X-Corvane-Token", wrong}}, 403},
      {"the token's first half", {{"X-Corvane-Token", token.substr(0, 16)}}, 403},
      {"a Host naming another machine", {{"X-Corvane-Token", token}, {"Host", "example.com:" + port}}, 403},
      {"a Host with another port", {{"X-Corvane-Token", token}, {"Host", "127.0.0.1:1"}}, 403},
      {"an Origin of another site", {{"X-Corvane-Token", token}, {"Origin", "http://example.com"}}, 403},
      {"an Origin of another local port", {{"X-Corvane-Token", token}, {"Origin", "http://127.0.0.1:1"}}, 403},
      {"the studio's own page by localhost", {{"X-Corvane-Token", token}, {"Host", "localhost:" + port},
                                              {"Origin", "http://localhost:" + port}}, 200},
  };
  for (const Case& c : cases) {
    httplib::Result result = studio->client().Post("/api/command", c.headers, R"({"type":"selectNone"})",
                                                   "application/json");
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, c.status) << c.what;
    if (c.status == 403) {
      EXPECT_NE(result->body.find("refused"), std::string::npos) << c.what;
    }
    // A refused request changed nothing; the accepted one (last) cleared it.
    Answer now = studio->state();
    // The sample opens with all its art selected, so after a refused selectNone the selected count
    // still equals the art count. Only the last, accepted case clears it, as checked after the
    // loop.
    if (c.status == 403) {
      EXPECT_EQ(now.body["document"]["selected"], now.body["document"]["art"]) << c.what;
    }
  }
  EXPECT_EQ(studio->state().body["document"]["selected"], 0);

  // The page itself needs the token in its address.
  EXPECT_EQ(studio->client().Get("/")->status, 403);
  // With the token in the query, the page is served and names the studio.
  httplib::Result page = studio->client().Get(("/?token=" + token).c_str());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("Corvane Studio"), std::string::npos);
}

// Malformed or unknown commands get 400, and valid ones that cannot run right now get 409; each
// answer carries an error text. Afterwards the drawing, selection, file and folder must be as
// before.
TEST_F(StudioTest, BadCommandsGetAClearErrorAndChangeNothing) {
  const json before = studio->state().body;
  struct Case {
    std::string body;
    int status;
    const char* says;
  } cases[] = {
      {"not json", 400, "not a JSON object"},
      {"[1,2]", 400, "not a JSON object"},
      {R"({"kind":"run"})", 400, "\"type\""},
      {R"({"type":"explode"})", 400, "unknown command"},
      {R"({"type":"select","art":[100000]})", 400, "no art numbered 100000"},
      {R"({"type":"select","art":[-1]})", 400, "no art numbered -1"},
      {R"({"type":"select","art":["star"]})", 400, "no art numbered"},
      {R"({"type":"select"})", 400, "needs \"art\""},
      {R"({"type":"selectLayer","layer":9})", 400, "needs \"layer\""},
      {R"({"type":"run","filter":"nosuchfilter"})", 400, "no filter named 'nosuchfilter'"},
      {R"({"type":"run","filter":7})", 400, "needs \"filter\""},
      {R"({"type":"saveAs","name":"../escaped.svg"})", 400, "plain file name"},
      {R"({"type":"saveAs","name":"/tmp/escaped.svg"})", 400, "plain file name"},
      {R"({"type":"saveAs","name":".hidden.svg"})", 400, "plain file name"},
      {R"({"type":"saveAs","name":"notes.txt"})", 400, "must end in .svg, .svgz or .json"},
      {R"({"type":"saveAs"})", 400, "needs \"name\""},
      {R"({"type":"value","item":8,"value":3})", 409, "no dialog is open"},
      {R"({"type":"ok"})", 409, "no dialog is open"},
      {R"({"type":"undo"})", 409, "nothing to undo"},
      {R"({"type":"redo"})", 409, "nothing to redo"},
      {R"({"type":"discardRecovered"})", 409, "no recovered document"},
  };
  for (const Case& c : cases) {
    Answer answer = Studio::Parse(studio->client().Post("/api/command", studio->headers(), c.body, "application/json"));
    EXPECT_EQ(answer.status, c.status) << c.body;
    // ASSERT stops the test on an answer without an error string, since the next line reads that
    // string.
    ASSERT_TRUE(answer.body.is_object() && answer.body["error"].is_string()) << c.body;
    EXPECT_NE(answer.body["error"].get<std::string>().find(c.says), std::string::npos)
        << c.body << " said " << answer.body["error"];
  }
  // pdf is not an export form the studio accepts, so the request is refused with 400.
  EXPECT_EQ(studio->client().Get("/api/export?form=pdf", studio->headers())->status, 400);
  const json after = studio->state().body;
  EXPECT_EQ(Art(after), Art(before));
  EXPECT_EQ(after["document"]["selected"], before["document"]["selected"]);
  EXPECT_FALSE(after["modified"].get<bool>());
  EXPECT_EQ(ReadFile(file), original);
  // Only shapes.svg is in the folder, so no refused Save As left a file behind, partial or whole.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "only the document";
  // Nor did "../escaped.svg" land next to the folder.
  EXPECT_FALSE(fs::exists(folder.parent_path() / "escaped.svg"));
}

// Covers one dialog session from preview to cancel, then a confirmed run, a second run, undo and
// redo across both, Save and Save As.
TEST_F(StudioTest, PreviewFollowsEveryChangeCancelTakesItBackAndOkIsOneUndoStep) {
  const json start = studio->state().body;
  // The filter changes only selected art, so the sample must open with some art selected.
  ASSERT_GT(start["document"]["selected"].get<int>(), 0);
  json open = Open("hubtug");
  const json& dialog = open["dialogs"][0];
  EXPECT_EQ(dialog["resourceId"], 16000);
  EXPECT_EQ(dialog["title"], "Corvane Hubtug Plugin (v1.7)");
  const json pull = Studio::Item(open, 8);
  EXPECT_EQ(pull["kind"], "edit-real");
  EXPECT_FLOAT_EQ(pull["max"].get<double>(), 100.0);
  EXPECT_EQ(Studio::Item(open, 200)["kind"], "slider");
  EXPECT_EQ(Studio::Item(open, 105)["text"], "Pull Power");

  // The preview box on: the plug-in's own preview is what the page shows.
  json previewed = studio->command({{"type", "check"}, {"item", 3}, {"on", 1}}).body;
  // Turning on a box that was already on need not redraw, so a change is expected only when the
  // box started off.
  if (!Studio::Item(open, 3)["checked"].get<bool>()) {
    EXPECT_NE(Art(previewed), Art(start));
  }
  json pulled = studio->command({{"type", "value"}, {"item", 8}, {"value", 25}}).body;
  ASSERT_EQ(pulled["dialogs"].size(), 1u);
  EXPECT_EQ(Studio::Item(pulled, 8)["value"], 25.0);
  EXPECT_NE(Art(pulled), Art(start));
  EXPECT_NE(Art(pulled), Art(previewed)) << "a new pull power draws a new preview";
  // The slider and its field follow each other, as the plug-in keeps them.
  json repeated = studio->command({{"type", "value"}, {"item", 200}, {"value", 3}}).body;
  // Setting slider 200 to 3 is read back as 3 in item 10, although the page never set item 10
  // itself.
  EXPECT_EQ(Studio::Item(repeated, 10)["value"], 3.0);
  EXPECT_NE(Art(repeated), Art(pulled));
  // A value beyond the range is held at the bound, as a typing user sees it.
  EXPECT_EQ(Studio::Item(studio->command({{"type", "value"}, {"item", 8}, {"value", 900}}).body, 8)["value"], 100.0);
  // While the dialog is open nothing else may touch the document.
  for (const char* type : {"undo", "save", "selectAll"}) {
    Answer refused = studio->command({{"type", type}});
    EXPECT_EQ(refused.status, 409) << type;
  }
  // Running another filter while a dialog is open is refused as well.
  EXPECT_EQ(studio->command({{"type", "run"}, {"filter", "sagline"}}).status, 409);

  // Cancel puts back the drawing from before the run and leaves no undo step and nothing to save.
  json cancelled = studio->command({{"type", "cancel"}}).body;
  EXPECT_TRUE(cancelled["dialogs"].empty());
  EXPECT_EQ(Art(cancelled), Art(start));
  EXPECT_FALSE(cancelled["canUndo"].get<bool>());
  EXPECT_FALSE(cancelled["modified"].get<bool>());

  // The same run again, this time confirmed.
  Open("hubtug");
  studio->command({{"type", "check"}, {"item", 3}, {"on", 1}});
  json shown = studio->command({{"type", "value"}, {"item", 8}, {"value", 20}}).body;
  // OK ends the dialog, and each confirmed run becomes one undo step, as the two undos below show.
  json done = studio->command({{"type", "ok"}}).body;
  EXPECT_TRUE(done["dialogs"].empty());
  EXPECT_EQ(Art(done), Art(shown)) << "OK keeps the preview the user saw";
  EXPECT_NE(Art(done), Art(start));
  EXPECT_TRUE(done["canUndo"].get<bool>());
  EXPECT_TRUE(done["modified"].get<bool>());

  // A second run on top, then back and forth through both.
  Open("sagline");
  // Sagline is confirmed with its dialog untouched, and its defaults still redraw the art.
  json twice = studio->command({{"type", "ok"}}).body;
  ASSERT_NE(Art(twice), Art(done));
  json undone = studio->command({{"type", "undo"}}).body;
  EXPECT_EQ(Art(undone), Art(done));
  undone = studio->command({{"type", "undo"}}).body;
  // Two undos go back past both runs to the start, with the start's selection and nothing left to
  // save.
  EXPECT_EQ(Art(undone), Art(start));
  EXPECT_FALSE(undone["canUndo"].get<bool>());
  EXPECT_FALSE(undone["modified"].get<bool>());
  EXPECT_EQ(undone["document"]["selected"], start["document"]["selected"]);
  // Redo restores each run in turn; after the second redo there is nothing left to redo.
  json redone = studio->command({{"type", "redo"}}).body;
  EXPECT_EQ(Art(redone), Art(done));
  EXPECT_TRUE(redone["modified"].get<bool>());
  redone = studio->command({{"type", "redo"}}).body;
  EXPECT_EQ(Art(redone), Art(twice));
  EXPECT_FALSE(redone["canRedo"].get<bool>());
  EXPECT_EQ(ReadFile(file), original) << "nothing is written before Save";

  // Save writes the file; reading it back draws the same art.
  json saved = studio->command({{"type", "save"}}).body;
  // Save clears modified and writes new bytes. Those bytes read back to the same drawing and equal
  // what export serves.
  EXPECT_FALSE(saved["modified"].get<bool>());
  const std::string written = ReadFile(file);
  EXPECT_NE(written, original);
  host::ReadResult back = host::ReadDocumentFile(file);
  ASSERT_TRUE(back) << back.error.message;
  std::string drawn = DocumentSvg(*back.document);
  EXPECT_EQ(drawn.substr(0, drawn.find("<g class='selection'>")), Art(twice));
  httplib::Result exported = studio->client().Get("/api/export?form=svg", studio->headers());
  ASSERT_TRUE(exported);
  EXPECT_EQ(exported->body, written);
  // The export names the document file in its Content-Disposition header.
  EXPECT_NE(exported->get_header_value("Content-Disposition").find("shapes.svg"), std::string::npos);

  // Save As writes a new file beside it and the studio goes on with that one.
  json savedAs = studio->command({{"type", "saveAs"}, {"name", "shapes-copy.json"}}).body;
  // Save As writes JSON beside the SVG and answers with the new file name. It leaves shapes.svg as
  // the last Save wrote it.
  EXPECT_EQ(savedAs["file"], "shapes-copy.json");
  host::ReadResult copy = host::ReadDocumentFile(folder / "shapes-copy.json");
  ASSERT_TRUE(copy) << copy.error.message;
  const std::vector<host::Art*> copied = host::Walk(*copy.document);
  // The copy holds as many objects, counted by CountsAsObject, as the studio counted as art.
  EXPECT_EQ(std::count_if(copied.begin(), copied.end(), [](const host::Art* a) { return CountsAsObject(*a); }),
            twice["document"]["art"].get<long>());
  EXPECT_EQ(ReadFile(file), written);
}

// select replaces the selection unless add is true, and selectLayer selects only one layer's art.
// A pull run with only art 1 selected then leaves art 0 as it was.
TEST_F(StudioTest, SelectionByArtLayerAllAndNoneDecidesWhatTheFilterChanges) {
  const json start = studio->state().body;
  const int art = start["document"]["art"];
  ASSERT_GE(art, 4);
  json none = studio->command({{"type", "selectNone"}}).body;
  EXPECT_EQ(none["document"]["selected"], 0);
  EXPECT_EQ(std::string(none["document"]["svg"]).find("<g class='selection'><path"), std::string::npos);
  json one = studio->command({{"type", "select"}, {"art", {1}}}).body;
  EXPECT_EQ(one["document"]["selected"], 1);
  json two = studio->command({{"type", "select"}, {"art", {0}}, {"add", true}}).body;
  EXPECT_EQ(two["document"]["selected"], 2);
  json replaced = studio->command({{"type", "select"}, {"art", {0}}}).body;
  EXPECT_EQ(replaced["document"]["selected"], 1);
  json layer = studio->command({{"type", "selectLayer"}, {"layer", 0}}).body;
  // Selecting layer 0 makes exactly that layer's art selected and none of layer 1's.
  EXPECT_EQ(layer["document"]["selected"], layer["document"]["layers"][0]["selected"]);
  EXPECT_EQ(layer["document"]["layers"][1]["selected"], 0);
  json all = studio->command({{"type", "selectAll"}}).body;
  EXPECT_EQ(all["document"]["selected"], art);

  // Only the selected path is pulled.
  studio->command({{"type", "select"}, {"art", {1}}});
  Open("hubtug");
  studio->command({{"type", "value"}, {"item", 8}, {"value", 30}});
  studio->command({{"type", "ok"}});
  // Cuts out the element of one art, from its data-i up to its "/>". The closing quote keeps index
  // 1 from matching 10.
  auto drawn = [&](const json& state, int index) {
    std::string svg = Art(state);
    size_t at = svg.find("data-i='" + std::to_string(index) + "'");
    return svg.substr(at, svg.find("/>", at) - at);
  };
  json after = studio->state().body;
  // Art 1 was pulled, while art 0, not selected, is drawn as before.
  EXPECT_NE(drawn(after, 1), drawn(start, 1));
  EXPECT_EQ(drawn(after, 0), drawn(start, 0));
}

// A click on item 25 opens a second dialog at depth 1. Commands then go to that dialog, OK closes
// it back to the main one, and cancel closes the main one.
TEST_F(StudioTest, SubDialogOpensOverTheMainDialogAndClosesBackToIt) {
  Open("rulewise");
  json sub = studio->command({{"type", "click"}, {"item", 25}}).body;
  ASSERT_EQ(sub["dialogs"].size(), 2u);
  EXPECT_EQ(sub["dialogs"][1]["resourceId"], 16200);
  EXPECT_EQ(sub["dialogs"][1]["depth"], 1);
  EXPECT_EQ(sub["dialogs"][1]["title"], "Vertical Fill/Stroke Options");
  // Actions go to the innermost dialog: item 25 is not one of its items.
  Answer wrong = studio->command({{"type", "click"}, {"item", 25}});
  // The refused click still answers with the state, with both dialogs still open.
  EXPECT_EQ(wrong.status, 400);
  EXPECT_EQ(wrong.body["dialogs"].size(), 2u);
  json back = studio->command({{"type", "ok"}}).body;
  ASSERT_EQ(back["dialogs"].size(), 1u);
  EXPECT_EQ(back["dialogs"][0]["resourceId"], 16100);
  EXPECT_TRUE(studio->command({{"type", "cancel"}}).body["dialogs"].empty());
}

TEST_F(StudioTest, FilterErrorsShowAsDialogsOrAsTheHostsOwnMessage) {
  // With nothing selected, tintshake opens its own error dialog at once, while hubtug opens
  // normally and fails only at OK.
  const json start = studio->command({{"type", "selectNone"}}).body;
  // Tintshake has an error dialog of its own.
  Answer error = studio->command({{"type", "run"}, {"filter", "tintshake"}});
  ASSERT_EQ(error.body["dialogs"].size(), 1u);
  const json& dialog = error.body["dialogs"][0];
  EXPECT_EQ(dialog["resourceId"], 16051);
  EXPECT_EQ(dialog["title"], "Plug-in Error");
  EXPECT_EQ(Studio::Item(error.body, 2)["text"], "The selection is not valid for this filter.");
  EXPECT_EQ(Studio::Item(error.body, 3)["text"], "!sel");
  json closed = studio->command({{"type", "ok"}}).body;
  EXPECT_TRUE(closed["dialogs"].empty());
  // Closing the plug-in's own error dialog leaves no notice, no change to the art and no undo
  // step.
  EXPECT_TRUE(closed["notice"].is_null()) << "the dialog said it already";
  EXPECT_EQ(Art(closed), Art(start));
  EXPECT_FALSE(closed["canUndo"].get<bool>());

  // Hubtug finds out at Go, and carries no error dialog: the host says it.
  ASSERT_EQ(Open("hubtug")["dialogs"][0]["resourceId"], 16000);
  json said = studio->command({{"type", "ok"}}).body;
  EXPECT_TRUE(said["dialogs"].empty());
  ASSERT_TRUE(said["notice"].is_object()) << said.dump();
  // Hubtug has no error dialog, so its error reaches the page as a host notice carrying the code
  // "!sel".
  EXPECT_EQ(said["notice"]["code"], "!sel");
}

TEST_F(StudioTest, LabelsFollowThePlugInWhenAListChoosesAnotherPage) {
  // Collects the texts of the static and checkbox items of the innermost dialog.
  auto statics = [](const json& state) {
    std::set<std::string> texts;
    for (const json& item : state["dialogs"].back()["items"])
      if (item["kind"] == "static" || item["kind"] == "checkbox") texts.insert(item["text"].get<std::string>());
    return texts;
  };
  json cmyk = Open("tintshake");
  EXPECT_EQ(Studio::Item(cmyk, 6)["text"], "Active Fill (CMYK)");
  EXPECT_TRUE(statics(cmyk).count("Cyan"));
  // Choosing entry 4 of list 4 swaps the dialog's labels as the plug-in sets them; the CMYK texts
  // give way to RGB ones.
  json rgb = studio->command({{"type", "entry"}, {"item", 4}, {"entry", 4}}).body;
  EXPECT_EQ(Studio::Item(rgb, 4)["entries"][4]["selected"], true);
  EXPECT_EQ(Studio::Item(rgb, 6)["text"], "Active Stroke (RGB)");
  EXPECT_TRUE(statics(rgb).count("Red"));
  EXPECT_FALSE(statics(rgb).count("Cyan"));
  Answer missing = studio->command({{"type", "entry"}, {"item", 4}, {"entry", 99}});
  EXPECT_EQ(missing.status, 400);
  // Refused with 400, the answer still carries the dialog as it was.
  EXPECT_EQ(Studio::Item(missing.body, 6)["text"], "Active Stroke (RGB)") << "a refused choice changes nothing";
  studio->command({{"type", "cancel"}});
}

// bounds[2] minus bounds[0] is the width and bounds[3] minus bounds[1] the height. A dialog moved
// and confirmed with OK opens at that place next time, while a move ended by cancel is forgotten.
TEST_F(StudioTest, ADialogMovedAndConfirmedOpensWhereItWasLeft) {
  json open = Open("tintshake");
  const json bounds = open["dialogs"][0]["bounds"];
  const int width = bounds[2].get<int>() - bounds[0].get<int>();
  const int height = bounds[3].get<int>() - bounds[1].get<int>();
  // The new place keeps the size: moving to 310, 220 adds the same width and height to get the
  // other corner.
  const json moved = {310, 220, 310 + width, 220 + height};
  EXPECT_EQ(studio->command({{"type", "move"}, {"bounds", moved}}).body["dialogs"][0]["bounds"], moved);
  // Bounds need four numbers, so two are refused with 400.
  EXPECT_EQ(studio->command({{"type", "move"}, {"bounds", {1, 2}}}).status, 400);
  studio->command({{"type", "ok"}});
  EXPECT_EQ(Open("tintshake")["dialogs"][0]["bounds"], moved);
  // Moved again but cancelled: the place of before is kept.
  studio->command({{"type", "move"}, {"bounds", {0, 0, width, height}}});
  studio->command({{"type", "cancel"}});
  EXPECT_EQ(Open("tintshake")["dialogs"][0]["bounds"], moved);
  studio->command({{"type", "cancel"}});
}

// The about box opens as a dialog of its own; closing it leaves the drawing and the undo history
// untouched.
TEST_F(StudioTest, AboutBoxShowsAsADialogAndChangesNothing) {
  const json start = studio->state().body;
  json about = studio->command({{"type", "about"}, {"filter", "tintshake"}}).body;
  ASSERT_EQ(about["dialogs"].size(), 1u);
  EXPECT_EQ(about["dialogs"][0]["resourceId"], 16050);
  EXPECT_EQ(about["dialogs"][0]["title"], "Corvane Tintshake Plugin About");
  json closed = studio->command({{"type", "ok"}}).body;
  EXPECT_TRUE(closed["dialogs"].empty());
  EXPECT_EQ(Art(closed), Art(start));
  EXPECT_FALSE(closed["canUndo"].get<bool>());
}

// Every .so in the plug-in folder appears in the menu under its file stem, with the category and
// title of its registration, as checked for hubtug.
TEST_F(StudioTest, MenuOffersEveryDeliverableFoundWithItsRegistration) {
  json filters = studio->state().body["filters"];
  std::set<std::string> offered;
  for (const json& f : filters) offered.insert(f["name"]);
  for (const auto& entry : fs::directory_iterator(CORVANE_PLUGIN_DIR)) {
    if (entry.path().extension() == ".so") {
      EXPECT_TRUE(offered.count(entry.path().stem().string())) << entry.path();
    }
  }
  for (const json& f : filters) {
    if (f["name"] == "hubtug") {
      EXPECT_EQ(f["category"], "Corvane Gifts");
      EXPECT_EQ(f["title"], "Hubtug...");
    }
  }
}

// Sending X-Corvane-Have-Document with the current version makes the answer leave out the svg but
// keep the version. A command that changes the selection raises the version and sends the svg
// despite the header.
TEST_F(StudioTest, DocumentIsLeftOutOfTheAnswerWhenThePageHasThisVersion) {
  json first = studio->state().body;
  const long version = first["document"]["version"];
  httplib::Headers headers = studio->headers();
  headers.emplace("X-Corvane-Have-Document", std::to_string(version));
  json again = Studio::Parse(studio->client().Get("/api/state", headers)).body;
  EXPECT_FALSE(again["document"].contains("svg"));
  EXPECT_EQ(again["document"]["version"], version);
  json changed = Studio::Parse(studio->client().Post("/api/command", headers, R"({"type":"selectNone"})",
                                                     "application/json")).body;
  EXPECT_TRUE(changed["document"].contains("svg"));
  EXPECT_GT(changed["document"]["version"].get<long>(), version);
}

}  // namespace
}  // namespace corvane::studio::testing
