/*
 * Turns preference JSON into typed tables and back, and merges two copies key by key. Parse reads
 * the values first and then attaches change times to the entries that were accepted, so one bad
 * entry costs only itself and is named in `dropped`. ToJson writes the same layout.
 * PreferenceMerge::Into decides for each key whether the other copy wins, and Take stores the
 * winner and tells whether the value really differs.
 */
#include "platform/core/PreferenceData.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Platform {

namespace {
// The parser holds non-negative integers as unsigned and negative ones as signed, so each is
// range-checked in its own type before narrowing. 2147483648 is refused rather than wrapping to a
// negative number, and 1.0 is refused because it is a float.
bool FitsInt32(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return std::in_range<int32_t>(value.get<uint64_t>());
  return value.is_number_integer() && std::in_range<int32_t>(value.get<int64_t>());
}

// An unsigned number above INT64_MAX would turn negative when read as int64_t, so it is compared
// before conversion.
bool IsTime(const nlohmann::json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX);
  return value.is_number_integer() && value.get<int64_t>() >= 0;
}

// Reads one table of values into `table`; `read` says whether a value fits and converts it.
template <class T, class Read>
void ReadTable(const nlohmann::json& root, const char* name, const char* kind,
               std::map<std::string, PreferenceData::Entry<T>>& table, std::vector<std::string>& dropped, Read read) {
  auto it = root.find(name);
  if (it == root.end()) return;
  if (!it->is_object()) {
    dropped.push_back(std::string("\"") + name + "\" (not an object)");
    return;
  }
  for (auto& [key, value] : it->items()) {
    if (auto converted = read(value))
      table[key].value = std::move(*converted);
    else
      dropped.push_back(std::string(kind) + " \"" + key + "\"");
  }
}

template <class T>
void ReadTimes(const nlohmann::json& changed, const char* name, std::map<std::string, PreferenceData::Entry<T>>& table,
               std::vector<std::string>& dropped) {
  auto it = changed.find(name);
  if (it == changed.end()) return;
  if (!it->is_object()) {
    dropped.push_back(std::string("change times of \"") + name + "\" (not an object)");
    return;
  }
  for (auto& [key, value] : it->items()) {
    auto entry = table.find(key);
    if (entry == table.end()) continue;  // a time without its value means nothing
    if (IsTime(value))
      entry->second.changed = value.template get<int64_t>();
    else
      dropped.push_back("change time of \"" + key + "\"");
  }
}

// Stores `entry` under `key` and returns true if the key is new or its value differs. With an
// equal value the newer time is still stored, but the result is false, so the key is not reported
// as changed.
template <class T>
bool Take(std::map<std::string, PreferenceData::Entry<T>>& into, const std::string& key,
          const PreferenceData::Entry<T>& entry) {
  auto [it, added] = into.try_emplace(key, entry);
  if (added) return true;
  const bool differs = it->second.value != entry.value;
  it->second = entry;
  return differs;
}
}  // namespace

PreferenceData PreferenceData::Parse(const std::string& text, std::vector<std::string>& dropped) {
  const nlohmann::json root = nlohmann::json::parse(text);
  if (!root.is_object()) throw std::runtime_error("top level is not an object");
  PreferenceData data;
  ReadTable(root, "strings", "text", data.strings, dropped, [](const nlohmann::json& v) {
    return v.is_string() ? std::optional<std::string>(v.get<std::string>()) : std::nullopt;
  });
  ReadTable(root, "ints", "integer", data.ints, dropped, [](const nlohmann::json& v) {
    return FitsInt32(v) ? std::optional<int32_t>(v.get<int32_t>()) : std::nullopt;
  });
  if (auto it = root.find("changed"); it != root.end()) {
    if (!it->is_object()) {
      dropped.push_back("\"changed\" (not an object)");
    } else {
      // The value tables must be filled by now: ReadTimes only updates entries it finds and never
      // creates one.
      ReadTimes(*it, "strings", data.strings, dropped);
      ReadTimes(*it, "ints", data.ints, dropped);
    }
  }
  return data;
}

std::string PreferenceData::ToJson() const {
  nlohmann::json root = {{"strings", nlohmann::json::object()}, {"ints", nlohmann::json::object()}};
  nlohmann::json times = {{"strings", nlohmann::json::object()}, {"ints", nlohmann::json::object()}};
  for (const auto& [key, entry] : strings) {
    root["strings"][key] = entry.value;
    // A left-out time reads back as 0, the default of Entry.
    if (entry.changed != 0) times["strings"][key] = entry.changed;
  }
  for (const auto& [key, entry] : ints) {
    root["ints"][key] = entry.value;
    if (entry.changed != 0) times["ints"][key] = entry.changed;
  }
  root["changed"] = std::move(times);
  // dump throws on text that is not valid UTF-8, so keys and values must be checked before they
  // get here.
  return root.dump(1) + "\n";
}

void PreferenceMerge::KeepLarger(std::string prefix) {
  if (std::find(keepLarger_.begin(), keepLarger_.end(), prefix) == keepLarger_.end())
    keepLarger_.push_back(std::move(prefix));
}

bool PreferenceMerge::KeepsLarger(const std::string& key) const {
  // rfind from position 0 can match only at the start of the key; an empty prefix matches every
  // key.
  for (const std::string& prefix : keepLarger_)
    if (key.rfind(prefix, 0) == 0) return true;
  return false;
}

std::set<std::string> PreferenceMerge::Into(PreferenceData& into, const PreferenceData& other) const {
  std::set<std::string> changed;
  for (const auto& [key, entry] : other.strings) {
    auto it = into.strings.find(key);
    if ((it == into.strings.end() || entry.changed >= it->second.changed) && Take(into.strings, key, entry))
      changed.insert(key);
  }
  for (const auto& [key, entry] : other.ints) {
    auto it = into.ints.find(key);
    bool wins = it == into.ints.end();
    // Under such a prefix the times are ignored: 40 changed at 900 loses to 55 changed at 100, and
    // the entry becomes 55 with time 100. Equal values leave the entry and its time alone.
    if (!wins) wins = KeepsLarger(key) ? entry.value > it->second.value : entry.changed >= it->second.changed;
    if (wins && Take(into.ints, key, entry)) changed.insert(key);
  }
  return changed;
}

}  // namespace Platform
