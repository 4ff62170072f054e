#include "host/io/temporary_file.h"

#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace corvane::host {
namespace {

// A fixed table a signal handler can walk without allocating: a process
// writes one document and one parameter block at a time.
constexpr int kSlots = 8;

struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX + 1] = {};
};

Slot g_slots[kSlots];

const int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Blocks the cleanup signals for the life of the object.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kCleanupSignals) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

int Register(const std::string& path) {
  if (path.size() > PATH_MAX) return -1;
  // The cleanup signals are blocked while this runs, so the handler never
  // sees a slot claimed but not yet filled.
  for (int i = 0; i < kSlots; ++i) {
    bool expected = false;
    if (g_slots[i].used.compare_exchange_strong(expected, true)) {
      std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
      return i;
    }
  }
  return -1;
}

void Unregister(int slot) {
  if (slot >= 0) g_slots[slot].used.store(false);
}

void OnSignal(int sig) {
  const int saved = errno;
  RemoveTemporaryFiles();
  // Ends the process the way the signal would have: the parent sees it.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  errno = saved;
}

}  // namespace

TemporaryFile::TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
  SignalsBlocked blocked;
  fd_ = ::mkstemp(path_.data());
  if (fd_ >= 0) {
    owned_ = true;
    slot_ = Register(path_);
  }
}

TemporaryFile::~TemporaryFile() {
  close();
  if (owned_) ::unlink(path_.c_str());
  Unregister(slot_);
}

int TemporaryFile::close() {
  if (fd_ < 0) return 0;
  int result = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  return result;
}

void TemporaryFile::release() {
  owned_ = false;
  Unregister(slot_);
  slot_ = -1;
}

void RemoveTemporaryFiles() {
  for (Slot& slot : g_slots)
    if (slot.used.load()) ::unlink(slot.path);
}

void RemoveTemporaryFilesOnSignals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kCleanupSignals) sigaddset(&action.sa_mask, sig);
  for (int sig : kCleanupSignals) {
    struct sigaction old;
    // A signal the caller's parent set to be ignored stays ignored.
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &action, nullptr);
  }
}

}  // namespace corvane::host
