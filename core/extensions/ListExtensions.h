#pragma once
// List helpers; a null list pointer is the missing list. CreateCSV writes the
// number lists kept in the preference store, so its form is binding.

#include <cstdint>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

// What the list, array and dictionary helpers share.
namespace RYExtensions {

template <class T>
std::string TextOf(const T& item) {
  if constexpr (std::is_pointer_v<T>) {
    if (item == nullptr) throw std::invalid_argument("list item is missing");
    return TextOf(*item);
  } else if constexpr (std::is_convertible_v<const T&, std::string>) {
    return std::string(item);
  } else if constexpr (std::is_same_v<T, bool>) {
    return item ? "True" : "False";
  } else {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << item;
    return out.str();
  }
}

// j in [0, i) from the engine's shared generator: every item leaves its place.
template <class Seq>
void ShuffleInPlace(Seq& items) {
  for (size_t i = items.size(); i-- > 1;) {
    const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)));
    std::swap(items[i], items[j]);
  }
}

}  // namespace RYExtensions

class ListExtensions {
 public:
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return list == nullptr || list->empty();
  }

  template <class T>
  static T GetLastItem(const std::vector<T>* list) {
    return IsNullOrEmpty(list) ? T{} : list->back();
  }

  // Throws std::invalid_argument for a missing list.
  template <class T>
  static void InsertIfNotPresent(std::vector<T>* list, const T& item) {
    if (list == nullptr) throw std::invalid_argument("InsertIfNotPresent: list is missing");
    for (const T& present : *list) {
      if (present == item) return;
    }
    list->push_back(item);
  }

  template <class T>
  static std::optional<std::vector<T>> SoftClone(const std::vector<T>* list) {
    if (list == nullptr) return std::nullopt;
    return *list;
  }

  // A missing or empty list comes back itself.
  template <class T>
  static std::vector<T>* SubList(std::vector<T>* list, int32_t startIdx, int32_t maxItems, std::vector<T>& storage) {
    if (IsNullOrEmpty(list)) return list;
    const int64_t count = static_cast<int64_t>(list->size());
    const int64_t from = startIdx < 0 ? 0 : startIdx;
    int64_t to = from + maxItems;
    if (to > count) to = count;
    storage.clear();
    for (int64_t i = from; i < to; ++i) storage.push_back((*list)[static_cast<size_t>(i)]);
    return &storage;
  }

  // Throws std::out_of_range for an index outside the list.
  template <class T>
  static void Swap(std::vector<T>* list, int32_t firstElementIndex, int32_t secondElementIndex) {
    if (IsNullOrEmpty(list)) return;
    std::swap(list->at(static_cast<size_t>(firstElementIndex)), list->at(static_cast<size_t>(secondElementIndex)));
  }

  template <class T>
  static void Shuffle(std::vector<T>* list) {
    if (IsNullOrEmpty(list)) return;
    RYExtensions::ShuffleInPlace(*list);
  }

  // Reseeds the shared generator first (not for a missing or empty list).
  template <class T>
  static void Shuffle(std::vector<T>* list, int32_t seed) {
    if (IsNullOrEmpty(list)) return;
    engine::Random::InitState(seed);
    RYExtensions::ShuffleInPlace(*list);
  }

  template <class T>
  static std::optional<std::string> CreateCSV(const std::vector<T>* list, char separator) {
    if (list == nullptr) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < list->size(); ++i) {
      if (i > 0) out.push_back(separator);
      out += RYExtensions::TextOf((*list)[i]);
    }
    return out;
  }

  // "empty" for no items; marks from the first two characters of `delimiters`.
  template <class T>
  static std::string Log(const std::vector<T>* list, const std::string& separator, const std::optional<std::string>& delimiters) {
    if (list == nullptr) throw std::invalid_argument("Log: list is missing");
    if (list->empty()) return "empty";
    const bool marks = delimiters && delimiters->size() >= 2;
    std::string out;
    if (marks) out.push_back((*delimiters)[0]);
    for (size_t i = 0; i < list->size(); ++i) {
      if (i > 0) out += separator;
      out += RYExtensions::TextOf((*list)[i]);
    }
    if (marks) out.push_back((*delimiters)[1]);
    return out;
  }
};
