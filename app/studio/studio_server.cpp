/*
 * Serves the studio over HTTP on 127.0.0.1. start() installs the routes, binds the port and runs
 * the library's accept loop on thread_, and stop() ends that loop and joins the thread. A
 * pre-routing handler checks Host, Origin and token on every request before any route runs, so the
 * API routes only build a Request of kind "state", "command" or "export", pass it to the Handoff
 * and send the returned Reply through Send. Only the page route answers without the Handoff.
 */
#include "app/studio/studio_server.h"

#include <httplib.h>

#include <random>

namespace corvane::studio {
namespace {

// Equal texts, in a time that does not depend on where they differ.
bool SameSecret(const std::string& given, const std::string& secret) {
  // A length mismatch marks the texts different from the start, yet the loop still runs over every
  // character of the secret, comparing with zero past the end of a shorter given text. For "ab"
  // against a three-character secret, difference starts at 1, so the result is false whatever the
  // bytes.
  unsigned char difference = given.size() == secret.size() ? 0 : 1;
  for (size_t i = 0; i < secret.size(); ++i)
    difference |= static_cast<unsigned char>(secret[i] ^ (i < given.size() ? given[i] : 0));
  return difference == 0;
}

void Send(httplib::Response& response, const Reply& reply) {
  response.status = reply.status;
  for (const auto& header : reply.headers) response.set_header(header.first, header.second);
  response.set_header("Cache-Control", "no-store");
  response.set_content(reply.body, reply.contentType);
}

}  // namespace

// Each of the four 32-bit draws gives eight hex digits, lowest four bits first, so the token has
// 32 characters; a draw of 0x1F gives "f1000000".
std::string NewToken() {
  std::random_device source;
  static const char digits[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 4; ++i) {
    uint32_t bits = source();
    for (int j = 0; j < 8; ++j, bits >>= 4) token += digits[bits & 0xF];
  }
  return token;
}

StudioServer::StudioServer(Handoff& handoff, std::string token)
    : handoff_(handoff), token_(std::move(token)), server_(std::make_unique<httplib::Server>()) {}

StudioServer::~StudioServer() { stop(); }

std::string StudioServer::address() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + token_;
}

bool StudioServer::start(int port, std::string* error) {
  routes();
  server_->set_payload_max_length(1 << 20);
  // The library's default also sets SO_REUSEPORT, which would let a second
  // server (another user's, even) bind the same port beside this one.
  server_->set_socket_options([](socket_t socket) {
    int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // With port 0 the library picks a free port and returns it, or a value of 0 or less on failure.
  // port_ must be set before the thread starts, because the pre-routing handler builds the
  // expected Host and Origin from it.
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
      *error = "cannot listen on 127.0.0.1: no free port";
      return false;
    }
  } else {
    if (!server_->bind_to_port("127.0.0.1", port)) {
      *error = "cannot listen on 127.0.0.1:" + std::to_string(port) + " (in use, or not allowed)";
      return false;
    }
    port_ = port;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return true;
}

// server_->stop() makes listen_after_bind return on thread_, so the join does not hang. The
// joinable test lets the destructor call stop() after an explicit stop, or after a start that
// failed before the thread was made.
void StudioServer::stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

void StudioServer::routes() {
  // Handled ends the request with the 403 just written, while Unhandled lets it go on to the
  // routes. The checks run Host, then Origin, then token, so a request failing several gets the
  // Host message.
  server_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    const std::string port = std::to_string(port_);
    const std::string host = request.get_header_value("Host");
    if (host != "127.0.0.1:" + port && host != "localhost:" + port) {
      Send(response, Reply::Error(403, "refused: the Host \"" + host + "\" is not this studio's address"));
      return httplib::Server::HandlerResponse::Handled;
    }
    if (request.has_header("Origin")) {
      const std::string origin = request.get_header_value("Origin");
      if (origin != "http://127.0.0.1:" + port && origin != "http://localhost:" + port) {
        Send(response, Reply::Error(403, "refused: requests from \"" + origin + "\" are not taken"));
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    const std::string token = request.has_header("X-Corvane-Token") ? request.get_header_value("X-Corvane-Token")
                                                                     : request.get_param_value("token");
    if (!SameSecret(token, token_)) {
      Send(response, Reply::Error(403, "refused: the request does not carry this studio's token (see the "
                                       "address the studio printed)"));
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  server_->Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "no-store");
    response.set_header("Referrer-Policy", "no-referrer");
    response.set_header("X-Frame-Options", "DENY");
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                        "connect-src 'self'; img-src data:; frame-ancestors 'none'");
    response.set_content(kStudioPage, "text/html; charset=utf-8");
  });

  server_->Get("/api/state", [this](const httplib::Request& request, httplib::Response& response) {
    auto call = std::make_unique<Request>();
    call->kind = "state";
    // std::stol reads a leading number, so "7" gives version 7. Text with no leading number, or a
    // number beyond long, throws and gets a 400 before reaching the Handoff.
    if (request.has_header("X-Corvane-Have-Document")) {
      try {
        call->haveDocument = std::stol(request.get_header_value("X-Corvane-Have-Document"));
      } catch (...) {
        return Send(response, Reply::Error(400, "X-Corvane-Have-Document must be a document version"));
      }
    }
    Send(response, handoff_.call(std::move(call)));
  });

  server_->Post("/api/command", [this](const httplib::Request& request, httplib::Response& response) {
    auto call = std::make_unique<Request>();
    call->kind = "command";
    // Parsing without exceptions yields a discarded value on bad JSON; that, or any non-object
    // value such as an array, is refused with 400 here.
    call->body = nlohmann::json::parse(request.body, nullptr, false);
    if (call->body.is_discarded() || !call->body.is_object())
      return Send(response, Reply::Error(400, "the command is not a JSON object"));
    if (request.has_header("X-Corvane-Have-Document")) {
      try {
        call->haveDocument = std::stol(request.get_header_value("X-Corvane-Have-Document"));
      } catch (...) {
        return Send(response, Reply::Error(400, "X-Corvane-Have-Document must be a document version"));
      }
    }
    Send(response, handoff_.call(std::move(call)));
  });

  server_->Get("/api/export", [this](const httplib::Request& request, httplib::Response& response) {
    auto call = std::make_unique<Request>();
    call->kind = "export";
    call->body = nlohmann::json::object();
    if (request.has_param("form")) call->body["form"] = request.get_param_value("form");
    Send(response, handoff_.call(std::move(call)));
  });
}

}  // namespace corvane::studio
