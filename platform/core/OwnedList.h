#pragma once

#include <memory>
#include <vector>

namespace Platform {

// Frees the entries of an owning list in order, each taken out of the list before it goes, so
// that a destructor looking through the list meets only entries that still live.
template <class T>
void FreeInOrder(std::vector<std::unique_ptr<T>>& owned) {
  while (!owned.empty()) {
    std::unique_ptr<T> first = std::move(owned.front());
    owned.erase(owned.begin());
  }
}

}  // namespace Platform
