// The gzip form of a document file (".svgz"): a whole text compressed as one
// gzip member.
#pragma once

#include "host/io/output_sink.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::host {

// True when bytes begin with the gzip magic number.
bool LooksGzipped(std::string_view bytes);

// The gzip form of text.
std::string Gzip(std::string_view text);

// Compresses what it is given, as one gzip member, into `next` as it goes:
// it holds no more than zlib's window and one buffer of compressed bytes.
// finish() ends the member (and finishes `next`).
class GzipSink final : public io::OutputSink {
 public:
  explicit GzipSink(io::OutputSink& next);
  ~GzipSink() override;
  GzipSink(const GzipSink&) = delete;
  GzipSink& operator=(const GzipSink&) = delete;

  int write(std::string_view bytes) override;
  int restart() override;
  int finish() override;

 private:
  struct Stream;
  int compress(std::string_view bytes, bool last);

  io::OutputSink& next_;
  std::unique_ptr<Stream> stream_;
  int error_ = 0;
};

// The text inside a gzip stream; nullopt with a readable *error when the
// stream is damaged, truncated, or would expand beyond `limit` bytes (a
// small file that inflates to gigabytes is refused, not followed).
std::optional<std::string> Gunzip(std::string_view bytes, size_t limit, std::string* error);

}  // namespace corvane::host
