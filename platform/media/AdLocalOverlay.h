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
  AdLocalOverlay(const AdLocalOverlay& other) : ComponentOf(other), ad_(other.ad_) {}
  ~AdLocalOverlay() override;

  // Escape is read before any scene component runs and taken away from them, so the screen's
  // back-key handling does not also fire on the press that closes the ad.
  void OnStart() override;
  void Close();

  // Builds the overlay as a new root of the active scene.
  static AdLocalOverlay& Open(std::weak_ptr<AdLocalInterstitial> ad);

 private:
  std::weak_ptr<AdLocalInterstitial> ad_;
  void CloseOnEscape();

  bool closed_ = false;
  int escapeStep_ = -1;
};

}  // namespace Platform
