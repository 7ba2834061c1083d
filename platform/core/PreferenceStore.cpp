#include "platform/core/PreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
  // Sixteen characters and the terminator, well within the 32 bytes; no colons or spaces, so it
  // can be part of a file name.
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
  // Closing also gives up the flock taken through the descriptor, so the moment of Reset decides
  // when other instances may touch the file.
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
  // Device and inode together identify a file. A name that is gone makes stat fail and counts as
  // not the same.
  return ::stat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
         named.st_ino == open.st_ino;
}

// A new temporary file of this save, locked for as long as it is open so that another instance's
// clean-up leaves it alone.
fs::path CreateTemporary(const fs::path& folder, Descriptor& fd) {
  // Process id and counter make the name, such as prefs.json.tmp-412-0 and then
  // prefs.json.tmp-412-1. The counter is atomic, so two threads saving at once get different
  // names, and it moves on after a collision too.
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
  // An error while opening or stepping through the folder just ends the clean-up; it does not fail
  // the save.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.filename().string().rfind(kTemporaryPrefix, 0) != 0) continue;
    // Anything may bear the prefix: O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps a
    // named pipe from blocking the open. What is not a regular file is then left alone.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat info {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;  // a save in progress
    // Between the open and the lock the name may have passed to another file, which must not be
    // deleted on the strength of this lock.
    if (SameFile(path, fd.Get())) ::unlink(path.c_str());
  }
}

void WriteAll(int fd, const fs::path& file, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // write may take only part of the text, so the loop goes on from `done`; an interrupted call
    // is simply repeated.
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", file, errno);
    }
    done += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename, or a power loss could leave the final name on an
  // incomplete file.
  if (::fsync(fd) != 0) Fail("cannot sync", file, errno);
}

// The rename is an entry in the folder, so the folder needs its own fsync for the new name to
// survive a power loss.
void SyncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) Fail("cannot open folder", folder, errno);
  if (::fsync(fd.Get()) != 0) Fail("cannot sync folder", folder, errno);
}

// A free name beside `file` for keeping a damaged copy.
fs::path AsideName(const fs::path& file) {
  std::error_code ec;
  fs::path aside = file;
  aside += ".damaged-" + UtcStamp();
  // symlink_status looks at the name itself, so a dangling link counts as taken too. The first try
  // has no number, the next ones end in -2, -3 and so on; without the search a rename would
  // replace an earlier damaged copy.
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

// Reads the stored values; `errors` gets the lines to log. A file that is not JSON is moved aside
// (copied, if it cannot be moved: the next save replaces it) and reads as empty; one with unreadable
// entries gives the rest, and a copy of it is kept, since the next save leaves those entries out.
// Something other than a file under the name reads as empty: the write reports it.
// `kept`: the text of a file whose copy was kept already, which is not copied again.
PreferenceData ReadStored(const fs::path& file, std::vector<std::string>& errors, std::string* kept = nullptr) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec)) || fs::is_directory(fs::status(file, ec))) return {};
  std::string reason;
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) throw std::runtime_error("cannot be opened");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("cannot be read");
    std::vector<std::string> dropped;
    PreferenceData data = PreferenceData::Parse(text, dropped);
    if (dropped.empty() || (kept != nullptr && *kept == text)) return data;
    if (kept != nullptr) *kept = text;
    const fs::path aside = AsideName(file);
    fs::copy_file(file, aside, ec);
    errors.push_back(
        "preferences " + file.string() + ": unreadable " + Joined(dropped) + " left out, the rest kept" +
        (ec ? " (no copy could be kept: " + ec.message() + ")" : "; the file as it was is kept as " + aside.string()));
    return data;
  } catch (const std::exception& e) {
    reason = e.what();
  }

  const fs::path aside = AsideName(file);
  fs::rename(file, aside, ec);
  if (ec) {
    std::error_code copyError;
    fs::copy_file(file, aside, copyError);
    if (!copyError) ec.clear();
  }
  if (ec) {
    errors.push_back("preferences " + file.string() + " damaged (" + reason + ") and could not be moved aside (" +
                     ec.message() + "); starting from defaults");
  } else {
    errors.push_back("preferences " + file.string() + " damaged (" + reason + "); moved to " + aside.string() +
                     ", starting from defaults");
  }
  return {};
}

