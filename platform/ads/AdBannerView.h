#pragma once

#include <string>

#include "platform/ads/AdRequest.h"

namespace Platform {

enum class AdSize { Banner };
enum class AdPosition { Bottom, Top };

// A banner placed by the ad client; it shows itself once a load completes.
class AdBannerView {
 public:
  virtual ~AdBannerView() = default;
  virtual const std::string& AdUnitId() const = 0;
  virtual AdSize Size() const = 0;
  virtual AdPosition Position() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
};

}  // namespace Platform
