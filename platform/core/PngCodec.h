#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace Platform {

// PNG files to and from RGBA32 pixels (bytes R, G, B, A in memory). Safe to call from any
// thread: pictures are decoded in parallel.
class PngCodec {
 public:
  // Pictures larger than this a side are refused: a phone shows far fewer pixels.
  static constexpr int kLargest = 4096;

  // The picture's pixels (the caller frees the surface), or nullptr with the reason in `error`.
  // The kinds of file the game ships take the quick way (PngDirect); the rest, and any file the
  // quick way turns down, go through the general decoder.
  static SDL_Surface* Decode(const std::filesystem::path& file, std::string& error);
  static SDL_Surface* Decode(const std::uint8_t* bytes, std::size_t size, std::string& error);
  // The general decoder alone (stb): every PNG the format allows. The quick way is checked against it.
  static SDL_Surface* DecodeGeneral(const std::uint8_t* bytes, std::size_t size, std::string& error);
  // Writes `width` x `height` pixels, `pitch` bytes a row; false when the file cannot be written.
  static bool Encode(const std::filesystem::path& file, const std::uint8_t* rgba, int width, int height, int pitch);
};

}  // namespace Platform
