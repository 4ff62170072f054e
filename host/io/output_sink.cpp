/*
 * StringSink appends to a caller's string. FileSink writes to a descriptor, retrying partial
 * writes and EINTR, and keeps the first error so that later calls return it.
 */
#include "host/io/output_sink.h"

#include <unistd.h>

#include <cerrno>

namespace corvane::host::io {

int StringSink::write(std::string_view bytes) {
  text_.append(bytes);
  return 0;
}

int StringSink::restart() {
  text_.clear();
  return 0;
}

int FileSink::write(std::string_view bytes) {
  while (!error_ && !bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno != EINTR) error_ = errno;
      continue;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return error_;
}

int FileSink::restart() {
  if (error_) return error_;
  // Truncating does not move the file offset, so lseek rewinds it and the next write starts at
  // byte 0.
  if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) error_ = errno;
  return error_;
}

}  // namespace corvane::host::io
