#include "platform/core/PreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Protect.h"
#include "platform/core/Utf8.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "prefs.json";
// Every temporary file starts so (the old builds' single "prefs.json.tmp" too).
constexpr const char* kTemporaryPrefix = "prefs.json.tmp";

PreferenceStore*& CurrentStore() {
  static PreferenceStore* store = nullptr;
  return store;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// A step of saving that failed; `kind` (the step and the system's reason, without the changing
// temporary name) decides whether it is logged again.
class SaveFailure : public ResourceError {
 public:
  SaveFailure(const std::string& step, const fs::path& path, int error)
      : ResourceError(step + " " + path.string() + ": " + std::strerror(error)),
        kind(step + ": " + std::strerror(error)) {}
  std::string kind;
};

[[noreturn]] void Fail(const std::string& step, const fs::path& path, int error) {
  throw SaveFailure(step, path, error);
}

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// True while `path` still names the file open as `fd`.
bool SameFile(const fs::path& path, int fd) {
  struct stat named {
  }, open{};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

// A new temporary file of this save, locked for as long as it is open so that another instance's
// clean-up leaves it alone.
fs::path CreateTemporary(const fs::path& folder, Descriptor& fd) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path path =
        folder / (std::string(kTemporaryPrefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fd.Reset(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
      if (errno == EEXIST) continue;  // left by an earlier process of the same id
      Fail("cannot create", path, errno);
    }
    if (::flock(fd.Get(), LOCK_EX) != 0) Fail("cannot lock", path, errno);
    // Another instance's clean-up may have taken it between the creation and the lock.
    if (SameFile(path, fd.Get())) return path;
  }
  Fail("cannot create a temporary file in", folder, EEXIST);
}

// Removes the temporary files of saves that died before their rename (their lock went with them).
void RemoveOrphanedTemporaries(const fs::path& folder) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.filename().string().rfind(kTemporaryPrefix, 0) != 0) continue;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;  // a save in progress
    if (SameFile(path, fd.Get())) ::unlink(path.c_str());
  }
}

void WriteAll(int fd, const fs::path& file, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", file, errno);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) Fail("cannot sync", file, errno);
}

void SyncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) Fail("cannot open folder", folder, errno);
  if (::fsync(fd.Get()) != 0) Fail("cannot sync folder", folder, errno);
}

bool FitsInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return std::in_range<int32_t>(value.get<uint64_t>());
  return value.is_number_integer() && std::in_range<int32_t>(value.get<int64_t>());
}

// Reads the file's two tables, keeping every entry that reads correctly; `dropped` names the others.
// Throws std::runtime_error (with the reason) when the file as a whole cannot be read.
void Parse(const std::string& text, std::map<std::string, std::string>& strings, std::map<std::string, int32_t>& ints,
           std::vector<std::string>& dropped) {
  nlohmann::json root = nlohmann::json::parse(text);
  if (!root.is_object()) throw std::runtime_error("top level is not an object");
  if (auto it = root.find("strings"); it != root.end()) {
    if (!it->is_object()) {
      dropped.push_back("\"strings\" (not an object)");
    } else {
      for (auto& [key, value] : it->items()) {
        if (value.is_string())
          strings[key] = value.get<std::string>();
        else
          dropped.push_back("text \"" + key + "\"");
      }
    }
  }
  if (auto it = root.find("ints"); it != root.end()) {
    if (!it->is_object()) {
      dropped.push_back("\"ints\" (not an object)");
    } else {
      for (auto& [key, value] : it->items()) {
        if (FitsInt32(value))
          ints[key] = value.get<int32_t>();
        else
          dropped.push_back("integer \"" + key + "\"");
      }
    }
  }
}

// A free name beside `file` for keeping a damaged copy.
fs::path AsideName(const fs::path& file) {
  std::error_code ec;
  fs::path aside = file;
  aside += ".damaged-" + UtcStamp();
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = file;
    aside += ".damaged-" + UtcStamp() + "-" + std::to_string(n);
  }
  return aside;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}
}  // namespace

PreferenceStore::PreferenceStore(fs::path folder) : folder_(std::move(folder)), file_(folder_ / kFileName) {
  LoadOrSetAside();
}

PreferenceStore& PreferenceStore::Current() {
  if (CurrentStore() == nullptr) throw ResourceError("no preference store is set");
  return *CurrentStore();
}

bool PreferenceStore::Exists() { return CurrentStore() != nullptr; }

PreferenceStore* PreferenceStore::SetCurrent(PreferenceStore* store) { return std::exchange(CurrentStore(), store); }

