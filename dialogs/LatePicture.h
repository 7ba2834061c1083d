#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace Platform {
class SceneObject;
}

// A picture that may arrive after its screen opened: the browser fetches most chapters' pictures
// after the first frame. Until it is there the image is hidden (an image without a picture would
// be a plain rectangle), and it is looked for again whenever the resource store takes new files.
class LatePicture : public Platform::ComponentOf<LatePicture> {
 public:
  static constexpr std::string_view kTypeName = "LatePicture";

  // Sets the image of `go` to the picture at `path`, now or once it arrives.
  static void Show(Platform::SceneObject& go, const std::string& path);

  void OnFrame() override;

 private:
  void Look();

  // The picture still awaited; empty once it is shown.
  std::string path_;
  // ResourceStore::Arrivals() when it was last looked for.
  unsigned lookedFor_ = 0;
  // The image was hidden here while its picture was missing.
  bool hid_ = false;
};
