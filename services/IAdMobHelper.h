/*
 * Lets code ask for banners and interstitials by ad name without depending on the class that holds
 * the ad client and configuration.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdBannerView.h"
#include "platform/ads/AdInterstitial.h"
#include "platform/ads/AdRequest.h"

class IAdMobHelper {
 public:
  /* Virtual, so that deleting through this interface destroys the implementation. */
  virtual ~IAdMobHelper() = default;

  virtual void Initialize(const std::string& JSONPath) = 0;
  virtual std::shared_ptr<Platform::AdBannerView> RequestBanner(const std::string& AdName) = 0;
  virtual std::shared_ptr<Platform::AdInterstitial> RequestInterstitial(const std::string& AdName) = 0;
  virtual Platform::AdRequest BuildRequest() = 0;
};
