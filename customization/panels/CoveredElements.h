#pragma once
// What the balls and stats panels switch off while the shop or a full-screen
// panel lies over them: unseen, the elements only cost frames. Covers nest, so
// each removal takes one back and only the last (or a forced one) shows them.

#include <cstdint>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

class CoveredElements {
 public:
  using Elements = std::vector<engine::Ref<engine::GameObject>>;

  static void Cover(const Elements& elements, int32_t& covers);
  static void Uncover(const Elements& elements, int32_t& covers, bool forced);

 private:
  static void SetActive(const Elements& elements, bool active);
};
