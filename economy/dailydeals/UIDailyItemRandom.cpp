#include "economy/dailydeals/UIDailyItemRandom.h"

#include "config/ConfigurationManager.h"
#include "config/records/FakeProductData.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/UIData.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIDailyItemRandom, UIDailyDealsItem);

void UIDailyItemRandom::Fields(engine::FieldVisitor& v) {
  UIDailyDealsItem::Fields(v);
  v.Field("icon", icon);
  v.Field("tfRarity", tfRarity);
  v.Field("rarityGO", rarityGO);
  v.Field("rarityBg", rarityBg);
  v.Field("premiumColor", premiumColor);
  v.Field("vipColor", vipColor);
  v.Field("cardCountGO", cardCountGO);
  v.Field("tfCardCount", tfCardCount);
}

void UIDailyItemRandom::OnSetup(const DailyDeals::OfferItemData& itemData) {
  UIDailyDealsItem::OnSetup(itemData);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<FakeProductData> placeholder =
      config != nullptr ? config->GetProductPlaceholderInfo(itemData.productId) : nullptr;
  const UIData* ui = UIData::Get();
  // Without a record or the shared sprites, icon and tag keep their previous look.
  if (placeholder && ui != nullptr) {
    using Type = FakeProductData::FakeProductType;
    using Filter = FakeProductData::FakeProductFilter;
    const Filter rarity = placeholder->filter;
    std::shared_ptr<engine::Sprite> sprite;
    // Skills are never tagged, whatever their filter, matching their single sprite below. A vip
    // ball, by contrast, gets the vip ball sprite, the vip text and vipColor.
    const bool tagged = placeholder->type != Type::skill && (rarity == Filter::vip || rarity == Filter::premium);
    switch (placeholder->type) {
      case Type::ball:
        // Any filter other than vip or premium falls to the common sprite.
        sprite = rarity == Filter::vip       ? ui->RandomVipBallSprite
                 : rarity == Filter::premium ? ui->RandomPremiumBallSprite
                                             : ui->RandomCommonBallSprite;
        break;
      case Type::skill:
        sprite = ui->RandomSkillSprite;
        break;
      case Type::item:
        sprite = rarity == Filter::vip       ? ui->RandomVipItemSprite
                 : rarity == Filter::premium ? ui->RandomPremiumItemSprite
                                             : ui->RandomCommonItemSprite;
        break;
    }
    if (icon) icon->SetSprite(sprite);
    // Set for both outcomes, so a tag shown by an earlier setup disappears when the new item has
    // none.
    if (rarityGO) rarityGO->SetActive(tagged);
    if (tagged) {
      const bool vip = rarity == Filter::vip;
      if (tfRarity) tfRarity->SetText(LocalizationManager::Localized(vip ? "items_vip_tag" : "items_premium_tag"));
      if (rarityBg) rarityBg->SetColor(vip ? vipColor : premiumColor);
    }
  }
  ShowCardCount(cardCountGO, tfCardCount, itemData.productQuantity);
}
