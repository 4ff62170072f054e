// Document files: the form by extension, and writes that replace the
// target in one rename.
#include "host/io/document_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "host/io/gzip.h"
#include "host/io/output_sink.h"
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

// Reads everything from fd; errno-style code, 0 on success. `expected` is
// the size the file had when looked at: room for it (and one byte more, to
// see the end) is made at once, since growing by doubling copies the text
// again and again and may leave up to twice its size allocated. A size
// beyond any drawing (a sparse file) is left to grow as it is read.
int ReadAll(int fd, std::string* bytes, size_t expected) {
  constexpr size_t kMostReserved = size_t{1} << 30;
  bytes->reserve(std::min(expected, kMostReserved) + 1);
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

// The searches below look at numbers only and spell out where the offender
// is on the way back from finding it: a document with none (every document
// but a broken one) costs no text at all.

std::optional<std::string> NonFiniteIn(const PathStyle& style) {
  if (!Finite(style.strokeWidth)) return ".style.stroke.width";
  if (!Finite(style.dashOffset)) return ".style.stroke.dashOffset";
  if (!Finite(style.miterLimit)) return ".style.stroke.miterLimit";
  for (int32_t i = 0; i < style.dashCount && i < 6; ++i)
    if (!Finite(style.dashes[i])) return ".style.stroke.dashes[" + std::to_string(i) + "]";
  return std::nullopt;
}

std::optional<std::string> NonFiniteSegmentIn(const Art& art) {
  for (size_t i = 0; i < art.segments.size(); ++i) {
    const PathSegment& s = art.segments[i];
    if (Finite(s.p) && Finite(s.in) && Finite(s.out)) continue;
    const char* which = !Finite(s.p) ? ".p" : !Finite(s.in) ? ".in" : ".out";
    return ".segments[" + std::to_string(i) + "]" + which;
  }
  return std::nullopt;
}

// Relative to the list: "[index]..." with indices among the live art.
std::optional<std::string> NonFiniteIn(const std::vector<Art*>& art) {
  size_t index = 0;
  for (const Art* a : art) {
    if (!a->alive) continue;
    size_t at = index++;
    if (a->type == ArtType::Foreign) continue;
    std::optional<std::string> found;
    if (a->type != ArtType::Group) found = NonFiniteIn(a->style());
    if (!found) found = NonFiniteSegmentIn(*a);
    if (!found && !a->members().empty())
      if ((found = NonFiniteIn(a->members()))) found->insert(0, ".members");
    if (found) return "[" + std::to_string(at) + "]" + *found;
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
    size_t at = index++;
    if (auto found = NonFiniteIn(layer->art)) return "layers[" + std::to_string(at) + "].art" + *found;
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
  const int error = ReadAll(fd, &bytes, S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) : 0);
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

namespace {

// The document in the form into `sink`, finished; errno-style code.
int EncodeInto(const Document& document, DocumentForm form, io::OutputSink& sink) {
  if (form == DocumentForm::Json) {
    sink.write(WriteJson(document));
    return sink.finish();
  }
  if (form == DocumentForm::SvgGzip) {
    GzipSink gzip(sink);
    WriteSvg(document, gzip);
    return gzip.finish();
  }
  WriteSvg(document, sink);
  return sink.finish();
}

}  // namespace

WriteResult WriteDocumentFile(const Document& document, const std::filesystem::path& path) {
  auto form = DocumentFormOf(path);
  if (!form) return WriteResult{UnknownForm(path)};
  if (auto found = FindNonFiniteNumber(document))
    return WriteResult{IoError{path.string() + ": cannot write " + *found + ": not a finite number"}};
  TemporaryFile temporary(TemporaryPattern(path));
  if (temporary.fd() < 0) return WriteResult{SystemError(path, "cannot create a temporary file", errno)};
  int error = ::fchmod(temporary.fd(), TargetMode(path)) == 0 ? 0 : errno;
  // The text goes straight into the temporary file as it is made.
  if (!error) {
    io::FileSink file(temporary.fd());
    try {
      error = EncodeInto(document, *form, file);
    } catch (const std::exception& failure) {
      return WriteResult{IoError{path.string() + ": " + failure.what()}};
    }
  }
  if (!error && ::fsync(temporary.fd()) != 0) error = errno;
  if (int closed = temporary.close(); closed && !error) error = closed;
  if (!error && ::rename(temporary.path().c_str(), path.c_str()) != 0) error = errno;
  if (error) return WriteResult{SystemError(path, "cannot write", error)};
  temporary.release();
  return WriteResult{};
}

}  // namespace corvane::host
