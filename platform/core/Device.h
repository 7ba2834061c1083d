#pragma once

#include <string>

namespace Platform {

enum class RuntimePlatform { Desktop, Android };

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

  // Ends the run after the current frame.
  virtual void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Android: send the application to the background, keeping its state.
  virtual void MoveTaskToBack() { ++movedToBack_; }
  int MovedToBackCount() const { return movedToBack_; }

 private:
  int frameRate_ = 60;
  int vsync_ = 0;
  RuntimePlatform platform_ = RuntimePlatform::Desktop;
  int language_ = 42;  // not identified
  bool quitRequested_ = false;
  int movedToBack_ = 0;
};

}  // namespace Platform
