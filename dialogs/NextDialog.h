#pragma once

#include <string_view>

#include "dialogs/HelpPage.h"
#include "platform/core/Component.h"

// First help page: close, or go on to Next.
class NextDialog : public Platform::ComponentOf<NextDialog, HelpPage> {
 public:
  static constexpr std::string_view kTypeName = "NextDialog";

  NextDialog() : ComponentOf(Place::First) {}
};
