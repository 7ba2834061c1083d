#include "platform/core/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "prefs.json";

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

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
  throw ResourceError("preferences: " + what + " " + path.string() + ": " + std::strerror(error));
}

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

void WriteAll(const fs::path& file, const std::string& text) {
  Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (fd.Get() < 0) Fail("cannot create", file, errno);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd.Get(), text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", file, errno);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd.Get()) != 0) Fail("cannot sync", file, errno);
  if (::close(fd.Release()) != 0) Fail("cannot close", file, errno);
}

void SyncFolder(const fs::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) Fail("cannot open folder", folder, errno);
  if (::fsync(fd.Get()) != 0) Fail("cannot sync folder", folder, errno);
}

// Reads the file's two tables; throws std::runtime_error (with the reason) when it is damaged.
void Parse(const std::string& text, std::map<std::string, std::string>& strings,
           std::map<std::string, int32_t>& ints) {
  nlohmann::json root = nlohmann::json::parse(text);
  if (!root.is_object()) throw std::runtime_error("top level is not an object");
  if (auto it = root.find("strings"); it != root.end()) {
    if (!it->is_object()) throw std::runtime_error("\"strings\" is not an object");
    for (auto& [key, value] : it->items()) {
      if (!value.is_string()) throw std::runtime_error("text \"" + key + "\" is not a string");
      strings[key] = value.get<std::string>();
    }
  }
  if (auto it = root.find("ints"); it != root.end()) {
    if (!it->is_object()) throw std::runtime_error("\"ints\" is not an object");
    for (auto& [key, value] : it->items()) {
      bool fits = false;
      if (value.is_number_unsigned()) {
        fits = value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
      } else if (value.is_number_integer()) {
        int64_t n = value.get<int64_t>();
        fits = n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
      }
      if (!fits) throw std::runtime_error("integer \"" + key + "\" is not a 32-bit integer");
      ints[key] = value.get<int32_t>();
    }
  }
}
}  // namespace

PreferenceStore::PreferenceStore(fs::path folder) : folder_(std::move(folder)), file_(folder_ / kFileName) {
  LoadOrSetAside();
}

PreferenceStore& PreferenceStore::Current() {
  if (CurrentStore() == nullptr) throw ResourceError("no preference store is set");
  return *CurrentStore();
}

void PreferenceStore::SetCurrent(PreferenceStore* store) { CurrentStore() = store; }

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

bool PreferenceStore::HasKey(const std::string& key) const {
  return strings_.count(key) != 0 || ints_.count(key) != 0;
}

void PreferenceStore::BeforeReplace(const fs::path&) {}

void PreferenceStore::Save() {
  nlohmann::json root = {{"strings", nlohmann::json::object()}, {"ints", nlohmann::json::object()}};
  for (const auto& [key, value] : strings_) root["strings"][key] = value;
  for (const auto& [key, value] : ints_) root["ints"][key] = value;
  const std::string text = root.dump(2) + "\n";

  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) Fail("cannot create folder", folder_, ec.value());

  const fs::path temporary = folder_ / (std::string(kFileName) + ".tmp");
  try {
    WriteAll(temporary, text);
    BeforeReplace(temporary);
    if (::rename(temporary.c_str(), file_.c_str()) != 0) Fail("cannot replace", file_, errno);
  } catch (...) {
    fs::remove(temporary, ec);
    throw;
  }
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
    std::map<std::string, std::string> strings;
    std::map<std::string, int32_t> ints;
    Parse(text, strings, ints);
    strings_ = std::move(strings);
    ints_ = std::move(ints);
    return;
  } catch (const std::exception& e) {
    reason = e.what();
  }

  fs::path aside = file_;
  aside += ".damaged-" + UtcStamp();
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = file_;
    aside += ".damaged-" + UtcStamp() + "-" + std::to_string(n);
  }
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
