// Reading and writing documents: JSON, the native form, and SVG, the
// interchange form. The forms themselves are described beside their readers
// (json_document.h, svg_document.h).
//
// Nothing here throws: every failure comes back as an IoError.
#pragma once

#include "host/model/document.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::host {

namespace io {
class OutputSink;
}

// A readable description of what went wrong, with the 1-based line and
// column of the offending place when the input text gives one (0 = unknown).
struct IoError {
  std::string message;
  int line = 0;
  int column = 0;
};

// A document, or the reason there is none.
struct ReadResult {
  std::unique_ptr<Document> document;  // null exactly when reading failed
  IoError error;                       // meaningful when document is null
  // What could not be read and was carried through unchanged, by element.
  std::vector<IoError> warnings;

  explicit operator bool() const { return document != nullptr; }
  static ReadResult Failure(IoError e) { return ReadResult{nullptr, std::move(e), {}}; }
};

struct WriteResult {
  std::optional<IoError> error;  // empty on success

  explicit operator bool() const { return !error.has_value(); }
};

// Groups and compound paths nest at most this deep in a file; readers refuse
// deeper input rather than exhaust the stack.
inline constexpr int kMaxFileNesting = 256;

struct SvgReadOptions {
  // Without a list, every path, compound path and group on a visible,
  // unlocked layer is selected. With one, exactly the art with those ids
  // (a layer id stands for all its art) and the members of selected groups
  // and compound paths are selected, wherever they are; an id that names
  // nothing is an error.
  std::optional<std::vector<std::string>> selectIds;
};

ReadResult ReadJson(std::string_view text);
ReadResult ReadSvg(std::string_view text, const SvgReadOptions& options = {});
// The same, keeping `text` itself as the document of record: the file's text
// is then held once, not twice.
ReadResult ReadOwnedSvg(std::string&& text, const SvgReadOptions& options = {});

// The writers expect finite numbers in geometry and stroke settings (JSON
// and SVG have no text for the others); WriteDocumentFile checks that.
std::string WriteJson(const Document& document);
std::string WriteSvg(const Document& document);
// The same SVG text into `sink` a piece at a time, never whole in memory:
// the sink's error code, 0 on success. The sink is not finished.
int WriteSvg(const Document& document, io::OutputSink& sink);

// The forms of a document file. SvgGzip is SVG compressed with gzip
// (".svgz").
enum class DocumentForm { Svg, SvgGzip, Json };

// By extension, in any letter case: ".svg", ".svgz" or ".json"; nullopt for
// any other.
std::optional<DocumentForm> DocumentFormOf(const std::filesystem::path& path);

// The form of a document text that came without a name (standard input):
// gzip data by its magic number, JSON when the first character that is not
// white space is '{', SVG otherwise.
DocumentForm SniffDocumentForm(std::string_view bytes);

// Reads a document in the given form; `name` prefixes error messages.
ReadResult ReadDocumentBytes(std::string_view bytes, DocumentForm form, const std::string& name,
                             const SvgReadOptions& options = {});

// Reads the file whole, by extension. The options apply to SVG input only.
// A folder, an empty file or an unreadable one is an error that says so.
ReadResult ReadDocumentFile(const std::filesystem::path& path, const SvgReadOptions& options = {});

// The bytes of the document in the form; fails, writing nothing, when the
// document has non-finite numbers.
WriteResult EncodeDocument(const Document& document, DocumentForm form, std::string* bytes);

// What WriteDocumentFile would refuse for reasons of the path alone, found
// before any work is done: an unknown extension, a folder or other
// non-regular file in the way, a folder that is missing or not writable, a
// name too long for the file system. Makes and removes a temporary file in
// the target folder to be sure.
WriteResult CheckDocumentPath(const std::filesystem::path& path);

// By extension. The text goes to a new temporary file in the same
// directory, which then replaces `path` in one rename: a failure at any
// point leaves whatever was at `path` untouched and no partial file behind,
// and so does SIGINT, SIGTERM or SIGHUP once RemoveTemporaryFilesOnSignals
// (temporary_file.h) is in force. An unknown extension or a document with
// non-finite numbers fails before anything is written. A file replaced keeps
// its permission bits; a symbolic link at `path` is itself replaced by the
// new file (the file it pointed to is left alone), which gets the mode of
// a new file.
WriteResult WriteDocumentFile(const Document& document, const std::filesystem::path& path);

// The JSON path of the first non-finite number among the document's
// geometry, stroke settings and page size, e.g.
// "layers[0].art[1].segments[0].p"; nullopt when there is none.
std::optional<std::string> FindNonFiniteNumber(const Document& document);

}  // namespace corvane::host
