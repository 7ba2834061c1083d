#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"

namespace Commons::Lang {

// A small map that keeps its entries in insertion order: iterating walks them in the order they
// were first added. Look-up is linear, which is the fastest there is for the dozen entries it holds.
template <class K, class V>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  InsertionOrderedMap() = default;
  // A repeated key keeps its first place and takes the later value.
  InsertionOrderedMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Set(entry.first, entry.second);
  }

  // Adds at the end, or replaces the value in place when the key is already there.
  void Set(const K& key, V value) {
    if (V* found = FindMutable(key)) {
      *found = std::move(value);
    } else {
      entries_.emplace_back(key, std::move(value));
    }
  }

  // The value of `key`, or nullptr.
  const V* Find(const K& key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
  }

  bool Contains(const K& key) const { return Find(key) != nullptr; }

  // The value of `key`; NotFoundError when there is none.
  const V& At(const K& key) const {
    if (const V* found = Find(key)) return *found;
    throw Platform::NotFoundError("no entry for key " + Describe(key));
  }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

 private:
  V* FindMutable(const K& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
  }

  static std::string Describe(const K& key) {
    if constexpr (std::is_arithmetic_v<K>) {
      return std::to_string(key);
    } else if constexpr (std::is_convertible_v<const K&, std::string>) {
      return "\"" + std::string(key) + "\"";
    } else {
      return "(not printable)";
    }
  }

  std::vector<Entry> entries_;
};

}  // namespace Commons::Lang
