#pragma once

#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/NotCopied.h"

namespace Platform {

class AdLocalInterstitial;

// The full-screen house ad on screen. Close() (its close button, or Escape) removes it and tells
// the interstitial, once.
class AdLocalOverlay : public ComponentOf<AdLocalOverlay> {
 public:
  static constexpr std::string_view kTypeName = "AdLocalOverlay";

  explicit AdLocalOverlay(std::weak_ptr<AdLocalInterstitial> ad = {}) : ad_(std::move(ad)) {}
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

  NotCopied<bool> closed_;
  // The pre-frame step this overlay added; a copy has added none.
  NotCopied<std::optional<int>> inputStep_;
};

}  // namespace Platform
