#include "economy/ZeviveDoVari.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ZeviveDoVari, engine::Component);

std::optional<float> ZeviveDoVari::TrackablePrice(int32_t tier) const {
  auto it = priceMatrix_.find(tier);
  if (it == priceMatrix_.end()) return std::nullopt;
  return it->second;
}
