// Pictures: whatever the bytes, decoding gives a picture of the size it says, or an error.
#include <SDL.h>

#include <cstdlib>
#include <string>

#include "platform/core/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  SDL_Surface* picture = Platform::PngCodec::Decode(data, size, error);
  if (!picture) {
    if (error.empty()) std::abort();  // a failure must say why
    return 0;
  }
  if (picture->w <= 0 || picture->h <= 0 || picture->w > Platform::PngCodec::kLargest ||
      picture->h > Platform::PngCodec::kLargest || picture->format->format != SDL_PIXELFORMAT_RGBA32)
    std::abort();
  // Every pixel is read, so that a short buffer shows under the address sanitizer.
  unsigned sum = 0;
  const auto* bytes = static_cast<const unsigned char*>(picture->pixels);
  for (int i = 0; i < picture->pitch * picture->h; ++i) sum += bytes[i];
  SDL_FreeSurface(picture);
  return static_cast<int>(sum & 0);
}
