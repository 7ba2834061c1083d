#pragma once

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ParallelFor.h"

namespace Platform {

// JSON resources read and parsed on a worker thread while the main thread does something else
// (opening the window), so that the loads of an opening screen find them done.
//
// One task on the shared workers (RunAhead) reads the files in order, through a resource store of
// its own over the same folder, and shares nothing with the main thread but each file's future.
// It never logs: a missing, unreadable or malformed file is handed over as it is and comes out of
// Load on the main thread, the way reading it there would have given it. Where there are no
// threads nothing is read ahead and every load is in line.
class ParseAhead {
 public:
  ParseAhead(std::filesystem::path root, std::vector<std::string> paths, bool threads = HasThreads());
  // Waits for the files still being read.
  ~ParseAhead();
  ParseAhead(const ParseAhead&) = delete;
  ParseAhead& operator=(const ParseAhead&) = delete;

  // The one Load takes from; none by default. Returns the one it replaces.
  static ParseAhead* SetCurrent(ParseAhead* ahead);

  // The tree of the resource `path` ("Scenes/Game") of ResourceStore::Current(); none when there is
  // no such file. A file the current ParseAhead was asked for (by the same spelling, in the same
  // folder) is taken from it, once, waiting for the worker if need be; any other is read now. A file that cannot be
  // read or is not JSON (or a refused path) is a ResourceError naming it, the same either way.
  static std::optional<nlohmann::json> Load(std::string_view path);

 private:
  using Tree = std::optional<nlohmann::json>;
  struct File {
    std::string path;  // spelled as its loads spell it, so that its errors read the same
    std::promise<Tree> promise;
    std::future<Tree> tree;
  };

  std::optional<std::future<Tree>> Take(const std::filesystem::path& root, std::string_view path);
  void Work();

  std::filesystem::path root_;
  std::vector<File> files_;  // fixed once the work is posted; each promise is the worker's alone
  std::future<void> work_;
};

}  // namespace Platform
