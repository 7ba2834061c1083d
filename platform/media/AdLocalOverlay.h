#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace Platform {

class AdLocalInterstitial;

// The full-screen house ad on screen. Close() (its close button, or Escape) removes it and tells
// the interstitial, once.
class AdLocalOverlay : public ComponentOf<AdLocalOverlay> {
 public:
  static constexpr std::string_view kTypeName = "AdLocalOverlay";

  explicit AdLocalOverlay(std::weak_ptr<AdLocalInterstitial> ad = {}) : ad_(std::move(ad)) {}

  void OnFrame() override;
  void Close();

  // Builds the overlay as a new root of the active scene.
  static AdLocalOverlay& Open(std::weak_ptr<AdLocalInterstitial> ad);

 private:
  std::weak_ptr<AdLocalInterstitial> ad_;
  bool closed_ = false;
};

}  // namespace Platform
