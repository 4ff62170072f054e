// Temporary files that exist only while a write is under way, and their
// removal when the process is stopped by a signal in the middle of one.
#pragma once

#include <string>

namespace corvane::host {

// A temporary file made from a mkstemp pattern ("dir/.name.XXXXXX") and
// registered for removal on SIGINT, SIGTERM and SIGHUP until the object is
// destroyed or released. Creation and registration happen with those
// signals blocked, so there is no moment when the file exists unregistered.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string pattern);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // The open descriptor, or -1 when the file could not be made (errno is
  // then set by mkstemp).
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Closes the descriptor; errno-style code, 0 on success.
  int close();
  // The file was renamed into place or removed: it is no longer ours to
  // clean up. Without release, the destructor removes it.
  void release();

 private:
  std::string path_;
  int fd_ = -1;
  int slot_ = -1;
  bool owned_ = false;
};

// Removes every registered temporary file. Async-signal-safe.
void RemoveTemporaryFiles();

// Installs handlers for SIGINT, SIGTERM and SIGHUP that remove the
// registered temporary files, then let the signal end the process as it
// would have without the handler.
void RemoveTemporaryFilesOnSignals();

}  // namespace corvane::host
