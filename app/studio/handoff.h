// The one meeting point of the studio's threads. The server's threads turn
// each HTTP request into a Request, hand it over and wait for its Reply; the
// plug-in thread takes Requests one at a time, does all the work (plug-in
// calls, document, dialogs) and answers. Nothing else is shared.
#pragma once

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace corvane::studio {

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;

  static Reply Json(int status, const nlohmann::json& value) {
    return Reply{status, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                 "application/json", {}};
  }
  static Reply Error(int status, const std::string& message) {
    return Json(status, nlohmann::json{{"error", message}});
  }
};

struct Request {
  // "state", "command", "export" or "quit".
  std::string kind;
  nlohmann::json body;
  // The document version the page already shows, so an unchanged document
  // is not sent again; -1 when it has none.
  long haveDocument = -1;
  std::promise<Reply> reply;
};

class Handoff {
 public:
  // Queues the request and waits for its reply. After close(), answers at
  // once that the studio is stopping.
  Reply call(std::unique_ptr<Request> request) {
    std::future<Reply> reply = request->reply.get_future();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (closed_) return Reply::Error(503, "the studio is stopping");
      queue_.push_back(std::move(request));
    }
    ready_.notify_one();
    return reply.get();
  }

  // Queues without waiting (the signal watcher's "quit").
  void post(std::unique_ptr<Request> request) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(request));
    }
    ready_.notify_one();
  }

  // The next request; blocks until there is one.
  std::unique_ptr<Request> take() {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return !queue_.empty(); });
    std::unique_ptr<Request> next = std::move(queue_.front());
    queue_.pop_front();
    return next;
  }

  // Refuses new calls and answers every queued one.
  void close() {
    std::deque<std::unique_ptr<Request>> left;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
      left.swap(queue_);
    }
    for (auto& request : left) request->reply.set_value(Reply::Error(503, "the studio is stopping"));
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::unique_ptr<Request>> queue_;
  bool closed_ = false;
};

}  // namespace corvane::studio
