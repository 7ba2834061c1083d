/*
 * Turns a "/"-separated resource path into a real file under one root folder and reads its text.
 * LoadText relies on Find, which checks the whole path before touching the disk, resolves the
 * root, then walks down one folder per segment through MatchEntry, which compares names with a
 * cached directory listing. The resolved root and the listings are filled in by const lookups
 * without a lock, so a store relies on its callers not to use it from two threads at once. The
 * current store and the arrivals counter are shared by the whole process.
 */
#include "platform/core/ResourceStore.h"

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {
// Returns a reference to the pointer itself, so that SetCurrent can exchange it in place. The
// store is not owned here: whoever sets it keeps it alive while it is current.
ResourceStore*& CurrentStore() {
  static ResourceStore* store = nullptr;
  return store;
}

// The text ends up in an exception's what(), a C string that a raw NUL would cut short.
std::string Printable(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  return out;
}

[[noreturn]] void Refuse(std::string_view path, std::string_view why) {
  throw ResourceError("resource path \"" + Printable(path) + "\" refused: " + std::string(why));
}

std::vector<std::string> SplitChecked(std::string_view path) {
  if (path.empty()) Refuse(path, "empty path");
  if (path.find('\0') != std::string_view::npos) Refuse(path, "contains NUL");
  if (path.find('\\') != std::string_view::npos) Refuse(path, "contains a backslash");
  if (path.front() == '/') Refuse(path, "absolute path");
  std::vector<std::string> segments;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view segment = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    // Also catches a trailing slash: for "Levels/" the second pass starts at 7, the length of the
    // path, and gets an empty segment.
    if (segment.empty()) Refuse(path, "empty segment");
    if (segment == "..") Refuse(path, "leaves the resource folder");
    if (segment == ".") Refuse(path, "contains \".\"");
    segments.emplace_back(segment);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return segments;
}

// Folds only ASCII letters, independent of the locale; other bytes, such as those of accented
// letters in UTF-8, must be identical.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Compares whole path components, not characters: with root "/data/res", "/data/res/a" is inside
// but "/data/resources" is not. The root itself counts as inside.
bool IsInside(const fs::path& canonicalRoot, const fs::path& candidate) {
  auto [rootEnd, candidateIt] =
      std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), candidate.begin(), candidate.end());
  return rootEnd == canonicalRoot.end();
}

// The type a directory read gives an entry, a link not followed: stat only where the file system
// does not say (std::filesystem's own listing stats every entry again).
fs::file_type ListedType(const dirent& entry, const fs::path& folder) {
  switch (entry.d_type) {
    case DT_LNK:
      return fs::file_type::symlink;
    case DT_DIR:
      return fs::file_type::directory;
    case DT_REG:
      return fs::file_type::regular;
    // A failing stat does not throw; the type it yields then matches neither a directory nor a
    // regular file.
    case DT_UNKNOWN: {
      std::error_code ec;
      return fs::symlink_status(folder / entry.d_name, ec).type();
    }
    default:
      return fs::file_type::unknown;  // never what is looked for
  }
}

// Each folder's names with their types as listed (a link is not followed), by folder.
using Listings = std::map<fs::path, std::vector<std::pair<std::string, fs::file_type>>>;

// The returned reference stays good while other folders are added, since map insertion moves no
// elements; clearing the listings ends it. A folder that cannot be opened is remembered as empty.
const std::vector<std::pair<std::string, fs::file_type>>& Listed(const fs::path& folder, Listings& listings) {
  auto [it, added] = listings.try_emplace(folder);
  if (!added) return it->second;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), &closedir);
  if (!dir) return it->second;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") it->second.emplace_back(std::string(name), ListedType(*entry, folder));
  }
  return it->second;
}

// The entry of `folder` named `name` and of the type wanted (links are followed for it): exactly if
// there is one, otherwise the first case-insensitive match in name order (so the choice does not
// depend on the directory's listing order). Refused when a link takes it outside the root.
std::optional<fs::path> MatchEntry(const fs::path& canonicalRoot, const fs::path& folder, std::string_view name,
                                   fs::file_type wanted, std::string_view path, Listings& listings) {
  const std::pair<std::string, fs::file_type>* best = nullptr;
  for (const auto& entry : Listed(folder, listings)) {
    if (!EqualsIgnoreCase(entry.first, name)) continue;
    if (entry.first == name) {
      best = &entry;
      break;
    }
    // With "Data" and "DATA" listed and "data" wanted, "DATA" wins, as uppercase sorts first.
    if (!best || entry.first < best->first) best = &entry;
  }
  if (!best) return std::nullopt;
  fs::path found = folder / best->first;
  if (best->second != fs::file_type::symlink) {
    if (best->second != wanted) return std::nullopt;
    return found;
  }
  std::error_code ec;
  fs::path real = fs::weakly_canonical(found, ec);
  if (ec || !IsInside(canonicalRoot, real)) Refuse(path, "resolves outside the resource folder");
  if (fs::status(real, ec).type() != wanted) return std::nullopt;
  // The link's target is returned, not the link, so the next segment is looked up in the real
  // folder.
  return real;
}
}  // namespace

