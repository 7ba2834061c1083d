#include "platform/core/ResourceStore.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/Errors.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {
ResourceStore*& CurrentStore() {
  static ResourceStore* store = nullptr;
  return store;
}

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
    if (segment.empty()) Refuse(path, "empty segment");
    if (segment == "..") Refuse(path, "leaves the resource folder");
    if (segment == ".") Refuse(path, "contains \".\"");
    segments.emplace_back(segment);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return segments;
}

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

bool IsInside(const fs::path& canonicalRoot, const fs::path& candidate) {
  auto [rootEnd, candidateIt] =
      std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), candidate.begin(), candidate.end());
  return rootEnd == canonicalRoot.end();
}

// The entry of `folder` named `name`: exactly if it exists, otherwise the first case-insensitive
// match in name order (so the choice does not depend on the directory's listing order).
std::optional<fs::path> MatchEntry(const fs::path& folder, std::string_view name) {
  std::error_code ec;
  fs::path exact = folder / fs::path(std::string(name));
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualsIgnoreCase(entry, name) && (!best || entry < *best)) best = entry;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

// Resolves `entry` through any links and refuses it when it lands outside the root.
fs::path Confine(const fs::path& canonicalRoot, const fs::path& entry, std::string_view path) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(entry, ec);
  if (ec || !IsInside(canonicalRoot, real)) Refuse(path, "resolves outside the resource folder");
  return real;
}
}  // namespace

ResourceStore::ResourceStore(fs::path root) : root_(std::move(root)) {}

const fs::path& ResourceStore::Root() const { return root_; }

ResourceStore& ResourceStore::Current() {
  if (CurrentStore() == nullptr) throw ResourceError("no resource store is set");
  return *CurrentStore();
}

void ResourceStore::SetCurrent(ResourceStore* store) { CurrentStore() = store; }

fs::path ResourceStore::DefaultRoot() {
  if (const char* env = std::getenv("TESSELLE_RESOURCES"); env != nullptr && *env != '\0') {
    return fs::path(env);
  }
  return fs::path(TESSELLE_DEFAULT_RESOURCES);
}

std::optional<fs::path> ResourceStore::Find(std::string_view path,
                                            std::initializer_list<std::string_view> extensions) const {
  std::vector<std::string> segments = SplitChecked(path);
  std::error_code ec;
  fs::path canonicalRoot = fs::weakly_canonical(root_, ec);
  if (!ec && !canonicalRoot.has_filename()) canonicalRoot = canonicalRoot.parent_path();
  if (ec || !fs::is_directory(canonicalRoot, ec)) return std::nullopt;

  fs::path folder = canonicalRoot;
  for (size_t i = 0; i + 1 < segments.size(); ++i) {
    std::optional<fs::path> entry = MatchEntry(folder, segments[i]);
    if (!entry) return std::nullopt;
    folder = Confine(canonicalRoot, *entry, path);
    if (!fs::is_directory(folder, ec)) return std::nullopt;
  }

  std::vector<std::string> names;
  for (std::string_view extension : extensions) names.push_back(segments.back() + std::string(extension));
  names.push_back(segments.back());
  for (const std::string& name : names) {
    std::optional<fs::path> entry = MatchEntry(folder, name);
    if (!entry) continue;
    fs::path real = Confine(canonicalRoot, *entry, path);
    if (fs::is_regular_file(real, ec)) return real;
  }
  return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) const {
  std::optional<fs::path> file = Find(path, {".json", ".txt"});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in.is_open()) {
    throw ResourceError("resource \"" + std::string(path) + "\" cannot be opened: " + file->string());
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    throw ResourceError("resource \"" + std::string(path) + "\" cannot be read: " + file->string());
  }
  return text;
}

}  // namespace Platform
