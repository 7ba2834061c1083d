/*
 * Loads a picture into an image and, while the load fails, tries again from OnFrame each time the
 * store's arrival count has changed.
 */
#include "dialogs/LatePicture.h"

#include "platform/core/Errors.h"
#include "platform/core/Image.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Sprite.h"

void LatePicture::Show(Platform::SceneObject& go, const std::string& path) {
  if (!go.GetComponent<Platform::Image>()) throw Platform::NotFoundError(go.Name() + " has no image");
  LatePicture* late = go.GetComponent<LatePicture>();
  if (!late) late = &go.AddComponent<LatePicture>();
  late->path_ = path;
  late->Look();
}

void LatePicture::OnFrame() {
  if (!path_.empty() && lookedFor_ != Platform::ResourceStore::Arrivals()) Look();
}

void LatePicture::Look() {
  lookedFor_ = Platform::ResourceStore::Arrivals();
  auto& image = *Object().GetComponent<Platform::Image>();
  image.sprite = Platform::Sprite::Load(path_);
  if (!image.sprite) {
    // Records only a hiding done here and keeps it through repeated misses: an image that was
    // already disabled stays disabled when its picture arrives.
    hid_ = hid_ || image.enabled;
    image.enabled = false;
    return;
  }
  if (hid_) image.enabled = true;
  hid_ = false;
  path_.clear();
}
