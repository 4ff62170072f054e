// Where a writer's bytes go, a piece at a time, so that a large document is
// never held whole in memory on its way to a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::host::io {

// Writers build their text in a buffer that goes to the sink each time it
// grows past this: few system calls, little memory.
inline constexpr size_t kSinkPieceBytes = 256 * 1024;

// Bytes in order. Results are errno-style codes, 0 on success; after a
// failure a sink takes nothing more and keeps returning the first code, so
// that a writer may check once at the end.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual int write(std::string_view bytes) = 0;
  // Drops everything written so far: the text starts again from nothing.
  virtual int restart() = 0;
  // No more bytes follow: whatever the sink holds goes on.
  virtual int finish() = 0;
};

// Into a string (the whole text in memory, for callers that want it so).
class StringSink final : public OutputSink {
 public:
  explicit StringSink(std::string& text) : text_(text) {}
  int write(std::string_view bytes) override;
  int restart() override;
  int finish() override { return 0; }

 private:
  std::string& text_;
};

// Into an open file descriptor, from its start; the caller owns it.
class FileSink final : public OutputSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  int write(std::string_view bytes) override;
  int restart() override;
  int finish() override { return error_; }

 private:
  int fd_;
  int error_ = 0;
};

}  // namespace corvane::host::io
