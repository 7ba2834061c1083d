#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/PreferenceData.h"

namespace Platform {

// The player's persistent settings and progress: texts and 32-bit integers by key, kept in
// folder/"prefs.json".
//
// Texts and integers are separate namespaces: a key set as an integer still reads "" as a text and
// the other way round; HasKey is true when the key holds either. An absent text reads "", an absent
// integer 0.
//
// Another instance of the game may save to the same file. Every save therefore takes the file's
// lock ("prefs.lock"), reads what is stored, merges it with this store's values (PreferenceMerge:
// the larger integer under a KeepLarger prefix, else the most recent change) and writes the result,
// which this store then takes up as well. The file is replaced atomically (a temporary file of its
// own in the same folder, fsync, rename, fsync of the folder), so a crash leaves either the old file
// or the new one. Temporary files left by a killed process are removed by the next save. A file that
// is not JSON at all is renamed to "prefs.json.damaged-<UTC time>", kept for the player, logged once,
// and the store starts empty; a file with some unreadable entries keeps the others, logs the ones it
// drops and keeps a copy of the file under that name.
class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path folder);
  virtual ~PreferenceStore();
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
  // A default rather than a choice: set without a change time, so that any value another instance
  // stored, however old, wins over it in a merge.
  void SetDefaultString(const std::string& key, std::string value);
  void SetDefaultInt(const std::string& key, int32_t value);

  // Integers under keys starting with `prefix` merge as the larger of the two.
  void KeepLarger(std::string prefix);
  const PreferenceMerge& Merge() const { return merge_; }

  // Merges with what is stored and writes every value now, waiting for a write under way first;
  // returns true once it is stored. A save that fails never stops the game: it logs one line the
  // first time each kind of failure happens, keeps the values unsaved and returns false, so the next
  // save tries again.
  virtual bool Save() noexcept;
  // The runtime's call at the end of every frame: takes up a write that has ended and, when values
  // changed and no write is under way, starts one (on a thread of its own: a sync can take long).
  // After a failure with nothing new, the next try waits a few seconds.
  void SaveChanges() noexcept;
  // True while a write started by SaveChanges has not ended.
  bool Writing() const;

  // Reads what the other instances stored and takes it up (the game came back to the front).
  virtual void Reload() noexcept;

  // True when a value was set since the last write that stored it (or the load).
  bool HasUnsavedChanges() const;
  // True while the last write failed (or, in a browser, no storage could be opened): progress
  // cannot be kept for now. False again once a write succeeds.
  bool StorageFailing() const { return failing_; }

  const std::filesystem::path& File() const;

  // Called after every successful save; an error it throws is logged.
  void SetSavedListener(std::function<void()> listener) { savedListener_ = std::move(listener); }
  // Called on the main thread with the keys whose values another instance changed, once this store
  // has taken them up (after a save, or Reload). An error it throws is logged.
  void SetTakenUpListener(std::function<void(const std::set<std::string>&)> listener) {
    takenUpListener_ = std::move(listener);
  }

  // What a write did: the values it stored (this store's merged with the stored ones), or why it
  // failed (`kind` decides whether the failure is logged again), and lines to log on the main thread.
  struct WriteResult {
    bool ok = false;
    PreferenceData stored;
    std::string kind;
    std::string message;
    std::vector<std::string> notes;
  };

 protected:
  // Writes `ours` merged by `merge` with what is stored, on any thread; never throws. The browser's
  // store writes elsewhere (StartWrite).
  WriteResult Commit(PreferenceData ours, const PreferenceMerge& merge);
  // Starts writing a copy of the values; the write ends with WriteEnded, on the main thread.
  virtual void StartWrite(PreferenceData ours);
  void WriteEnded(WriteResult result) noexcept;
  // Takes up values stored by another instance; tells the listener what changed and returns it.
  std::set<std::string> TakeUp(const PreferenceData& stored) noexcept;
  // Counts as a change of this store's own, for the next write to store (values taken up from a
  // copy that may not have reached the storage).
  void MarkChanged() { Changed(); }
  // Marks the storage as unusable from the start (a browser without IndexedDB).
  void SetFailing(bool failing) { failing_ = failing; }
  const PreferenceData& Values() const { return data_; }

  // Runs after the temporary file is written and synced and before it replaces the old file.
  // Tests override it to play a crash at the worst moment.
  virtual void BeforeReplace(const std::filesystem::path& temporary);

 private:
  void LoadOrSetAside();
  void Changed();
  void ReportFailure(const std::string& kind, const std::string& message) noexcept;
  void AwaitWrite() noexcept;

  std::filesystem::path folder_;
  std::filesystem::path file_;
  PreferenceData data_;
  PreferenceMerge merge_;
  uint64_t changes_ = 0;        // values set so far
  uint64_t storedChanges_ = 0;  // of those, how many the last good write held
  int64_t lastStamp_ = 0;
  std::optional<uint64_t> writing_;  // the changes a write under way holds
  std::future<WriteResult> pending_;
  bool failing_ = false;
  uint64_t failedAt_ = 0;  // the changes the last failed write held
  std::chrono::steady_clock::time_point retryAt_{};
  std::function<void()> savedListener_;
  std::function<void(const std::set<std::string>&)> takenUpListener_;
  std::set<std::string> failuresLogged_;  // kinds of save failure logged since the last good save
  std::string keptCopyOf_;                // the text of a partly unreadable file whose copy is kept (written by Commit)
};

}  // namespace Platform
