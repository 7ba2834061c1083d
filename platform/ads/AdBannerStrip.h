#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace Platform {

class AdLocalBanner;

// Shows its banner's strip once the banner has loaded. Keeps the banner alive with the scene.
class AdBannerStrip : public ComponentOf<AdBannerStrip> {
 public:
  static constexpr std::string_view kTypeName = "AdBannerStrip";

  explicit AdBannerStrip(std::shared_ptr<AdLocalBanner> banner = nullptr) : banner_(std::move(banner)) {}

  void OnFrame() override;
  bool Visible() const;

 private:
  std::shared_ptr<AdLocalBanner> banner_;
};

}  // namespace Platform
