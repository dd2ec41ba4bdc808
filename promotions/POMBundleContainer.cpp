/*
 * Exposes the bundle root's serialized fields after those of its base class, and swaps text ids
 * for the bundle's own replacements through a linear search.
 */
#include "promotions/POMBundleContainer.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(POMBundleContainer, engine::Behaviour);

void POMBundleContainer::Fields(engine::FieldVisitor& v) {
  AssetBundleContainer::Fields(v);
  v.Field("divider1Color", divider1Color);
  v.Field("divider2Color", divider2Color);
  v.Field("header", header);
  v.Field("prize", prize);
  v.Field("itemsCotent", itemsCotent);
  v.Field("itemsUIData", itemsUIData);
  v.Field("localizationIds", localizationIds);
}

int32_t POMBundleContainer::GetChildCount() { return static_cast<int32_t>(transform()->childCount()); }

std::string POMBundleContainer::GetLocalizationId(const std::vector<StringTuple>& ids, const std::string& id) {
  if (id.empty()) return id;
  // The first match wins, so a later tuple with the same id is never reached; an id without a
  // match comes back unchanged.
  for (const StringTuple& tuple : ids)
    if (tuple.First == id) return tuple.Second;
  return id;
}
