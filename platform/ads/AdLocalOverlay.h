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

  // The ad stands for another app in front of the game: from its first frame on, it reads the
  // input before any scene component runs (Escape closes it) and withholds all of it from them, so
  // neither the back key nor an arrow key or a swipe reaches the game under it.
  void OnStart() override;
  void Close();

  // Builds the overlay as a new root of the active scene.
  static AdLocalOverlay& Open(std::weak_ptr<AdLocalInterstitial> ad);

 private:
  std::weak_ptr<AdLocalInterstitial> ad_;
  void TakeInput();

  bool closed_ = false;
  int inputStep_ = -1;
};

}  // namespace Platform
