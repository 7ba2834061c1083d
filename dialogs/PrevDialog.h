#pragma once

#include <string_view>

#include "dialogs/HelpPage.h"
#include "platform/core/Component.h"

// Last help page: close, back to Prev, or OK (closes it and stops the help from opening at start-up).
class PrevDialog : public Platform::ComponentOf<PrevDialog, HelpPage> {
 public:
  static constexpr std::string_view kTypeName = "PrevDialog";

  PrevDialog() : ComponentOf(Place::Last) {}
};
