// Resource paths: whatever the path, the store finds nothing outside its root, links included.
#include <unistd.h>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const Fuzz::Setting setting;
  // Canonical, because the found path is made canonical too; a link in the temporary folder's own
  // path would otherwise look like an escape.
  static const fs::path root = fs::canonical(setting.Store().Root());
  static const bool made = [] {
    setting.Put("Levels/f40/data.json", "{}");
    setting.Put("Sprites/Dot.png", "png");
    Fuzz::Write(Fuzz::Folder() / "outside" / "secret.json", "secret");
    std::error_code ec;
    fs::create_directory_symlink(Fuzz::Folder() / "outside", root / "Linked", ec);
    fs::create_symlink(Fuzz::Folder() / "outside" / "secret.json", root / "Levels" / "secret.json", ec);
    // A relative link starts from its own folder: from "resources/Sprites", "../.." is the folder
    // above the root.
    fs::create_symlink("../../outside/secret.json", root / "Sprites" / "up.json", ec);
    return true;
  }();
  (void)made;
  const std::string path(Fuzz::Bytes(data, size));
  Fuzz::Documented([&] {
    if (auto found = setting.Store().Find(path, {".json", ".png"})) {
      const fs::path real = fs::canonical(*found);
      // Compares whole path components, not characters: with root /t/resources, the file
      // /t/resources2/a stops at the last root component and counts as outside.
      const auto [end, _] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
      if (end != root.end()) std::abort();  // outside the root
    }
  });
  Fuzz::Documented([&] {
    if (auto text = setting.Store().LoadText(path); text && *text == "secret") std::abort();
  });
  return 0;
}
