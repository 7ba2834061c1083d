#pragma once

#include <filesystem>
#include <string>

#include "platform/core/PreferenceStore.h"

namespace Platform {

// The preferences of a browser page. The page's glue (web/prefs.js) puts the stored file into
// "/prefs" before the game starts; every write goes to IndexedDB: the glue takes the page's lock,
// reads the stored record, asks MergeForWrite for the merged text in the same transaction, writes
// it and reports with Written. A page that comes back to the front reads the record again
// (TakeUpText). Without usable storage (Module.tesselleStorageProblem) the store starts failing.
// The glue keeps each write's values in localStorage as it starts; at the next start they are
// found in "pending.json" and merged in, and what IndexedDB did not get is written again.
class WebPreferenceStore : public PreferenceStore {
 public:
  explicit WebPreferenceStore(std::filesystem::path folder);

  // The page cannot wait: starts a write now unless one is under way (the next one follows it).
  bool Save() noexcept override;
  void Reload() noexcept override;

  // The text to store: this write's values merged with `stored` (empty: nothing stored).
  std::string MergeForWrite(const std::string& stored) noexcept;
  void Written(bool ok, const std::string& problem) noexcept;
  void TakeUpText(const std::string& stored) noexcept;

 protected:
  void StartWrite(PreferenceData ours) override;

 private:
  PreferenceData ours_;
  bool merged_ = false;  // MergeForWrite ran for the write under way
  bool damageLogged_;
};

}  // namespace Platform
