// The gzip form of a document file (".svgz"): a whole text compressed as one
// gzip member.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::host {

// True when bytes begin with the gzip magic number.
bool LooksGzipped(std::string_view bytes);

// The gzip form of text.
std::string Gzip(std::string_view text);

// The text inside a gzip stream; nullopt with a readable *error when the
// stream is damaged, truncated, or would expand beyond `limit` bytes (a
// small file that inflates to gigabytes is refused, not followed).
std::optional<std::string> Gunzip(std::string_view bytes, size_t limit, std::string* error);

}  // namespace corvane::host
