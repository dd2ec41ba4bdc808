#pragma once
// A product id that stands for a random card of a kind and rarity in prize
// and deal displays.

#include <cstddef>
#include <cstdint>
#include <functional>

class FakeProductData {
 public:
  enum class FakeProductType : int32_t { ball = 0, skill = 1, item = 2 };
  enum class FakeProductFilter : int32_t { none = 0, vip = 1, premium = 2, common = 3 };

  int32_t id = 0;
  FakeProductType type = FakeProductType::item;
  FakeProductFilter filter = FakeProductFilter::none;

  // Placeholders of the same kind and rarity are equal whatever their ids,
  // so one can key what a deal gave per kind and rarity.
  bool Equals(const FakeProductData& other) const { return type == other.type && filter == other.filter; }
  bool operator==(const FakeProductData& other) const { return Equals(other); }
  // The hash of the kind's name followed by the rarity's name.
  size_t GetHashCode() const;
  static const char* TypeName(FakeProductType type);
  static const char* FilterName(FakeProductFilter filter);
};

namespace std {
template <>
struct hash<FakeProductData> {
  size_t operator()(const FakeProductData& placeholder) const { return placeholder.GetHashCode(); }
};
}  // namespace std
