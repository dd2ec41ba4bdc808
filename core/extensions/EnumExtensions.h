#pragma once

#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"

class EnumExtensions {
 public:
  // A declared value of the registered enumeration E, drawn uniformly with the
  // engine's shared generator; the zero value when E is not registered.
  template <class E>
  static E GetRandomItem(E /*unused*/) {
    const auto* info = engine::TypeRegistry::Instance().FindEnum<E>();
    if (info == nullptr || info->entries.empty()) return E{};
    const int index = engine::Random::Range(0, static_cast<int>(info->entries.size()));
    return static_cast<E>(info->entries[static_cast<size_t>(index)].second);
  }
};
