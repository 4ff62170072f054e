// A studio served in-process on a free loopback port, its plug-in loop on a
// thread of its own, and a client that talks to it as the page does.
#pragma once

#include <httplib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/studio/studio_core.h"
#include "app/studio/studio_server.h"

namespace corvane::studio::testing {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// A fresh folder under the test's temporary directory.
inline fs::path ScratchFolder(const std::string& name) {
  // Gives temp/corvane-studio-PID/SUITE.TEST.NAME, so each test process, test and name has its own
  // folder, and any leftover is removed first. It must be called while a test runs, as info is
  // dereferenced.
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() / ("corvane-studio-" + std::to_string(::getpid())) /
                 (std::string(info->test_suite_name()) + "." + info->name() + "." + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A status of 0 means the request got no response. The body is the reply's JSON, or a discarded
// value when the reply held none.
struct Answer {
  int status = 0;
  json body;
};

class Studio {
 public:
  // Opens file (empty: a new page) with the deliverables of pluginDir.
  Studio(const std::string& file, const fs::path& stateDir, const std::string& pluginDir = CORVANE_PLUGIN_DIR) {
    // Setup runs in order: the core opens the document, the server starts on port 0 (any free
    // port) with a new token, and only then does the loop thread start. A failure at any step
    // stops there with error_ set.
    std::ostringstream err;
    core_ = StudioCore::Open({file, pluginDir, stateDir.string()}, &error_, err);
    if (!core_) return;
    server_ = std::make_unique<StudioServer>(handoff_, NewToken());
    if (!server_->start(0, &error_)) return;
    // The server and the loop share handoff_, which is declared before core_ and server_ and so is
    // destroyed after them.
    loop_ = std::thread([this] { core_->serve(handoff_); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_read_timeout(120, 0);
  }
  // The loop is told to quit through handoff_ and is joined before the handoff is closed and the
  // server stopped.
  ~Studio() {
    if (loop_.joinable()) {
      auto quit = std::make_unique<Request>();
      quit->kind = "quit";
      handoff_.post(std::move(quit));
      loop_.join();
    }
    handoff_.close();
    if (server_) server_->stop();
  }

  // The loop thread starts last, so a joinable loop means every step of setup succeeded.
  bool ok() const { return loop_.joinable(); }
  const std::string& error() const { return error_; }
  int port() const { return server_->port(); }
  const std::string& token() const { return server_->token(); }
  httplib::Client& client() { return *client_; }
  StudioCore& core() { return *core_; }

  // The Origin names the server's own address, as a page served from it would send.
  httplib::Headers headers() const {
    return {{"X-Corvane-Token", server_->token()}, {"Origin", "http://127.0.0.1:" + std::to_string(port())}};
  }
  Answer command(const json& body) { return Parse(client_->Post("/api/command", headers(), body.dump(), "application/json")); }
  Answer state() { return Parse(client_->Get("/api/state", headers())); }
  // The dialog item of the innermost dialog, or null json.
  static json Item(const json& state, int id) {
    if (state["dialogs"].empty()) return nullptr;
    for (const json& item : state["dialogs"].back()["items"])
      if (item["id"] == id) return item;
    return nullptr;
  }

  static Answer Parse(const httplib::Result& result) {
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    // Parsing with exceptions off turns a body that is not JSON into a discarded value instead of
    // throwing.
    answer.body = json::parse(result->body, nullptr, false);
    return answer;
  }

 private:
  std::string error_;
  Handoff handoff_;
  std::unique_ptr<StudioCore> core_;
  std::unique_ptr<StudioServer> server_;
  std::thread loop_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace corvane::studio::testing
