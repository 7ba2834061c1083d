/*
 * Each frame, sets the direct children of its object active exactly when it has a banner that has
 * loaded.
 */
#include "platform/ads/AdBannerStrip.h"

#include "platform/ads/AdLocalBanner.h"
#include "platform/core/SceneObject.h"

namespace Platform {

bool AdBannerStrip::Visible() const { return banner_ && banner_->IsLoaded(); }

void AdBannerStrip::OnFrame() {
  const bool visible = Visible();
  for (std::size_t i = 0; i < Object().ChildCount(); ++i) Object().Child(i).SetActive(visible);
}

}  // namespace Platform
