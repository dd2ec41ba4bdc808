/*
 * Names a placeholder's kind and rarity and hashes it by those names.
 */
#include "config/records/FakeProductData.h"

#include <string>

const char* FakeProductData::TypeName(FakeProductType type) {
  switch (type) {
    case FakeProductType::ball: return "ball";
    case FakeProductType::skill: return "skill";
    case FakeProductType::item: return "item";
  }
  // Reached only by a number outside the enumeration that was cast to it.
  return "item";
}

const char* FakeProductData::FilterName(FakeProductFilter filter) {
  switch (filter) {
    case FakeProductFilter::none: return "none";
    case FakeProductFilter::vip: return "vip";
    case FakeProductFilter::premium: return "premium";
    case FakeProductFilter::common: return "common";
  }
  return "none";
}

// Uses the same two fields as Equals and leaves the id out, as equal keys must hash alike: a vip
// ball hashes "ballvip" whatever its id.
size_t FakeProductData::GetHashCode() const {
  return std::hash<std::string>()(std::string(TypeName(type)) + FilterName(filter));
}
