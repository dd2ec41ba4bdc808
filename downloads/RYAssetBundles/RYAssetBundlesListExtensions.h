/*
 * Reads or removes the last element of a vector, reporting a null or empty list through the return
 * value where back() or pop_back() would be undefined.
 */
#pragma once

#include <optional>
#include <vector>

namespace Quillon::RYAssetBundles::Internal {

class RYAssetBundlesListExtensions {
 public:
  template <class T>
  static std::optional<T> GetLastItem(const std::vector<T>* list) {
    if (list == nullptr || list->empty()) return std::nullopt;
    return list->back();
  }
  template <class T>
  static bool RemoveLastItem(std::vector<T>* list) {
    if (list == nullptr || list->empty()) return false;
    list->pop_back();
    return true;
  }
};

}  // namespace Quillon::RYAssetBundles::Internal
