/*
 * Multiplies a 32-bit surface's pixels by a colour and uploads the result as a texture. TintPixels
 * turns each new pixel value into four table lookups joined with OR, and uses no renderer.
 * MakeTintedTexture has it fill the scratch buffer, then copies that into a static texture.
 */
#include "platform/media/TintedTexture.h"

#include <SDL.h>

namespace Platform {

bool TintPixels(SDL_Surface* source, std::uint32_t rgba, std::uint32_t* out, int outPitch) {
  const SDL_PixelFormat* f = source->format;
  if (f->BytesPerPixel != 4 || f->Amask == 0) return false;
  // One table per channel (r g b a), from the source's position to ARGB8888's, scaled and rounded.
  const Uint32 channel[4] = {rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF};
  const Uint8 from[4] = {f->Rshift, f->Gshift, f->Bshift, f->Ashift};
  static constexpr int kTo[4] = {16, 8, 0, 24};
  Uint32 table[4][256];
  // Adding 127 before dividing by 255 rounds to the nearest value: v 3 with channel 128 gives (384
  // + 127) / 255 = 2, where plain division gives 1. A channel of 255 leaves v unchanged.
  for (int c = 0; c < 4; ++c)
    for (Uint32 v = 0; v < 256; ++v) table[c][v] = ((v * channel[c] + 127) / 255) << kTo[c];
  auto tint = [&](Uint32 p) {
    return table[0][(p >> from[0]) & 0xFF] | table[1][(p >> from[1]) & 0xFF] | table[2][(p >> from[2]) & 0xFF] |
           table[3][(p >> from[3]) & 0xFF];
  };
  if (SDL_LockSurface(source) != 0) return false;
  // Seeded with pixel value 0 and its own tint, so the pair already matches when the first pixel
  // is compared.
  Uint32 last = 0, lastTinted = tint(0);
  for (int y = 0; y < source->h; ++y) {
    // Pitches count bytes and may include padding, so rows are stepped through byte pointers.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + y * source->pitch);
    auto* tinted = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(out) + y * outPitch);
    for (int x = 0; x < source->w; ++x) {
      if (row[x] != last) {  // pictures and text are mostly runs of one pixel
        last = row[x];
        lastTinted = tint(last);
      }
      tinted[x] = lastTinted;
    }
  }
  SDL_UnlockSurface(source);
  return true;
}

TexturePtr MakeTintedTexture(SDL_Renderer* renderer, SDL_Surface* source, std::uint32_t rgba,
                             std::vector<std::uint32_t>& scratch) {
  const int w = source->w, h = source->h;
  scratch.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  if (!TintPixels(source, rgba, scratch.data(), w * 4)) return nullptr;
  TexturePtr texture(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!texture || SDL_UpdateTexture(texture.get(), nullptr, scratch.data(), w * 4) != 0) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace Platform
