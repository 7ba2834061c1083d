#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
}

// First help page: close, or go on to Next.
class NextDialog : public Platform::ComponentOf<NextDialog> {
 public:
  static constexpr std::string_view kTypeName = "NextDialog";

  Platform::Handle<Platform::SceneObject> Next;

  void OnActivate() override;
  void OnStart() override;

  void CloseAction();
  // Hides this page, then shows Next.
  void NextAction();
};