fs::path PreferenceStore::DefaultFolder() {
  auto env = [](const char* name) -> const char* {
    const char* value = std::getenv(name);
    return (value != nullptr && *value != '\0') ? value : nullptr;
  };
  if (const char* prefs = env("TESSELLE_PREFS")) return fs::path(prefs);
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* data = env("XDG_DATA_HOME"); data != nullptr && fs::path(data).is_absolute()) {
    return fs::path(data) / "Tesselle";
  }
  if (const char* home = env("HOME")) return fs::path(home) / ".local" / "share" / "Tesselle";
  return fs::path("Tesselle");
}

const fs::path& PreferenceStore::File() const { return file_; }

std::string PreferenceStore::GetString(const std::string& key) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? std::string() : it->second;
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
  if (!Utf8::IsValid(key)) throw ArgumentError("preference key is not valid UTF-8");
  if (!Utf8::IsValid(value)) throw ArgumentError("preference \"" + key + "\": value is not valid UTF-8");
  strings_[key] = std::move(value);
  unsaved_ = true;
}

int32_t PreferenceStore::GetInt(const std::string& key) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? 0 : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
  if (!Utf8::IsValid(key)) throw ArgumentError("preference key is not valid UTF-8");
  ints_[key] = value;
  unsaved_ = true;
}

bool PreferenceStore::HasUnsavedChanges() const { return unsaved_; }

bool PreferenceStore::HasKey(const std::string& key) const { return strings_.count(key) != 0 || ints_.count(key) != 0; }

void PreferenceStore::BeforeReplace(const fs::path&) {}

bool PreferenceStore::Save() noexcept {
  try {
    Write();
  } catch (const SaveFailure& e) {
    ReportFailure(e.kind, e.what());
    return false;
  } catch (const std::exception& e) {
    ReportFailure(e.what(), e.what());
    return false;
  }
  if (!failuresLogged_.empty()) {
    failuresLogged_.clear();
    Protect([] { return std::string("preferences"); },
            [&] { Log::Info("preferences " + file_.string() + " saved again"); });
  }
  if (savedListener_) Protect([] { return std::string("after saving preferences"); }, savedListener_);
  return true;
}

void PreferenceStore::ReportFailure(const std::string& kind, const std::string& message) noexcept {
  Protect([] { return std::string("preferences"); },
          [&] {
            if (!failuresLogged_.insert(kind).second) return;
            Log::Error("preferences " + file_.string() + " not saved (" + message +
                       "); the game goes on and the next save tries again");
          });
}

void PreferenceStore::Write() {
  nlohmann::json root = {{"strings", nlohmann::json::object()}, {"ints", nlohmann::json::object()}};
  for (const auto& [key, value] : strings_) root["strings"][key] = value;
  for (const auto& [key, value] : ints_) root["ints"][key] = value;
  const std::string text = root.dump(2) + "\n";

  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) Fail("cannot create folder", folder_, ec.value());
  RemoveOrphanedTemporaries(folder_);

  Descriptor fd;
  const fs::path temporary = CreateTemporary(folder_, fd);
  try {
    WriteAll(fd.Get(), temporary, text);
    BeforeReplace(temporary);
    if (::rename(temporary.c_str(), file_.c_str()) != 0) Fail("cannot replace", file_, errno);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  fd.Reset();  // the lock goes once the file has its name
  unsaved_ = false;
  SyncFolder(folder_);
}

void PreferenceStore::LoadOrSetAside() {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file_, ec))) return;
  std::string reason;
  try {
    std::ifstream in(file_, std::ios::binary);
    if (!in.is_open()) throw std::runtime_error("cannot be opened");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot be read");
    std::vector<std::string> dropped;
    Parse(text, strings_, ints_, dropped);
    if (dropped.empty()) return;
    // The next save leaves the unreadable entries out: keep the file as it was for the player.
    const fs::path aside = AsideName(file_);
    fs::copy_file(file_, aside, ec);
    Log::Error(
        "preferences " + file_.string() + ": unreadable " + Joined(dropped) + " left out, the rest kept" +
        (ec ? " (no copy could be kept: " + ec.message() + ")" : "; the file as it was is kept as " + aside.string()));
    return;
  } catch (const std::exception& e) {
    strings_.clear();
    ints_.clear();
    reason = e.what();
  }

  const fs::path aside = AsideName(file_);
  fs::rename(file_, aside, ec);
  if (ec) {
    // Keep a copy at least, since the next Save() replaces the file.
    std::error_code copyError;
    fs::copy_file(file_, aside, copyError);
    if (!copyError) ec.clear();
  }
  if (ec) {
    Log::Error("preferences " + file_.string() + " damaged (" + reason + ") and could not be moved aside (" +
               ec.message() + "); starting from defaults");
  } else {
    Log::Error("preferences " + file_.string() + " damaged (" + reason + "); moved to " + aside.string() +
               ", starting from defaults");
  }
}

}  // namespace Platform
