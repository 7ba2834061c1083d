#pragma once

#include <cstdint>
#include <vector>

#include "platform/media/SdlHandles.h"

namespace Platform {

// A texture of `source`'s pixels with each channel multiplied by the colour's (RGBA, red in the
// high byte), rounded, in ARGB8888: drawn without colour modulation it takes the software
// renderer's fast blits. `source` is any 32-bit layout with alpha (sprites are RGBA32, rendered
// text ARGB8888). nullptr when the pixels cannot be read or the texture cannot be made.
// `scratch` holds the pixels on their way to the texture (reused between calls).
// The same pixels written to `out` (ARGB8888, `outPitch` bytes a row), so that another thread
// can make them into memory of its own; false when the source cannot be read.
bool TintPixels(SDL_Surface* source, std::uint32_t rgba, std::uint32_t* out, int outPitch);
TexturePtr MakeTintedTexture(SDL_Renderer* renderer, SDL_Surface* source, std::uint32_t rgba,
                             std::vector<std::uint32_t>& scratch);

}  // namespace Platform