// The lock every instance takes for reading, merging and writing the file. It is a file of its own:
// the preference file itself is replaced at every save.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder) {
    const fs::path path = folder / "prefs.lock";
    fd_.Reset(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (fd_.Get() < 0) Fail("cannot open", path, errno);
    while (::flock(fd_.Get(), LOCK_EX) != 0)
      if (errno != EINTR) Fail("cannot lock", path, errno);
  }

 private:
  Descriptor fd_;  // closing it unlocks
};

// The time of a change: the wall clock, since other instances compare it with theirs, but never
// earlier than this store's last change.
int64_t NextStamp(int64_t last) {
  const int64_t now =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  return std::max(now, last + 1);
}

// The latest change time among the values: a change made after seeing them must come later.
int64_t LatestChange(const PreferenceData& data) {
  int64_t latest = 0;
  for (const auto& [key, entry] : data.strings) latest = std::max(latest, entry.changed);
  for (const auto& [key, entry] : data.ints) latest = std::max(latest, entry.changed);
  return latest;
}

constexpr auto kRetryPause = std::chrono::seconds(3);
}  // namespace

PreferenceStore::PreferenceStore(fs::path folder) : folder_(std::move(folder)), file_(folder_ / kFileName) {
  LoadOrSetAside();
}

PreferenceStore::~PreferenceStore() {
  if (pending_.valid()) pending_.wait();
}

PreferenceStore& PreferenceStore::Current() {
  if (CurrentStore() == nullptr) throw ResourceError("no preference store is set");
  return *CurrentStore();
}

bool PreferenceStore::Exists() { return CurrentStore() != nullptr; }

// Only the pointer is kept, so the store must outlive its time as the current one. The returned
// store lets a caller put the former one back.
PreferenceStore* PreferenceStore::SetCurrent(PreferenceStore* store) { return std::exchange(CurrentStore(), store); }

fs::path PreferenceStore::DefaultFolder() {
  // A variable set to the empty string counts as unset, so the search moves on to the next choice.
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
  auto it = data_.strings.find(key);
  return it == data_.strings.end() ? std::string() : it->second.value;
}

void PreferenceStore::SetString(const std::string& key, std::string value) {
  if (!Utf8::IsValid(key)) throw ArgumentError("preference key is not valid UTF-8");
  if (!Utf8::IsValid(value)) throw ArgumentError("preference \"" + key + "\": value is not valid UTF-8");
  lastStamp_ = NextStamp(lastStamp_);
  data_.strings[key] = {std::move(value), lastStamp_};
  Changed();
}

int32_t PreferenceStore::GetInt(const std::string& key) const {
  auto it = data_.ints.find(key);
  return it == data_.ints.end() ? 0 : it->second.value;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
  if (!Utf8::IsValid(key)) throw ArgumentError("preference key is not valid UTF-8");
  lastStamp_ = NextStamp(lastStamp_);
  data_.ints[key] = {value, lastStamp_};
  Changed();
}

void PreferenceStore::SetDefaultString(const std::string& key, std::string value) {
  if (!Utf8::IsValid(key) || !Utf8::IsValid(value)) throw ArgumentError("preference default is not valid UTF-8");
  data_.strings[key] = {std::move(value), 0};
  Changed();
}

void PreferenceStore::SetDefaultInt(const std::string& key, int32_t value) {
  if (!Utf8::IsValid(key)) throw ArgumentError("preference key is not valid UTF-8");
  data_.ints[key] = {value, 0};
  Changed();
}

void PreferenceStore::Changed() { ++changes_; }

bool PreferenceStore::HasUnsavedChanges() const { return changes_ != storedChanges_; }

bool PreferenceStore::HasKey(const std::string& key) const {
  return data_.strings.count(key) != 0 || data_.ints.count(key) != 0;
}

void PreferenceStore::KeepLarger(std::string prefix) { merge_.KeepLarger(std::move(prefix)); }

bool PreferenceStore::Writing() const { return writing_.has_value(); }

// Write calls this with the temporary file complete and synced but not yet renamed. An exception
// from here makes Write remove the temporary and leave the old file in place.
void PreferenceStore::BeforeReplace(const fs::path&) {}

bool PreferenceStore::Save() noexcept {
  AwaitWrite();
  writing_ = changes_;
  WriteEnded(Commit(data_, merge_));
  return !failing_;
}

