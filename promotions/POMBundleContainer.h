#pragma once
// The root of a POM promotion's view bundle: the section's header and prize
// blocks, one content block and one card style per product, the dividers'
// colours and the bundle's own text ids.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Tuple.h"
#include "downloads/AssetBundleContainer.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "promotions/POMItemUIDataSO.h"

class POMBundleContainer : public AssetBundleContainer {
 public:
  engine::Color divider1Color{1, 1, 1, 1}, divider2Color{1, 1, 1, 1};
  // Views kept inactive under the root; the section instantiates copies.
  engine::Ref<engine::GameObject> header;
  engine::Ref<engine::GameObject> prize;
  // One per card in item order; an entry may be empty.
  std::vector<engine::Ref<engine::GameObject>> itemsCotent;
  std::vector<POMItemUIDataSO> itemsUIData;
  std::vector<StringTuple> localizationIds;

  int32_t GetChildCount() override;
  // The bundle's replacement for `id`, or `id` itself.
  std::string GetLocalizationId(const std::string& id) const { return GetLocalizationId(localizationIds, id); }
  static std::string GetLocalizationId(const std::vector<StringTuple>& ids, const std::string& id);

  void Fields(engine::FieldVisitor& v) override;
};
