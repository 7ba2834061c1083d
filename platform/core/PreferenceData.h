#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Platform {

// One copy of the preferences: texts and 32-bit integers by key, each with the time it was last
// changed (milliseconds since 1970, UTC). Time 0 is "never changed here": a default, or a value read
// from a file written before change times were kept; any change outranks it.
//
// The file is {"strings": {...}, "ints": {...}, "changed": {"strings": {...}, "ints": {...}}}. Builds
// that know only the first two tables read it as before and leave the times out when they write,
// which makes their values time 0.
struct PreferenceData {
  template <class T>
  struct Entry {
    T value{};
    int64_t changed = 0;
    // Written out: clang 14 under the sanitizers cannot compile the defaulted one.
    friend bool operator==(const Entry& a, const Entry& b) { return a.value == b.value && a.changed == b.changed; }
  };
  std::map<std::string, Entry<std::string>> strings;
  std::map<std::string, Entry<int32_t>> ints;

  // Keeps every entry that reads correctly; `dropped` names the others (an unreadable change time
  // keeps its value, as time 0). Throws std::runtime_error when the text as a whole is not a file of
  // preferences.
  static PreferenceData Parse(const std::string& text, std::vector<std::string>& dropped);
  std::string ToJson() const;

  friend bool operator==(const PreferenceData& a, const PreferenceData& b) {
    return a.strings == b.strings && a.ints == b.ints;
  }
};

// How two copies of the preferences become one, key by key: an integer under a prefix given to
// KeepLarger keeps the larger value (a best score never goes down); every other value is the most
// recently changed one, the other copy's on equal times.
class PreferenceMerge {
 public:
  void KeepLarger(std::string prefix);
  // Takes into `into` what `other` has that wins. Returns the keys whose value in `into` changed.
  std::set<std::string> Into(PreferenceData& into, const PreferenceData& other) const;

 private:
  bool KeepsLarger(const std::string& key) const;
  std::vector<std::string> keepLarger_;
};

}  // namespace Platform
