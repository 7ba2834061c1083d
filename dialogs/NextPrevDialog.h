#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace Platform {
class SceneObject;
}

// A middle help page: close, back to Prev or on to Next.
class NextPrevDialog : public Platform::ComponentOf<NextPrevDialog> {
 public:
  static constexpr std::string_view kTypeName = "NextPrevDialog";

  Platform::SceneObject* Next = nullptr;
  Platform::SceneObject* Prev = nullptr;

  void OnActivate() override;
  void OnStart() override;

  void CloseAction();
  void NextAction();
  void PrevAction();
};
