// Document files: the form by extension, and writes that replace the
// target in one rename.
#include "host/io/document_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "host/io/gzip.h"
#include "host/io/temporary_file.h"

namespace corvane::host {
namespace {

// A compressed document may expand to at most this; more is a bomb, not art.
constexpr size_t kMaxExpandedSize = size_t{1} << 30;

IoError UnknownForm(const std::filesystem::path& path) {
  return IoError{path.string() + ": unknown document form (use a .svg, .svgz or .json file name)"};
}

IoError SystemError(const std::filesystem::path& path, const char* what, int code) {
  return IoError{path.string() + ": " + what + ": " + std::strerror(code)};
}

// Writes all of `text` to `fd`, then flushes it to the disk.
int WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(written);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

// The existing regular file's mode, so that replacing a file keeps its
// permissions; otherwise the mode a new file would get. A symbolic link is
// replaced, not followed, so the mode of what it points to (0666 for
// /dev/full, say) has nothing to do with the new file.
mode_t TargetMode(const std::filesystem::path& path) {
  struct stat existing;
  if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) return existing.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string TemporaryPattern(const std::filesystem::path& path) {
  std::filesystem::path directory = path.parent_path().empty() ? "." : path.parent_path();
  return (directory / ("." + path.filename().string() + ".XXXXXX")).string();
}

// Reads everything from fd; errno-style code, 0 on success.
int ReadAll(int fd, std::string* bytes) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    bytes->append(buffer, static_cast<size_t>(got));
  }
}

bool Finite(float value) { return std::isfinite(value); }

bool Finite(const RealPoint& p) { return Finite(p.h) && Finite(p.v); }

std::optional<std::string> NonFiniteIn(const PathStyle& style, const std::string& path) {
  if (!Finite(style.strokeWidth)) return path + ".style.stroke.width";
  if (!Finite(style.dashOffset)) return path + ".style.stroke.dashOffset";
  if (!Finite(style.miterLimit)) return path + ".style.stroke.miterLimit";
  for (int32_t i = 0; i < style.dashCount && i < 6; ++i)
    if (!Finite(style.dashes[i])) return path + ".style.stroke.dashes[" + std::to_string(i) + "]";
  return std::nullopt;
}

