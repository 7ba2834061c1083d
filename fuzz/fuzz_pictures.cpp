// Pictures: whatever the bytes, decoding gives a picture of the size it says, or an error; and
// whatever the quick decoder takes, the general one decodes to the same pixels.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/PngCodec.h"
#include "platform/core/PngDirect.h"

namespace {
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                    static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  return true;
}
}  // namespace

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

  if (SDL_Surface* quick = Platform::PngDirect::Decode(data, size)) {
    SDL_Surface* general = Platform::PngCodec::DecodeGeneral(data, size, error);
    if (!general || !SamePixels(quick, general)) std::abort();
    SDL_FreeSurface(general);
    SDL_FreeSurface(quick);
  }
  return static_cast<int>(sum & 0);
}
