#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Platform {
class SceneObject;
}

// A middle help page: close, back to Prev or on to Next.
class NextPrevDialog : public Platform::ComponentOf<NextPrevDialog> {
 public:
  static constexpr std::string_view kTypeName = "NextPrevDialog";

  Platform::Handle<Platform::SceneObject> Next;
  Platform::Handle<Platform::SceneObject> Prev;

  void OnActivate() override;
  void OnStart() override;

  void CloseAction();
  void NextAction();
  void PrevAction();
};
