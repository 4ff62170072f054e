/*
 * Keeps named byte blocks as files in a directory, each a 12-byte header (four magic bytes, then
 * the format version and the block size as little-endian 32-bit values) followed by the block.
 * save builds the header and block in memory and hands them to WriteFileAtomically, which fills a
 * temporary file beside the target, syncs it and renames it over the target. load checks every
 * header field against the file and returns nullopt with a warning on any mismatch, but without a
 * warning when the file is absent.
 */
#include "host/loader/parameter_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "host/io/temporary_file.h"

namespace corvane::host {
namespace {

const char kMagic[4] = {'C', 'V', 'P', 'B'};
const uint32_t kFormatVersion = 1;
// No block of ours is anywhere near this; a larger size means a foreign file.
const uint32_t kLargestBlock = 1u << 20;

// Least significant byte first, so the layout does not depend on the host: 0x00010000 becomes
// bytes 00 00 01 00.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Reads back in PutU32's order; the caller must have checked that four bytes exist at `at`.
uint32_t GetU32(const std::string& in, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(in[at + i])) << (8 * i);
  return value;
}

}  // namespace

std::string ParameterStore::pathFor(const std::string& name) const {
  return (std::filesystem::path(directory_) / (name + ".block")).string();
}

std::optional<std::vector<uint8_t>> ParameterStore::load(const std::string& name,
                                                         std::string* warning) const {
  // The file may be anything a user or another program put there: a link
  // to /dev/zero, a FIFO nobody writes to. Look before opening (opening
  // some devices does something), open without blocking, accept only a
  // regular file, and read no more than a block of ours can be.
  const std::string path = pathFor(name);
  auto ignore = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
    if (warning) *warning = "ignoring kept values in " + path + ": " + why;
    return std::nullopt;
  };
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return ignore(std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) return ignore("not a regular file");
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? std::nullopt : ignore(std::strerror(errno));
  // The path may have changed between stat and open, so the descriptor actually opened is checked
  // again.
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  std::string bytes;
  bool readFailed = false;
  if (regular) {
    // One byte beyond the largest valid file, so an oversize file stops the read early yet still
    // fails the exact size check below.
    const size_t most = 12 + static_cast<size_t>(kLargestBlock) + 1;
    char buffer[1 << 14];
    while (bytes.size() < most) {
      ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, most - bytes.size()));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) readFailed = true;
      if (got <= 0) break;
      bytes.append(buffer, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  if (!regular) return ignore("not a regular file");
  if (readFailed) return ignore("cannot read it");
  if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, 4) != 0)
    return ignore("not a parameter block file");
  if (GetU32(bytes, 4) != kFormatVersion) return ignore("unknown format version");
  uint32_t size = GetU32(bytes, 8);
  // The file must end exactly where the block does, so both trailing and missing bytes are
  // rejected.
  if (size == 0 || size > kLargestBlock || bytes.size() != 12 + static_cast<size_t>(size))
    return ignore("the block size does not match the file");
  return std::vector<uint8_t>(bytes.begin() + 12, bytes.end());
}

bool ParameterStore::save(const std::string& name, const void* bytes, uint32_t size,
                          std::string* error) const {
  std::error_code ec;
  std::filesystem::create_directories(directory_, ec);
  if (ec) {
    if (error) *error = "cannot create " + directory_ + ": " + ec.message();
    return false;
  }
  std::string out(kMagic, 4);
  PutU32(out, kFormatVersion);
  PutU32(out, size);
  out.append(static_cast<const char*>(bytes), size);
  return WriteFileAtomically(pathFor(name), out, error);
}

std::string ParameterStore::DefaultDirectory() {
  // The program's own variable wins, then XDG_STATE_HOME, then HOME; with none set, the path is
  // relative to the working directory.
  if (const char* dir = std::getenv("CORVANE_STATE_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg)
    return (std::filesystem::path(xdg) / "corvane").string();
  if (const char* home = std::getenv("HOME"); home && *home)
    return (std::filesystem::path(home) / ".local" / "state" / "corvane").string();
  return ".corvane-state";
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  std::filesystem::path target(path);
  std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
  TemporaryFile temporary((dir / ("." + target.filename().string() + ".XXXXXX")).string());
  int fd = temporary.fd();
  if (fd < 0) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; give it the mode a plain create would.
  mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  const char* data = bytes.data();
  size_t left = bytes.size();
  int failure = 0;
  // write may take fewer bytes than asked, so the loop continues from where it stopped and retries
  // on EINTR.
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  // Each step runs only while nothing has failed, and the first failure's errno is the one
  // reported; the fsync puts the data on disk before the rename publishes it.
  if (!failure && ::fsync(fd) != 0) failure = errno;
  if (int closed = temporary.close(); closed && !failure) failure = closed;
  if (!failure && std::rename(temporary.path().c_str(), path.c_str()) != 0) failure = errno;
  if (failure) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(failure);
    return false;
  }
  // Only after the rename: the file now lives at `path`, and without release the destructor would
  // unlink it.
  temporary.release();
  return true;
}

}  // namespace corvane::host
