/*
 * Walks a path one segment at a time from the starting object, and throws at the first step that
 * leads nowhere.
 */
#include "platform/core/ObjectPath.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"

namespace Platform {

SceneObject* ObjectPath::Resolve(SceneObject& from, std::string_view path) {
  if (path.empty()) return nullptr;
  SceneObject* at = &from;
  std::size_t start = 0;
  // The <= lets a trailing slash yield one last empty segment, which stays put, so "a/" finds the
  // same object as "a".
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment == "..") {
      at = at->Parent();
    } else if (!segment.empty() && segment != ".") {
      SceneObject* next = nullptr;
      // Destroyed children are passed over, so a live one of the same name behind them is found.
      for (std::size_t i = 0; i < at->ChildCount() && !next; ++i)
        if (!at->Child(i).IsDestroyed() && at->Child(i).Name() == segment) next = &at->Child(i);
      at = next;
    }
    if (!at) throw NotFoundError("no object at \"" + std::string(path) + "\" from " + from.Path());
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return at;
}

}  // namespace Platform