void PreferenceStore::AwaitWrite() noexcept {
  if (pending_.valid()) WriteEnded(pending_.get());
}

void PreferenceStore::SaveChanges() noexcept {
  if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    WriteEnded(pending_.get());
  if (writing_ || !HasUnsavedChanges()) return;
  // Nothing new since a write failed: the storage gets a moment before the next try.
  if (failing_ && changes_ == failedAt_ && std::chrono::steady_clock::now() < retryAt_) return;
  writing_ = changes_;
  if (!Protect([] { return std::string("starting to save preferences"); }, [&] { StartWrite(data_); }))
    writing_.reset();
}

void PreferenceStore::StartWrite(PreferenceData ours) {
  try {
    // The rules go as a copy: the thread reads nothing the main thread may change meanwhile.
    pending_ = std::async(std::launch::async, [this, ours = std::move(ours), merge = merge_]() mutable {
      return Commit(std::move(ours), merge);
    });
  } catch (const std::system_error&) {
    WriteEnded(Commit(data_, merge_));  // no thread to be had: write now
  }
}

PreferenceStore::WriteResult PreferenceStore::Commit(PreferenceData ours, const PreferenceMerge& merge) {
  WriteResult result;
  try {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) Fail("cannot create folder", folder_, ec.value());
    const FolderLock lock(folder_);
    RemoveOrphanedTemporaries(folder_);
    result.stored = std::move(ours);
    merge.Into(result.stored, ReadStored(file_, result.notes, &keptCopyOf_));
    const std::string text = result.stored.ToJson();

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
    fd.Reset();  // the lock of the temporary file goes once the file has its name
    SyncFolder(folder_);
    result.ok = true;
  } catch (const SaveFailure& e) {
    result.kind = e.kind;
    result.message = e.what();
  } catch (const std::exception& e) {
    result.kind = result.message = e.what();
  }
  return result;
}

void PreferenceStore::WriteEnded(WriteResult result) noexcept {
  const uint64_t held = writing_.value_or(changes_);
  writing_.reset();
  for (const std::string& note : result.notes)
    Protect([] { return std::string("preferences"); }, [&] { Log::Error(note); });
  if (!result.ok) {
    failing_ = true;
    failedAt_ = held;
    retryAt_ = std::chrono::steady_clock::now() + kRetryPause;
    ReportFailure(result.kind, result.message);
    return;
  }
  storedChanges_ = held;
  failing_ = false;
  if (!failuresLogged_.empty()) {
    failuresLogged_.clear();
    Protect([] { return std::string("preferences"); },
            [&] { Log::Info("preferences " + file_.string() + " saved again"); });
  }
  TakeUp(result.stored);
  if (savedListener_) Protect([] { return std::string("after saving preferences"); }, savedListener_);
}

std::set<std::string> PreferenceStore::TakeUp(const PreferenceData& stored) noexcept {
  lastStamp_ = std::max(lastStamp_, LatestChange(stored));
  std::set<std::string> keys;
  if (!Protect([] { return std::string("taking up stored preferences"); }, [&] { keys = merge_.Into(data_, stored); }))
    return {};
  if (!keys.empty() && takenUpListener_)
    Protect([] { return std::string("after taking up stored preferences"); }, [&] { takenUpListener_(keys); });
  return keys;
}

void PreferenceStore::Reload() noexcept {
  std::vector<std::string> errors;
  PreferenceData stored;
  if (!Protect([] { return std::string("reading preferences"); }, [&] { stored = ReadStored(file_, errors); })) return;
  for (const std::string& line : errors) Protect([] { return std::string("preferences"); }, [&] { Log::Error(line); });
  TakeUp(stored);
}

void PreferenceStore::ReportFailure(const std::string& kind, const std::string& message) noexcept {
  Protect([] { return std::string("preferences"); },
          [&] {
            if (!failuresLogged_.insert(kind).second) return;
            Log::Error("preferences " + file_.string() + " not saved (" + message +
                       "); the game goes on and the next save tries again");
          });
}

void PreferenceStore::LoadOrSetAside() {
  std::vector<std::string> errors;
  data_ = ReadStored(file_, errors, &keptCopyOf_);
  lastStamp_ = LatestChange(data_);
  for (const std::string& line : errors) Log::Error(line);
}

}  // namespace Platform
