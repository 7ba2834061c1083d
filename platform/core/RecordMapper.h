#pragma once

// Record mapper: fills plain records from JSON by exact member name.
//
// A record lists its fields once, in a member template that hands each field to a visitor together
// with the JSON member name (spelled exactly as in the content file):
//
//   class ChapterData {
//    public:
//     int id = 0;
//     std::string path;
//     std::vector<std::shared_ptr<ChapterData>> next;
//     template <class V> void Fields(V& v) { v("id", id); v("path", path); v("next", next); }
//   };
//
//   ChapterData c = Platform::RecordMapper::LoadResource<ChapterData>("Levels/f40/data");
//
// A derived record calls its base first: `Base::Fields(v); v("extra", extra);`.
//
// Field types: bool, any integer type (range-checked), float and double, std::string, other records,
// std::vector and std::shared_ptr of any of these. A member missing from the JSON leaves the field as
// the record's default; an unknown member is ignored. A member of the wrong JSON type (null included),
// an integer out of range or malformed JSON is a ResourceError naming the resource and the member
// path: "levels: acts[1].chapters[0].require: expected integer, got string".

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/JsonNumber.h"

namespace Platform {

class RecordMapper {
 public:
  // Deepest nesting of objects and arrays a content file may have; the deepest shipped scene has 18.
  static constexpr int kMaxDepth = 64;
  // Parses JSON text. Malformed text, a number too large to hold and nesting deeper than kMaxDepth
  // are ResourceErrors naming the resource.
  static nlohmann::json ParseTree(std::string_view text, std::string_view resourceName);
  // The tree of a resource of ResourceStore::Current() (ParseAhead::Load); a missing resource is a
  // ResourceError.
  static nlohmann::json LoadTree(std::string_view path);

  template <class T>
  static void Fill(T& record, const nlohmann::json& tree, std::string_view resourceName);
  template <class T>
  static T FromTree(const nlohmann::json& tree, std::string_view resourceName);
  template <class T>
  static T FromText(std::string_view text, std::string_view resourceName);
  template <class T>
  static T LoadResource(std::string_view path);

  // The JSON kind as error messages name it: null, boolean, integer, number, string, array, object.
  static std::string_view KindName(const nlohmann::json& value);

 private:
  struct Where {
    const std::string& resource;
    std::string path;
  };

  // The visitor handed to a record's Fields().
  class Reader {
   public:
    Reader(const nlohmann::json& object, const Where& where) : object_(object), where_(where) {}
    template <class F>
    void operator()(const char* name, F& field) const;

   private:
    const nlohmann::json& object_;
    const Where& where_;
  };

  template <class T>
  struct IsVector : std::false_type {};
  template <class T, class A>
  struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct IsShared : std::false_type {};
  template <class T>
  struct IsShared<std::shared_ptr<T>> : std::true_type {};

  template <class T>
  static void Read(const nlohmann::json& value, T& out, const Where& where);

  [[noreturn]] static void Mismatch(const Where& where, std::string_view expected, const nlohmann::json& got);
  [[noreturn]] static void OutOfRange(const Where& where, const nlohmann::json& got);
};

template <class F>
void RecordMapper::Reader::operator()(const char* name, F& field) const {
  auto it = object_.find(name);
  if (it == object_.end()) return;
  Where inner{where_.resource, where_.path.empty() ? std::string(name) : where_.path + "." + name};
  Read(*it, field, inner);
}

template <class T>
void RecordMapper::Read(const nlohmann::json& value, T& out, const Where& where) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) Mismatch(where, "boolean", value);
    out = value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) Mismatch(where, "integer", value);
    if (!JsonNumber::ToInteger(value, out)) OutOfRange(where, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) Mismatch(where, "number", value);
    auto n = value.get<double>();
    if (!std::isfinite(n) || n > std::numeric_limits<T>::max() || n < std::numeric_limits<T>::lowest())
      OutOfRange(where, value);
    out = static_cast<T>(n);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) Mismatch(where, "string", value);
    out = value.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) Mismatch(where, "array", value);
    T items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      typename T::value_type item{};
      Read(value[i], item, Where{where.resource, where.path + "[" + std::to_string(i) + "]"});
      items.push_back(std::move(item));
    }
    out = std::move(items);
  } else if constexpr (IsShared<T>::value) {
    auto made = std::make_shared<typename T::element_type>();
    Read(value, *made, where);
    out = std::move(made);
  } else if constexpr (requires(T & record, Reader & reader) { record.Fields(reader); }) {
    if (!value.is_object()) Mismatch(where, "object", value);
    Reader reader(value, where);
    out.Fields(reader);
  } else {
    static_assert(!sizeof(T), "RecordMapper: unsupported field type (give the record a Fields() template)");
  }
}

template <class T>
void RecordMapper::Fill(T& record, const nlohmann::json& tree, std::string_view resourceName) {
  const std::string resource(resourceName);
  Read(tree, record, Where{resource, std::string()});
}

template <class T>
T RecordMapper::FromTree(const nlohmann::json& tree, std::string_view resourceName) {
  T record{};
  Fill(record, tree, resourceName);
  return record;
}

template <class T>
T RecordMapper::FromText(std::string_view text, std::string_view resourceName) {
  return FromTree<T>(ParseTree(text, resourceName), resourceName);
}

template <class T>
T RecordMapper::LoadResource(std::string_view path) {
  return FromTree<T>(LoadTree(path), path);
}

}  // namespace Platform