ResourceStore::ResourceStore(fs::path root) : root_(std::move(root)) {}

const fs::path& ResourceStore::Root() const { return root_; }

namespace {
unsigned arrivals = 0;
}

// The resolved root is kept; only the listings are dropped, and each folder is read again when a
// lookup next needs it.
void ResourceStore::FilesArrived() {
  listings_.clear();
  ++arrivals;
}

unsigned ResourceStore::Arrivals() { return arrivals; }

ResourceStore& ResourceStore::Current() {
  if (CurrentStore() == nullptr) throw ResourceError("no resource store is set");
  return *CurrentStore();
}

ResourceStore* ResourceStore::SetCurrent(ResourceStore* store) { return std::exchange(CurrentStore(), store); }

fs::path ResourceStore::DefaultRoot() {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("TESSELLE_RESOURCES"); env != nullptr && *env != '\0') {
    return fs::path(env);
  }
  return fs::path(TESSELLE_DEFAULT_RESOURCES);
}

const fs::path* ResourceStore::CanonicalRoot() const {
  if (!canonicalRoot_) {
    std::error_code ec;
    fs::path real = fs::weakly_canonical(root_, ec);
    // A root written with a trailing slash would end in an empty component, which no candidate in
    // IsInside could match, so it is removed.
    if (!ec && !real.has_filename()) real = real.parent_path();
    if (ec || !fs::is_directory(real, ec)) return nullptr;  // perhaps made later: look again next time
    canonicalRoot_ = std::move(real);
  }
  return &*canonicalRoot_;
}

std::optional<fs::path> ResourceStore::Find(std::string_view path,
                                            std::initializer_list<std::string_view> extensions) const {
  std::vector<std::string> segments = SplitChecked(path);
  const fs::path* canonicalRoot = CanonicalRoot();
  if (!canonicalRoot) return std::nullopt;

  fs::path folder = *canonicalRoot;
  for (size_t i = 0; i + 1 < segments.size(); ++i) {
    std::optional<fs::path> entry =
        MatchEntry(*canonicalRoot, folder, segments[i], fs::file_type::directory, path, listings_);
    if (!entry) return std::nullopt;
    folder = std::move(*entry);
  }

  std::vector<std::string> names;
  // Extension order outranks exact case: for "data" with .json then .txt, "DATA.json" is found
  // before "data.txt".
  for (std::string_view extension : extensions) names.push_back(segments.back() + std::string(extension));
  names.push_back(segments.back());
  for (const std::string& name : names)
    if (auto file = MatchEntry(*canonicalRoot, folder, name, fs::file_type::regular, path, listings_)) return file;
  return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) const {
  std::optional<fs::path> file = Find(path, {".json", ".txt"});
  if (!file) return std::nullopt;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file->c_str(), "rb"), &std::fclose);
  if (!in) throw ResourceError("resource \"" + std::string(path) + "\" cannot be opened: " + file->string());
  // Read in one piece, as large as the file says it is, then whatever follows if it has grown.
  std::error_code ec;
  const std::uintmax_t expected = fs::file_size(*file, ec);
  std::string text(ec ? 0 : static_cast<std::size_t>(expected), '\0');
  std::size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), in.get());
  // A full first read may have stopped short of the end, so reading goes on: a file sized at 10
  // bytes that now holds 14 gets its last 4 here. An unknown or zero size also comes this way,
  // with 0 equal to 0.
  if (got == text.size()) {
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in.get())) > 0;) text.append(chunk, n);
    got = text.size();
  }
  if (std::ferror(in.get()))
    throw ResourceError("resource \"" + std::string(path) + "\" cannot be read: " + file->string());
  // If the file shrank after it was measured, this cuts off the unread tail of NULs.
  text.resize(got);
  return text;
}

}  // namespace Platform
