#pragma once

#include <array>
#include <string>
#include <vector>

namespace Platform {

enum class RuntimePlatform { Desktop, Android };

// How hard a vibration is felt: a tick, a tap, a knock. Each device maps them to what its motor
// can do (a length in a browser, a predefined effect on Android).
enum class Haptic { Light, Medium, Strong };
// What a screen reader is given: Live is read out at once (what a move did, a dialog that opened,
// the control the keyboard went to); Board is the board as text, read when the player asks.
enum class Speech { Live, Board };

// The application and the device. The default implementation records what it is asked (used
// headless and in tests); the window layer's device reads the real system.
class Device {
 public:
  virtual ~Device() = default;

  virtual void SetTargetFrameRate(int fps) { frameRate_ = fps; }
  int TargetFrameRate() const { return frameRate_; }
  virtual void SetVSync(int count) { vsync_ = count; }
  int VSync() const { return vsync_; }

  // The application's version text, from the build.
  virtual std::string Version() const;
  virtual RuntimePlatform Platform() const { return platform_; }
  void SetPlatform(RuntimePlatform p) { platform_ = p; }
  // The device's language as a number of the language table of LanguageCodes.
  virtual int Language() const { return language_; }
  void SetLanguage(int language) { language_ = language; }

  // Whether the person asked the system for less motion on screen.
  virtual bool PrefersReducedMotion() const { return reducedMotion_; }
  void SetPrefersReducedMotion(bool reduced) { reducedMotion_ = reduced; }
  // Whether the device has a motor the game can buzz (phones); where not, Vibrate does nothing.
  virtual bool CanVibrate() const { return canVibrate_; }
  void SetCanVibrate(bool can) { canVibrate_ = can; }
  virtual void Vibrate(Haptic strength) { vibrations_.push_back(strength); }
  const std::vector<Haptic>& Vibrations() const { return vibrations_; }

  // Ends the run after the current frame.
  virtual void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Android: send the application to the background, keeping its state.
  virtual void MoveTaskToBack() { ++movedToBack_; }
  int MovedToBackCount() const { return movedToBack_; }
  // Hands a text in the language `language` (a code such as "fr") to the screen reader; the page's
  // live region in the browser. The desktop has none: the text is only kept.
  virtual void Speak(Speech kind, const std::string& text, const std::string& language) {
    (void)language;
    spoken_[static_cast<int>(kind)] = text;
  }
  const std::string& LastSpoken(Speech kind) const { return spoken_[static_cast<int>(kind)]; }

 private:
  int frameRate_ = 60;
  int vsync_ = 0;
  RuntimePlatform platform_ = RuntimePlatform::Desktop;
  int language_ = 42;  // not identified
  bool quitRequested_ = false;
  int movedToBack_ = 0;
  bool reducedMotion_ = false;
  bool canVibrate_ = false;
  std::vector<Haptic> vibrations_;
  std::array<std::string, 2> spoken_;
};

}  // namespace Platform
