#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Surface;

namespace Platform {

// The quick way through the PNG files the game ships: 8 bits a channel, not interlaced, grey,
// grey and alpha, RGB, RGBA or a palette (with or without alpha). The whole image is inflated at
// once by libdeflate into the memory of the finished picture and its rows are unfiltered and
// widened to RGBA32 there, so decoding touches one picture's worth of memory and no more. On a
// phone, first touching fresh memory costs as much as decoding it.
class PngDirect {
 public:
  // RGBA32 pixels (bytes R, G, B, A; the caller frees the surface), or nullptr when the file is
  // not one of those kinds or anything in it is unusual or damaged: the general decoder then
  // decides, and its verdict stands. Safe to call from any thread.
  static SDL_Surface* Decode(const std::uint8_t* bytes, std::size_t size);
};

}  // namespace Platform
