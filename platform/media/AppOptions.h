#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class Device;
class PreferenceStore;
class Window;

// The command line of the game.
struct AppOptions {
  std::string scene = "Menu";
  std::optional<std::filesystem::path> resources;
  std::optional<std::filesystem::path> prefs;
  bool headless = false;
  std::optional<long long> frames;  // stop after this many frames
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::uint32_t> seed;
  std::optional<std::filesystem::path> input;  // an InputScript
  bool help = false;
  // Not on the command line: the JSON resources the first screen (named) reads, parsed while the
  // window opens; asked once the preferences are read, and free to start decoding its pictures.
  std::function<std::vector<std::string>(const std::string& scene)> readAhead;
  // Not on the command line: makes the run's device once the window is open; unset, the desktop's.
  // A host with a device of its own (the browser's) sets it, so App needs no host's headers.
  std::function<std::unique_ptr<Device>(Window* window)> makeDevice;
  // Not on the command line: makes the preference store for a folder; unset, the files' own. The
  // browser's keeps its copy in IndexedDB.
  std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& folder)> makePreferences;

  // Throws ArgumentError naming the option for unknown options, missing values and values that
  // are not numbers. A screenshot without --frames is taken after the first frame.
  static AppOptions Parse(int argc, const char* const* argv);
  static std::string HelpText();
};

}  // namespace Platform
