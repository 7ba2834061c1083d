#pragma once

#include <SDL_ttf.h>

// The SDL_ttf functions the game calls, without their "TTF_" prefix: the one list the table and
// its two fillings are made from.
// clang-format off
#define TESSELLE_TTF_FUNCTIONS(X) \
  X(Init) X(Quit) X(OpenFontRW) X(CloseFont) X(SetFontSize) X(SetFontStyle) X(SetFontWrappedAlign) \
  X(RenderUTF8_Blended) X(RenderUTF8_Blended_Wrapped)
// clang-format on

namespace Platform {

// The font renderer as one table: filled from the library loaded at run time on the desktop, and
// with the linked functions themselves in the browser (TtfLibrary).
struct TtfApi {
#define TESSELLE_TTF_FIELD(name) decltype(&::TTF_##name) name = nullptr;
  TESSELLE_TTF_FUNCTIONS(TESSELLE_TTF_FIELD)
#undef TESSELLE_TTF_FIELD
};

}  // namespace Platform
