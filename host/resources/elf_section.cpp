#include "host/resources/elf_section.h"

#include "host/resources/byte_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace corvane::host {
namespace {

constexpr size_t kElfHeaderSize = 64;
constexpr size_t kSectionHeaderSize = 64;
constexpr uint32_t kNoBits = 8;          // SHT_NOBITS: occupies no file space
constexpr uint16_t kExtendedIndex = 0xFFFF;  // SHN_XINDEX
// No section a plug-in host reads is anywhere near this; a larger one is a
// damaged or hostile file, refused before its bytes are read.
constexpr uint64_t kMaxSectionSize = uint64_t{64} << 20;

struct SectionHeader {
  uint32_t name = 0;
  uint32_t type = 0;
  uint64_t offset = 0;
  uint64_t size = 0;
  uint32_t link = 0;
};

// True when [offset, offset + size) lies inside a file of fileSize bytes.
bool Inside(uint64_t offset, uint64_t size, uint64_t fileSize) {
  return offset <= fileSize && size <= fileSize - offset;
}

// Where the bytes come from: a file read piece by piece, or one in memory.
// Only the pieces the search needs are read, so the cost does not grow with
// the rest of the file.
class Source {
 public:
  virtual ~Source() = default;
  virtual uint64_t size() const = 0;
  // The count bytes at offset, which the caller has checked lie inside;
  // false when they cannot be read.
  virtual bool read(uint64_t offset, size_t count, Bytes& out) const = 0;
};

class MemorySource final : public Source {
 public:
  explicit MemorySource(const Bytes& file) : file_(file) {}
  uint64_t size() const override { return file_.size(); }
  bool read(uint64_t offset, size_t count, Bytes& out) const override {
    auto begin = file_.begin() + static_cast<std::ptrdiff_t>(offset);
    out.assign(begin, begin + static_cast<std::ptrdiff_t>(count));
    return true;
  }

