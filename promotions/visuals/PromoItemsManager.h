#pragma once
// Fills a promotion visual's item views from what the offer's product grants
// besides itself (the product's extra products), in their configured order,
// one per slot. The slots bound what is shown: extra products past the last
// slot are left out.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class PromoDynamicItem;

class PromoItemsManager : public engine::MonoBehaviour {
 public:
  // Id of an extra product by its key: the currencies by name, anything else by number; none when bad.
  static std::optional<int32_t> ItemIdOfKey(const std::string& key);

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;

  // Scene data; an empty entry skips its extra product.
  std::vector<engine::Ref<PromoDynamicItem>> promoItemsOrder;
};
