/*
 * Parses a list of files on a worker so that Load can pick up a finished tree, or wait for one
 * under way. The constructor pairs each path with a promise and a future, Work fulfils the
 * promises in list order, and Take gives the futures out. Load parses on the spot when nothing
 * matches.
 */
#include "platform/core/ParseAhead.h"

#include <exception>
#include <utility>

#include "platform/core/RecordMapper.h"
#include "platform/core/ResourceStore.h"

namespace Platform {
namespace {
ParseAhead*& CurrentAhead() {
  static ParseAhead* ahead = nullptr;
  return ahead;
}

std::optional<nlohmann::json> ReadTree(const ResourceStore& store, std::string_view path) {
  const std::optional<std::string> text = store.LoadText(path);
  if (!text) return std::nullopt;
  return RecordMapper::ParseTree(*text, path);
}
}  // namespace

ParseAhead::ParseAhead(std::filesystem::path root, std::vector<std::string> paths, bool threads)
    : root_(std::move(root)) {
  // With files_ left empty, Take finds nothing and Load does the parsing.
  if (!threads) return;
  files_.reserve(paths.size());
  for (std::string& path : paths) {
    File& file = files_.emplace_back();
    file.path = std::move(path);
    file.tree = file.promise.get_future();
  }
  // Started last, because Work goes through files_ without a lock and the list must not grow under
  // it.
  work_ = RunAhead([this] { Work(); });
}

ParseAhead::~ParseAhead() {
  // Work uses this object's members, so they must outlive it.
  if (work_.valid()) work_.wait();
  if (CurrentAhead() == this) CurrentAhead() = nullptr;
}

ParseAhead* ParseAhead::SetCurrent(ParseAhead* ahead) { return std::exchange(CurrentAhead(), ahead); }

void ParseAhead::Work() {
  const ResourceStore store(root_);
  for (File& file : files_) {
    try {
      file.promise.set_value(ReadTree(store, file.path));
    } catch (...) {
      // Kept for whoever calls get() on this file's future; the remaining files are still parsed.
      file.promise.set_exception(std::current_exception());
    }
  }
}

std::optional<std::future<ParseAhead::Tree>> ParseAhead::Take(const std::filesystem::path& root,
                                                              std::string_view path) {
  if (root != root_) return std::nullopt;
  // Moving a future out leaves it invalid, so a second request for the same path skips this entry.
  for (File& file : files_)
    if (file.tree.valid() && file.path == path) return std::move(file.tree);
  return std::nullopt;
}

std::optional<nlohmann::json> ParseAhead::Load(std::string_view path) {
  const ResourceStore& store = ResourceStore::Current();
  if (ParseAhead* ahead = CurrentAhead())
    if (auto tree = ahead->Take(store.Root(), path)) return tree->get();
  return ReadTree(store, path);
}

}  // namespace Platform