 private:
  const Bytes& file_;
};

class FileSource final : public Source {
 public:
  FileSource(int fd, uint64_t size) : fd_(fd), size_(size) {}
  uint64_t size() const override { return size_; }
  bool read(uint64_t offset, size_t count, Bytes& out) const override {
    out.resize(count);
    size_t done = 0;
    while (done < count) {
      ssize_t got = ::pread(fd_, out.data() + done, count - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      done += static_cast<size_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  uint64_t size_;
};

SectionHeader ParseSectionHeader(const Bytes& bytes, uint64_t at) {
  ByteReader r(bytes.data(), kSectionHeaderSize, at);
  SectionHeader h;
  h.name = r.u32();
  h.type = r.u32();
  r.skip(8 + 8);  // flags, address
  h.offset = r.u64();
  h.size = r.u64();
  h.link = r.u32();
  return h;
}

// The NUL-terminated name at index within the string table, or nothing
// when it does not end inside the table.
bool NameAt(const Bytes& strtab, uint32_t index, std::string& name) {
  if (index >= strtab.size()) return false;
  const char* begin = reinterpret_cast<const char*>(strtab.data() + index);
  size_t limit = strtab.size() - index;
  size_t len = 0;
  while (len < limit && begin[len] != '\0') ++len;
  if (len == limit) return false;
  name.assign(begin, len);
  return true;
}

Parsed<Bytes> FindSection(const Source& file, const std::string& name) {
  using R = Parsed<Bytes>;
  const uint64_t fileSize = file.size();
  Bytes bytes;
  auto readFailed = [](uint64_t at) { return R::Fail(at, "cannot read the file"); };
  if (!file.read(0, static_cast<size_t>(std::min<uint64_t>(fileSize, kElfHeaderSize)), bytes)) return readFailed(0);
  if (bytes.size() < 4 || bytes[0] != 0x7F || bytes[1] != 'E' || bytes[2] != 'L' || bytes[3] != 'F')
    return R::Fail(0, "not an ELF file (no \\x7fELF magic)");
  if (bytes.size() < kElfHeaderSize)
    return R::Fail(bytes.size(), "truncated ELF header: " + std::to_string(bytes.size()) +
                                     " bytes, needs " + std::to_string(kElfHeaderSize));
  if (bytes[4] != 2) return R::Fail(4, "not a 64-bit ELF file (class " + std::to_string(bytes[4]) + ")");
  if (bytes[5] != 1)
    return R::Fail(5, "not a little-endian ELF file (data encoding " + std::to_string(bytes[5]) + ")");

  ByteReader header(bytes.data(), kElfHeaderSize);
  header.skip(0x28);
  uint64_t shoff = header.u64();
  header.skip(0x3A - 0x30);
  uint16_t shentsize = header.u16();
  uint64_t shnum = header.u16();
  uint32_t shstrndx = header.u16();

  if (shoff == 0) return R::Fail(0x28, "the file has no section header table");
  if (shentsize < kSectionHeaderSize)
    return R::Fail(0x3A, "section header size " + std::to_string(shentsize) + " is below 64");
  if (!Inside(shoff, kSectionHeaderSize, fileSize))
    return R::Fail(0x28, "section header table at " + std::to_string(shoff) + " lies outside the file");
  auto sectionHeader = [&](uint64_t at, SectionHeader& h) {
    if (!file.read(at, kSectionHeaderSize, bytes)) return false;
    h = ParseSectionHeader(bytes, at);
    return true;
  };
  // Counts too large for the ELF header live in the first section header.
  SectionHeader first;
  if (!sectionHeader(shoff, first)) return readFailed(shoff);
  if (shnum == 0) shnum = first.size;
  if (shstrndx == kExtendedIndex) shstrndx = first.link;
  if (shnum > (fileSize - shoff) / shentsize)
    return R::Fail(0x3C, std::to_string(shnum) + " section headers of " + std::to_string(shentsize) +
                             " bytes at " + std::to_string(shoff) + " run past the end of the file");
  if (shstrndx >= shnum)
    return R::Fail(0x3E, "section name table index " + std::to_string(shstrndx) + " is not below " +
                             std::to_string(shnum));

  uint64_t strtabAt = shoff + uint64_t{shstrndx} * shentsize;
  SectionHeader strtabHeader;
  if (!sectionHeader(strtabAt, strtabHeader)) return readFailed(strtabAt);
  if (strtabHeader.type == kNoBits || !Inside(strtabHeader.offset, strtabHeader.size, fileSize))
    return R::Fail(strtabAt, "section name table lies outside the file");
  if (strtabHeader.size > kMaxSectionSize)
    return R::Fail(strtabAt, "section name table of " + std::to_string(strtabHeader.size) + " bytes is too large");
  Bytes strtab;
  if (!file.read(strtabHeader.offset, static_cast<size_t>(strtabHeader.size), strtab))
    return readFailed(strtabHeader.offset);

  // The section headers are read as one table.
  const uint64_t tableSize = shnum * shentsize;
  if (tableSize > kMaxSectionSize)
    return R::Fail(0x3C, std::to_string(shnum) + " section headers are too many for a plug-in");
  Bytes table;
  if (!file.read(shoff, static_cast<size_t>(tableSize), table)) return readFailed(shoff);
  for (uint64_t i = 0; i < shnum; ++i) {
    uint64_t at = shoff + i * shentsize;
    Bytes one(table.begin() + static_cast<std::ptrdiff_t>(i * shentsize),
              table.begin() + static_cast<std::ptrdiff_t>(i * shentsize + kSectionHeaderSize));
    SectionHeader section = ParseSectionHeader(one, at);
    std::string sectionName;
    if (!NameAt(strtab, section.name, sectionName) || sectionName != name) continue;
    if (section.type == kNoBits) return R::Fail(at, "section " + name + " has no contents in the file");
    if (!Inside(section.offset, section.size, fileSize))
      return R::Fail(at, "section " + name + " (" + std::to_string(section.size) + " bytes at " +
                             std::to_string(section.offset) + ") runs past the end of the file");
    if (section.size > kMaxSectionSize)
      return R::Fail(at, "section " + name + " of " + std::to_string(section.size) + " bytes is too large");
    Bytes contents;
    if (!file.read(section.offset, static_cast<size_t>(section.size), contents)) return readFailed(section.offset);
    return contents;
  }
  return R::Fail(0, "no section named " + name);
}

}  // namespace

Parsed<Bytes> FindElfSection(const Bytes& file, const std::string& name) {
  return FindSection(MemorySource(file), name);
}

Parsed<Bytes> ReadElfSection(const std::string& path, const std::string& name) {
  using R = Parsed<Bytes>;
  // Only the headers and the one section are read: a large file costs no
  // more than a small one, and junk is refused after its first bytes.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  struct stat info;
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    return R::Fail(0, path + " is not a regular file");
  }
  Parsed<Bytes> section = FindSection(FileSource(fd, static_cast<uint64_t>(info.st_size)), name);
  ::close(fd);
  if (!section) return ParseError{section.error().offset, path + ": " + section.error().description};
  return section;
}

}  // namespace corvane::host
