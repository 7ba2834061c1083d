#include "platform/core/PngDirect.h"

#include <SDL.h>
#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/PngCodec.h"
#include "platform/core/PngFormat.h"

namespace Platform {

namespace {
bool Is(const std::uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Bytes a pixel of an 8-bit colour type has in the file; 0 for a type taken elsewhere.
int Channels(std::uint8_t colourType) {
  switch (colourType) {
    case 0:
      return 1;  // grey
    case 2:
      return 3;  // RGB
    case 3:
      return 1;  // palette index
    case 4:
      return 2;  // grey, alpha
    case 6:
      return 4;  // RGBA
    default:
      return 0;
  }
}

std::uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
  return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes one row's filter from `raw` into `row`, `prior` being the row above once unfiltered
// (nullptr for the first). `row` may start before `raw` in the same buffer: every byte of `raw`
// is read before anything is written over it.
bool Unfilter(std::uint8_t filter, const std::uint8_t* raw, const std::uint8_t* prior, std::uint8_t* row, std::size_t n,
              std::size_t bpp) {
  auto up = [&](std::size_t i) -> int { return prior ? prior[i] : 0; };
  auto left = [&](std::size_t i) -> int { return i >= bpp ? row[i - bpp] : 0; };
  auto upLeft = [&](std::size_t i) -> int { return prior && i >= bpp ? prior[i - bpp] : 0; };
  switch (filter) {
    case 0:
      std::memmove(row, raw, n);
      return true;
    case 1:
      for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(raw[i] + left(i));
      return true;
    case 2:
      for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(raw[i] + up(i));
      return true;
    case 3:
      for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(raw[i] + (left(i) + up(i)) / 2);
      return true;
    case 4:
      for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(raw[i] + Paeth(left(i), up(i), upLeft(i)));
      return true;
    default:
      return false;
  }
}

struct Image {
  std::uint32_t width = 0, height = 0;
  std::uint8_t colourType = 0;
  int channels = 0;
  std::array<std::uint8_t, 256 * 4> palette{};  // RGBA
  std::size_t paletteSize = 0;
  bool transparency = false;
  std::vector<std::uint8_t> joined;  // the compressed data, when it comes in several chunks
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
};

// Reads the chunks; false for anything the general decoder should judge.
bool ReadChunks(const std::uint8_t* bytes, std::size_t size, Image& image) {
  if (size < 8 || std::memcmp(bytes, kPngSignature, 8) != 0) return false;
  bool header = false;
  std::vector<std::pair<const std::uint8_t*, std::size_t>> parts;
  const auto read = [&](const PngChunk& chunk) {
    const std::uint8_t* type = chunk.type;
    const std::uint8_t* body = chunk.data;
    const std::uint32_t length = chunk.length;
    if (!header) {
      if (!Is(type, "IHDR") || length != 13) return false;
      image.width = PngNumber(body);
      image.height = PngNumber(body + 4);
      image.colourType = body[9];
      image.channels = Channels(image.colourType);
      const auto largest = static_cast<std::uint32_t>(PngCodec::kLargest);
      // 8 bits, deflate, the standard filters, not interlaced.
      if (body[8] != 8 || image.channels == 0 || body[10] != 0 || body[11] != 0 || body[12] != 0 || image.width == 0 ||
          image.height == 0 || image.width > largest || image.height > largest)
        return false;
      header = true;
    } else if (Is(type, "PLTE")) {
      if (image.colourType != 3 || image.paletteSize || length % 3 || length == 0 || length > 256 * 3 || !parts.empty())
        return false;
      image.paletteSize = length / 3;
      for (std::size_t i = 0; i < image.paletteSize; ++i) {
        std::memcpy(&image.palette[i * 4], body + i * 3, 3);
        image.palette[i * 4 + 3] = 0xFF;
      }
    } else if (Is(type, "tRNS")) {
      // Only a palette's alpha; a colour key is the general decoder's.
      if (image.colourType != 3 || !image.paletteSize || length > image.paletteSize || image.transparency ||
          !parts.empty())
        return false;
      for (std::size_t i = 0; i < length; ++i) image.palette[i * 4 + 3] = body[i];
      image.transparency = true;
    } else if (Is(type, "IDAT")) {
      parts.emplace_back(body, length);
    } else if (!Is(type, "IEND") && !(type[0] & 0x20)) {
      return false;  // a critical chunk this path does not know
    }
    return true;
  };
  if (WalkPngChunks(bytes, size, read) != PngChunks::Ended) return false;
  if (parts.empty() || (image.colourType == 3 && !image.paletteSize)) return false;
  if (parts.size() == 1) {
    image.data = parts[0].first;
    image.dataSize = parts[0].second;
  } else {
    for (const auto& [part, length] : parts) image.joined.insert(image.joined.end(), part, part + length);
    image.data = image.joined.data();
    image.dataSize = image.joined.size();
  }
  return true;
}

// Widens one unfiltered row to RGBA32; false when a palette index has no colour.
bool Widen(const Image& image, const std::uint8_t* row, std::uint8_t* out) {
  const std::size_t w = image.width;
  switch (image.colourType) {
    case 0:
      for (std::size_t x = 0; x < w; ++x) {
        out[x * 4] = out[x * 4 + 1] = out[x * 4 + 2] = row[x];
        out[x * 4 + 3] = 0xFF;
      }
      return true;
    case 2:
      for (std::size_t x = 0; x < w; ++x) {
        std::memcpy(out + x * 4, row + x * 3, 3);
        out[x * 4 + 3] = 0xFF;
      }
      return true;
    case 3:
      for (std::size_t x = 0; x < w; ++x) {
        if (row[x] >= image.paletteSize) return false;
        std::memcpy(out + x * 4, &image.palette[std::size_t{row[x]} * 4], 4);
      }
      return true;
    case 4:
      for (std::size_t x = 0; x < w; ++x) {
        out[x * 4] = out[x * 4 + 1] = out[x * 4 + 2] = row[x * 2];
        out[x * 4 + 3] = row[x * 2 + 1];
      }
      return true;
    default:
      return false;
  }
}

struct Free {
  void operator()(void* p) const { SDL_free(p); }
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};
}  // namespace

SDL_Surface* PngDirect::Decode(const std::uint8_t* bytes, std::size_t size) {
  Image image;
  if (!ReadChunks(bytes, size, image)) return nullptr;
  const std::size_t w = image.width, h = image.height, bpp = static_cast<std::size_t>(image.channels);
  const std::size_t rowBytes = w * bpp;
  const std::size_t rawSize = h * (rowBytes + 1);  // each row starts with its filter byte
  const std::size_t pitch = w * 4;
  // The filtered rows are inflated into the end of the picture's own memory, and the finished rows
  // written from its start never catch up with the filtered ones still to be read.
  const std::size_t total = std::max(pitch * h, rawSize);
  std::unique_ptr<std::uint8_t, Free> pixels(static_cast<std::uint8_t*>(SDL_malloc(total)));
  std::unique_ptr<libdeflate_decompressor, Free> inflater(libdeflate_alloc_decompressor());
  if (!pixels || !inflater) return nullptr;
  std::uint8_t* raw = pixels.get() + (total - rawSize);
  std::size_t inflated = 0;
  if (libdeflate_zlib_decompress(inflater.get(), image.data, image.dataSize, raw, rawSize, &inflated) !=
          LIBDEFLATE_SUCCESS ||
      inflated != rawSize)
    return nullptr;

  // RGBA rows are unfiltered where they end up; other kinds through two rows on the side.
  std::vector<std::uint8_t> scratch(bpp == 4 ? 0 : 2 * rowBytes);
  const std::uint8_t* prior = nullptr;
  for (std::size_t y = 0; y < h; ++y) {
    const std::uint8_t* filtered = raw + y * (rowBytes + 1);
    std::uint8_t* out = pixels.get() + y * pitch;
    std::uint8_t* row = bpp == 4 ? out : scratch.data() + (y % 2) * rowBytes;
    if (!Unfilter(filtered[0], filtered + 1, prior, row, rowBytes, bpp)) return nullptr;
    if (bpp != 4 && !Widen(image, row, out)) return nullptr;
    prior = row;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), static_cast<int>(w), static_cast<int>(h), 32,
                                                            static_cast<int>(pitch), SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  pixels.release();
  surface->flags &= ~SDL_PREALLOC;  // the surface frees the pixels with SDL_free
  return surface;
}

}  // namespace Platform
