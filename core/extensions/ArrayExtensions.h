/*
 * Static helpers over vectors passed by pointer. Those that return an item or a new array throw
 * when the pointer is null, while Shuffle and Swap then do nothing, as they do for an empty array.
 */
#pragma once
// Array helpers; a null pointer is the missing array.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/extensions/ListExtensions.h"

class ArrayExtensions {
 public:
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* array) {
    return array == nullptr || array->empty();
  }

  // The item at idx clamped into the array; the default for an empty one.
  template <class T>
  static T GetClamped(const std::vector<T>* array, int32_t idx) {
    if (array == nullptr) throw std::invalid_argument("GetClamped: array is missing");
    if (array->empty()) return T{};
    // Signed, so a negative idx compares correctly: with four items, -3 gives item 0 and 9 gives
    // item 3.
    const int64_t last = static_cast<int64_t>(array->size()) - 1;
    return (*array)[static_cast<size_t>(std::clamp<int64_t>(idx, 0, last))];
  }

  // Copies the part both lengths share and leaves the rest at T's default: {1, 2, 3} becomes {1,
  // 2, 3, 0, 0} for length 5 and {1, 2} for length 2.
  template <class T>
  static std::vector<T> RecreateWithNewLength(const std::vector<T>* array, int32_t newLength) {
    if (array == nullptr) throw std::invalid_argument("RecreateWithNewLength: array is missing");
    if (newLength < 0) throw std::out_of_range("RecreateWithNewLength: negative length");
    std::vector<T> result(static_cast<size_t>(newLength));
    std::copy_n(array->begin(), std::min(array->size(), result.size()), result.begin());
    return result;
  }

  template <class T>
  static void Shuffle(std::vector<T>* array) {
    if (IsNullOrEmpty(array)) return;
    RYExtensions::ShuffleInPlace(*array);
  }

  template <class T>
  static void Swap(std::vector<T>* array, int32_t firstElementIndex, int32_t secondElementIndex) {
    if (IsNullOrEmpty(array)) return;
    // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
    // throws as well.
    std::swap(array->at(static_cast<size_t>(firstElementIndex)), array->at(static_cast<size_t>(secondElementIndex)));
  }
};
