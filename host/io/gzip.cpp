/*
 * Compresses text to gzip and expands it back, using zlib. GzipSink takes bytes through write(),
 * deflates them through one reused buffer and passes each filled part on to the next sink.
 * finish() writes the gzip trailer and then finishes the next sink; the first nonzero error code
 * is kept and returned by every later call. Gzip() runs a GzipSink into a string. Gunzip()
 * inflates a whole buffer a piece at a time, refuses output beyond a limit, accepts further gzip
 * members placed back to back, and reports damage, truncation or trailing bytes as text.
 */
#include "host/io/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <stdexcept>

namespace corvane::host {
namespace {

// Adding 16 to windowBits makes deflate write a gzip header and trailer, and makes inflate expect
// them, instead of the zlib wrapper.
constexpr int kGzipWindow = 15 + 16;  // 32 KB window, gzip header and trailer
constexpr size_t kChunk = 256 * 1024;

// zlib counts in uInt; feed it at most this much at a time.
constexpr size_t kMaxFeed = UINT_MAX;

}  // namespace

bool LooksGzipped(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
         static_cast<unsigned char>(bytes[1]) == 0x8B;
}

std::string Gzip(std::string_view text) {
  std::string out;
  io::StringSink into(out);
  GzipSink gzip(into);
  // Both the write and the finish results are checked, and any nonzero code becomes this
  // exception.
  if (gzip.write(text) != 0 || gzip.finish() != 0) throw std::runtime_error("cannot start the gzip compressor");
  return out;
}

// started records whether deflateInit2 succeeded, so deflateEnd runs only on a started stream.
// buffer is the single output area that every deflate call reuses.
struct GzipSink::Stream {
  z_stream z{};
  bool started = false;
  std::string buffer = std::string(kChunk, '\0');
};

GzipSink::GzipSink(io::OutputSink& next) : next_(next), stream_(std::make_unique<Stream>()) {
  stream_->started =
      deflateInit2(&stream_->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  // The only way zlib fails to start with these settings is want of memory.
  if (!stream_->started) error_ = ENOMEM;
}

GzipSink::~GzipSink() {
  if (stream_->started) deflateEnd(&stream_->z);
}

// The outer loop feeds the input in pieces of at most kMaxFeed bytes, and asks for Z_FINISH only
// on the final piece of a last call. The inner loop drains output: it repeats while deflate fills
// the whole buffer, and when finishing it also repeats until Z_STREAM_END. finish() passes an
// empty view; the do-while still runs once, so the buffered data and the trailer come out.
int GzipSink::compress(std::string_view bytes, bool last) {
  z_stream& z = stream_->z;
  do {
    size_t feed = std::min(bytes.size(), kMaxFeed);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(feed);
    const int flush = last && feed == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
      z.next_out = reinterpret_cast<Bytef*>(stream_->buffer.data());
      z.avail_out = static_cast<uInt>(kChunk);
      status = deflate(&z, flush);
      if (status == Z_STREAM_ERROR) return error_ = EINVAL;
      size_t made = kChunk - z.avail_out;
      // Empty output is not forwarded. A failure from the next sink is stored, so it sticks.
      if (made > 0 && (error_ = next_.write(std::string_view(stream_->buffer.data(), made))) != 0) return error_;
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    bytes.remove_prefix(feed);
  } while (!bytes.empty());
  return 0;
}

int GzipSink::write(std::string_view bytes) {
  if (error_ || bytes.empty()) return error_;
  return compress(bytes, false);
}

// deflateReset starts a new member with the same settings. The next sink is restarted as well, so
// the whole output can be written again from the start.
int GzipSink::restart() {
  if (error_) return error_;
  if (deflateReset(&stream_->z) != Z_OK) return error_ = EINVAL;
  return error_ = next_.restart();
}

int GzipSink::finish() {
  if (error_) return error_;
  if (compress({}, true) != 0) return error_;
  return error_ = next_.finish();
}

std::optional<std::string> Gunzip(std::string_view bytes, size_t limit, std::string* error) {
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) {
    *error = "cannot start the gzip decompressor";
    return std::nullopt;
  }
  auto fail = [&](std::string why) -> std::optional<std::string> {
    inflateEnd(&stream);
    *error = std::move(why);
    return std::nullopt;
  };
  std::string out;
  const auto* next = reinterpret_cast<const Bytef*>(bytes.data());
  size_t left = bytes.size();
  for (;;) {
    // Input is refilled only after zlib has used up what it was given.
    if (stream.avail_in == 0 && left > 0) {
      size_t feed = std::min(left, kMaxFeed);
      stream.next_in = const_cast<Bytef*>(next);
      stream.avail_in = static_cast<uInt>(feed);
      next += feed;
      left -= feed;
    }
    // One byte of room beyond the limit tells "exactly the limit" from "more".
    const size_t had = out.size();
    // For example, with limit 10 and 8 bytes already out, room is 3; an eleventh byte then shows
    // up as size 11 > 10.
    const size_t room = std::min(kChunk, limit + 1 - had);
    out.resize(had + room);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + had);
    stream.avail_out = static_cast<uInt>(room);
    const int status = inflate(&stream, Z_NO_FLUSH);
    out.resize(had + room - stream.avail_out);
    if (out.size() > limit)
      return fail("gzip data expands beyond " + std::to_string(limit >> 20) + " MB");
    if (status == Z_STREAM_END) {
      if (stream.avail_in == 0 && left == 0) break;
      // gzip allows members one after another; anything else is not ours.
      std::string_view rest(reinterpret_cast<const char*>(stream.next_in), stream.avail_in);
      if (!LooksGzipped(rest)) return fail("data after the end of the gzip stream");
      // inflateReset leaves the unread input in the stream, so the loop goes on to decode the next
      // member.
      inflateReset(&stream);
      continue;
    }
    if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR)
      return fail(std::string("damaged gzip data") + (stream.msg ? std::string(": ") + stream.msg : ""));
    // Z_BUF_ERROR while input remains only means zlib wants another round. With no input left, the
    // stream ended early.
    if (status == Z_BUF_ERROR && stream.avail_in == 0 && left == 0) return fail("truncated gzip data");
  }
  inflateEnd(&stream);
  return out;
}

}  // namespace corvane::host
