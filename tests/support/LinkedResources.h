#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

// A copy of a resource folder made of hard links (a plain copy where links cannot be made), for
// damaging one file without touching the original: replace a file by removing it first.
class LinkedResources {
 public:
  LinkedResources(const std::filesystem::path& from, const std::filesystem::path& to) : root_(to) {
    namespace fs = std::filesystem;
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
      const fs::path target = to / fs::relative(entry.path(), from);
      if (entry.is_directory()) {
        fs::create_directories(target);
        continue;
      }
      std::error_code ec;
      fs::create_hard_link(entry.path(), target, ec);
      if (ec) fs::copy_file(entry.path(), target);
    }
  }
  ~LinkedResources() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  LinkedResources(const LinkedResources&) = delete;
  LinkedResources& operator=(const LinkedResources&) = delete;

  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace TestSupport
