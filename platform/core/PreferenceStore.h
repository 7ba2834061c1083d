#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace Platform {

// The player's persistent settings and progress: texts and 32-bit integers by key, kept in
// folder/"prefs.json" and written only by Save().
//
// Texts and integers are separate namespaces: a key set as an integer still reads "" as a text and
// the other way round; HasKey is true when the key holds either. An absent text reads "", an absent
// integer 0.
//
// Save() replaces the file atomically (a temporary file of its own in the same folder, fsync, rename,
// fsync of the folder), so a crash leaves either the old file or the new one, and two instances saving
// at once leave the file of the last one. Temporary files left by a killed process are removed by the
// next save. A file that is not JSON at all is renamed to "prefs.json.damaged-<UTC time>", kept for the
// player, logged once, and the store starts empty; a file with some unreadable entries keeps the others,
// logs the ones it drops and keeps a copy of the file under that name.
class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path folder);
  virtual ~PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The store the game uses. Current() throws ResourceError when none has been set.
  static PreferenceStore& Current();
  static bool Exists();
  // Returns the store it replaces.
  static PreferenceStore* SetCurrent(PreferenceStore* store);

  // TESSELLE_PREFS when set, else $XDG_DATA_HOME/Tesselle, else ~/.local/share/Tesselle.
  static std::filesystem::path DefaultFolder();

  std::string GetString(const std::string& key) const;
  // Throws ArgumentError when the key or the value is not valid UTF-8 (it could not be saved).
  void SetString(const std::string& key, std::string value);
  int32_t GetInt(const std::string& key) const;
  void SetInt(const std::string& key, int32_t value);
  bool HasKey(const std::string& key) const;

  // Writes every value now and returns true. A save that fails never stops the game: it logs one
  // line the first time each kind of failure happens, keeps the values unsaved and returns false, so
  // the next save tries again.
  bool Save() noexcept;

  // True when a value was set since the last successful Save() (or the load). The runtime saves
  // when the game goes to the background or quits; the store never writes on its own.
  bool HasUnsavedChanges() const;

  const std::filesystem::path& File() const;

  // Called after every successful Save(); where the file system is not lasting storage itself (a
  // browser page), this is where the file is copied to it. An error it throws is logged.
  void SetSavedListener(std::function<void()> listener) { savedListener_ = std::move(listener); }

 protected:
  // Runs after the temporary file is written and synced and before it replaces the old file.
  // Tests override it to play a crash at the worst moment.
  virtual void BeforeReplace(const std::filesystem::path& temporary);

 private:
  void LoadOrSetAside();
  void Write();
  void ReportFailure(const std::string& kind, const std::string& message) noexcept;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  std::map<std::string, std::string> strings_;
  std::map<std::string, int32_t> ints_;
  bool unsaved_ = false;
  std::function<void()> savedListener_;
  std::set<std::string> failuresLogged_;  // kinds of save failure logged since the last good save
};

}  // namespace Platform
