#include "platform/core/PngCodec.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "platform/core/PngDirect.h"
#include "platform/core/PngFormat.h"

// The decoder's buffers are SDL's, so that a surface can own the pixels it is made around.
#define STBI_MALLOC SDL_malloc
#define STBI_REALLOC SDL_realloc
#define STBI_FREE SDL_free
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS (Platform::PngCodec::kLargest)
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Platform {

namespace {
// stb makes room for a chunk's data before reading it: a damaged length would have it ask for
// gigabytes. Whether every chunk's data, up to the end marker, lies inside the file.
bool ChunksFit(const std::uint8_t* bytes, std::size_t size) {
  if (size < 8 || std::memcmp(bytes, kPngSignature, 8) != 0) return true;  // not PNG: stb says so
  return WalkPngChunks(bytes, size, [](const PngChunk&) { return true; }) != PngChunks::Overrun;
}
}  // namespace

SDL_Surface* PngCodec::Decode(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    error = "cannot be read";
    return nullptr;
  }
  return Decode(bytes.data(), bytes.size(), error);
}

SDL_Surface* PngCodec::Decode(const std::uint8_t* bytes, std::size_t size, std::string& error) {
  if (SDL_Surface* surface = PngDirect::Decode(bytes, size)) return surface;
  return DecodeGeneral(bytes, size, error);
}

SDL_Surface* PngCodec::DecodeGeneral(const std::uint8_t* bytes, std::size_t size, std::string& error) {
  int width = 0, height = 0, channels = 0;
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "too large a file";
    return nullptr;
  }
  if (!ChunksFit(bytes, size)) {
    error = "a chunk runs past the end of the file";
    return nullptr;
  }
  stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
  if (!pixels) {
    // The decoder's reason is a short word, and some damage leaves it empty.
    const char* reason = stbi_failure_reason();
    error = reason && *reason ? reason : "not a decodable PNG file";
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    SDL_free(pixels);
    return nullptr;
  }
  surface->flags &= ~SDL_PREALLOC;  // the surface frees the pixels with SDL_free
  return surface;
}

bool PngCodec::Encode(const std::filesystem::path& file, const std::uint8_t* rgba, int width, int height, int pitch) {
  return stbi_write_png(file.string().c_str(), width, height, 4, rgba, pitch) != 0;
}

}  // namespace Platform
