#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Platform {

// The bytes every PNG file starts with.
inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// A PNG number: four bytes, most significant first.
inline std::uint32_t PngNumber(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// One chunk of a PNG file: its four-letter type and its data.
struct PngChunk {
  const std::uint8_t* type;
  const std::uint8_t* data;
  std::uint32_t length;
};
enum class PngChunks {
  Ended,    // the end marker was visited
  Cut,      // the bytes ran out between two chunks
  Overrun,  // a chunk's data runs past the end of the bytes
  Stopped,  // the visitor said so
};

// Gives `visit` each chunk after the signature (at least 8 bytes, the caller's to check), in
// order, until it returns false or the end marker has been visited. A missing checksum after the
// last data is tolerated, as decoders do.
template <class Visit>
PngChunks WalkPngChunks(const std::uint8_t* bytes, std::size_t size, Visit visit) {
  for (std::size_t at = 8;;) {
    if (size - at < 8) return PngChunks::Cut;
    const std::uint32_t length = PngNumber(bytes + at);
    if (length > size - at - 8) return PngChunks::Overrun;
    const PngChunk chunk{bytes + at + 4, bytes + at + 8, length};
    if (!visit(chunk)) return PngChunks::Stopped;
    if (std::memcmp(chunk.type, "IEND", 4) == 0) return PngChunks::Ended;
    at += 8 + std::size_t{length} + std::min<std::size_t>(4, size - at - 8 - length);  // and its checksum
  }
}

}  // namespace Platform