std::optional<std::string> NonFiniteIn(const std::vector<Art*>& art, const std::string& path) {
  size_t index = 0;
  for (const Art* a : art) {
    if (!a->alive) continue;
    std::string at = path + "[" + std::to_string(index++) + "]";
    if (a->type == ArtType::Foreign) continue;
    if (a->type != ArtType::Group)
      if (auto found = NonFiniteIn(a->style(), at)) return found;
    for (size_t i = 0; i < a->segments.size(); ++i) {
      const PathSegment& s = a->segments[i];
      std::string segment = at + ".segments[" + std::to_string(i) + "]";
      if (!Finite(s.p)) return segment + ".p";
      if (!Finite(s.in)) return segment + ".in";
      if (!Finite(s.out)) return segment + ".out";
    }
    if (auto found = NonFiniteIn(a->members, at + ".members")) return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FindNonFiniteNumber(const Document& document) {
  if (!Finite(document.width)) return "page.width";
  if (!Finite(document.height)) return "page.height";
  size_t index = 0;
  for (const Layer* layer : document.layers) {
    if (!layer->alive) continue;
    if (auto found = NonFiniteIn(layer->art, "layers[" + std::to_string(index++) + "].art")) return found;
  }
  return std::nullopt;
}

std::optional<DocumentForm> DocumentFormOf(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (extension == ".svg") return DocumentForm::Svg;
  if (extension == ".svgz") return DocumentForm::SvgGzip;
  if (extension == ".json") return DocumentForm::Json;
  return std::nullopt;
}

DocumentForm SniffDocumentForm(std::string_view bytes) {
  if (LooksGzipped(bytes)) return DocumentForm::SvgGzip;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '{' ? DocumentForm::Json : DocumentForm::Svg;
}

namespace {

// `owned`, when given, holds `bytes` and may be taken by the SVG reader.
ReadResult ReadDocument(std::string_view bytes, std::string* owned, DocumentForm form, const std::string& name,
                        const SvgReadOptions& options) {
  if (bytes.empty()) return ReadResult::Failure(IoError{name + ": the document is empty"});
  std::string expanded;
  if (form == DocumentForm::SvgGzip) {
    std::string error;
    auto text = Gunzip(bytes, kMaxExpandedSize, &error);
    if (!text) return ReadResult::Failure(IoError{name + ": " + error});
    expanded = std::move(*text);
    bytes = expanded;
    owned = &expanded;
  }
  ReadResult result = form == DocumentForm::Json ? ReadJson(bytes)
                      : owned                    ? ReadOwnedSvg(std::move(*owned), options)
                                                 : ReadSvg(bytes, options);
  // Messages name the document and, where the text gives one, the place.
  auto describe = [&](IoError& error) {
    error.message = name + ": " + error.message;
    if (error.line > 0)
      error.message += " (line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ")";
  };
  if (!result) describe(result.error);
  for (IoError& warning : result.warnings) describe(warning);
  return result;
}

}  // namespace

ReadResult ReadDocumentBytes(std::string_view bytes, DocumentForm form, const std::string& name,
                             const SvgReadOptions& options) {
  return ReadDocument(bytes, nullptr, form, name, options);
}

ReadResult ReadDocumentFile(const std::filesystem::path& path, const SvgReadOptions& options) {
  auto form = DocumentFormOf(path);
  if (!form) return ReadResult::Failure(UnknownForm(path));
  // Looked at before it is opened: opening a device may do something, and
  // reading one may never end (/dev/zero). A pipe is read to its end.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return ReadResult::Failure(SystemError(path, "cannot read", errno));
  if (S_ISDIR(info.st_mode)) return ReadResult::Failure(SystemError(path, "cannot read", EISDIR));
  if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode))
    return ReadResult::Failure(IoError{path.string() + ": cannot read: not a regular file"});
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return ReadResult::Failure(SystemError(path, "cannot read", errno));
  std::string bytes;
  const int error = ReadAll(fd, &bytes);
  ::close(fd);
  if (error) return ReadResult::Failure(SystemError(path, "cannot read", error));
  if (bytes.empty()) return ReadResult::Failure(IoError{path.string() + ": cannot read: the file is empty"});
  return ReadDocument(bytes, &bytes, *form, path.string(), options);
}

WriteResult EncodeDocument(const Document& document, DocumentForm form, std::string* bytes) {
  if (auto found = FindNonFiniteNumber(document))
    return WriteResult{IoError{"cannot write " + *found + ": not a finite number"}};
  try {
    *bytes = form == DocumentForm::Json ? WriteJson(document) : WriteSvg(document);
    if (form == DocumentForm::SvgGzip) *bytes = Gzip(*bytes);
  } catch (const std::exception& error) {
    return WriteResult{IoError{error.what()}};
  }
  return WriteResult{};
}

WriteResult CheckDocumentPath(const std::filesystem::path& path) {
  if (!DocumentFormOf(path)) return WriteResult{UnknownForm(path)};
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    const char* what = S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file";
    return WriteResult{IoError{path.string() + ": " + what + "; the output must be a file name"}};
  }
  // The one sure test of the folder, the permissions and the length of the
  // name: make the temporary file the write will make.
  TemporaryFile probe(TemporaryPattern(path));
  if (probe.fd() < 0) return WriteResult{SystemError(path, "cannot create a file there", errno)};
  return WriteResult{};
}

WriteResult WriteDocumentFile(const Document& document, const std::filesystem::path& path) {
  auto form = DocumentFormOf(path);
  if (!form) return WriteResult{UnknownForm(path)};
  std::string bytes;
  WriteResult encoded = EncodeDocument(document, *form, &bytes);
  if (!encoded) return WriteResult{IoError{path.string() + ": " + encoded.error->message}};
  TemporaryFile temporary(TemporaryPattern(path));
  if (temporary.fd() < 0) return WriteResult{SystemError(path, "cannot create a temporary file", errno)};
  int error = ::fchmod(temporary.fd(), TargetMode(path)) == 0 ? 0 : errno;
  if (!error) error = WriteAll(temporary.fd(), bytes);
  if (int closed = temporary.close(); closed && !error) error = closed;
  if (!error && ::rename(temporary.path().c_str(), path.c_str()) != 0) error = errno;
  if (error) return WriteResult{SystemError(path, "cannot write", error)};
  temporary.release();
  return WriteResult{};
}

}  // namespace corvane::host
