#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/ResourceStore.h"
#include "support/TempFolder.h"

namespace TestSupport {

// A copy of the shipped resources in a fresh folder, for a test to damage some file of it as a
// bad download or a bad edit would.
class ResourceCopy {
 public:
  ResourceCopy() {
    std::filesystem::copy(Platform::ResourceStore::DefaultRoot(), folder_.Path(),
                          std::filesystem::copy_options::recursive);
  }
  ResourceCopy(const ResourceCopy&) = delete;
  ResourceCopy& operator=(const ResourceCopy&) = delete;

  const std::filesystem::path& Path() const { return folder_.Path(); }
  // Replaces the file at the path relative to the resource folder.
  void Damage(const std::filesystem::path& relative, std::string_view text) const { folder_.Write(relative, text); }

 private:
  TempFolder folder_;
};

}  // namespace TestSupport
