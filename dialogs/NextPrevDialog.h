#pragma once

#include <string_view>

#include "dialogs/HelpPage.h"
#include "platform/core/Component.h"

// A middle help page: close, back to Prev or on to Next.
class NextPrevDialog : public Platform::ComponentOf<NextPrevDialog, HelpPage> {
 public:
  static constexpr std::string_view kTypeName = "NextPrevDialog";

  NextPrevDialog() : ComponentOf(Place::Middle) {}
};
