#pragma once

// What every fuzz target shares: a resource folder of its own, a silent log, and the rule that the
// project's own errors are the sound answer to bad input while anything else (another exception,
// a crash, a sanitizer report, a hang) is a finding.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/ResourceStore.h"

namespace Fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A fresh folder for this process, removed at exit.
inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesselle-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

inline void Write(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The resource store over Folder()/"resources" and a preference store beside it, made current
// once, with the log silenced (a failing input logs on every run).
class Setting {
 public:
  Setting() : store_(Folder() / "resources"), prefs_(Folder() / "prefs") {
    std::filesystem::create_directories(store_.Root());
    Platform::ResourceStore::SetCurrent(&store_);
    Platform::PreferenceStore::SetCurrent(&prefs_);
    Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
  }
  // Puts a resource file (relative path with its extension).
  void Put(const std::string& relative, std::string_view text) const { Write(store_.Root() / relative, text); }
  const Platform::ResourceStore& Store() const { return store_; }

 private:
  Platform::ResourceStore store_;
  Platform::PreferenceStore prefs_;
};

// Runs `step`; the project's own errors are what bad content must give and end the run quietly.
template <class Step>
void Documented(Step&& step) {
  try {
    step();
  } catch (const Platform::ResourceError&) {
  } catch (const Platform::FormatError&) {
  } catch (const Platform::ArgumentError&) {
  } catch (const Platform::NotFoundError&) {
  }
}

}  // namespace Fuzz
