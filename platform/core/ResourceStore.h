#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// The packaged resources: files under one root folder, looked up by a "/"-separated path with the
// letter case of every segment ignored (an exact match wins over a case-insensitive one).
//
// Every path is confined to the root. "..", ".", absolute paths, backslashes, empty segments and NUL
// are refused with a ResourceError naming the path, and so is any file or folder whose real location
// (symbolic links followed) lies outside the root. Nothing outside the root is ever opened.
//
// Each folder is listed once per store, and every lookup after is answered from that listing: a
// file added later is seen only once FilesArrived() says so (the browser fetches most chapter
// pictures after the first frame).
class ResourceStore {
 public:
  explicit ResourceStore(std::filesystem::path root);

  const std::filesystem::path& Root() const;

  // The store the game reads from. Current() throws ResourceError when none has been set.
  static ResourceStore& Current();
  // Returns the store it replaces.
  static ResourceStore* SetCurrent(ResourceStore* store);

  // The build's resource folder, or the TESSELLE_RESOURCES environment variable when it is set.
  static std::filesystem::path DefaultRoot();

  // The text of "path.json" or "path.txt" (or of "path" itself when it names a file with its
  // extension). None when there is no such file; ResourceError when it exists but cannot be read.
  std::optional<std::string> LoadText(std::string_view path) const;

  // The first regular file matching path + one of the extensions, in the order given, then path
  // itself. The result is case-resolved and lies inside the root. None when nothing matches.
  std::optional<std::filesystem::path> Find(std::string_view path,
                                            std::initializer_list<std::string_view> extensions) const;

  // Files have been added under the root: folders are listed again, and Arrivals() counts one more,
  // so that a screen showing a missing picture can look for it again.
  void FilesArrived();
  static unsigned Arrivals();

 private:
  // The root's real location, resolved once it exists.
  const std::filesystem::path* CanonicalRoot() const;

  std::filesystem::path root_;
  mutable std::optional<std::filesystem::path> canonicalRoot_;
  // The names in each folder listed so far, each with its type as listed (links not followed).
  mutable std::map<std::filesystem::path, std::vector<std::pair<std::string, std::filesystem::file_type>>> listings_;
};

}  // namespace Platform
