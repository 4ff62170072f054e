// The studio's HTTP side: a server on the loopback address whose threads only
// check requests and pass them to the plug-in thread through a Handoff.
//
// Every request must carry the studio's token (the "token" query parameter or
// the X-Corvane-Token header), name this server in its Host header
// (127.0.0.1:PORT or localhost:PORT) and, when it has an Origin, come from a
// page of this server; anything else is refused with 403 before it reaches
// the plug-in thread, so other local users and other web pages cannot drive
// the studio.
//
//   GET  /?token=T          the page
//   GET  /api/state         the state (JSON); X-Corvane-Have-Document: N
//                           leaves out the drawing of document version N
//   POST /api/command       one command (JSON object with "type"); replies
//                           with the state after it, or {"error": ...}
//   GET  /api/export?form=  the document as a download (svg, svgz, json)
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "app/studio/handoff.h"

namespace httplib {
class Server;
}

namespace corvane::studio {

// The page, built into the program.
extern const char* const kStudioPage;

class StudioServer {
 public:
  StudioServer(Handoff& handoff, std::string token);
  ~StudioServer();
  StudioServer(const StudioServer&) = delete;
  StudioServer& operator=(const StudioServer&) = delete;

  // Binds 127.0.0.1:port (a free port when 0) and starts serving on a
  // thread of its own. False with *error when the port cannot be had.
  bool start(int port, std::string* error);
  void stop();
  int port() const { return port_; }
  const std::string& token() const { return token_; }
  std::string address() const;

 private:
  void routes();

  Handoff& handoff_;
  std::string token_;
  int port_ = 0;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
};

// A new random token: 32 hexadecimal digits from the system's random source.
std::string NewToken();

}  // namespace corvane::studio
