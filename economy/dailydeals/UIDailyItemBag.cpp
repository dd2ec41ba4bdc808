/*
 * Draws a bag by looking up its category for the sprite, with the enlarged scale depending on a
 * flag that must be set before OnSetup.
 */
#include "economy/dailydeals/UIDailyItemBag.h"

#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "ui/shell/UIData.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIDailyItemBag, UIDailyDealsItem);

void UIDailyItemBag::Fields(engine::FieldVisitor& v) {
  UIDailyDealsItem::Fields(v);
  v.Field("bagIcon", bagIcon);
  v.Field("tfQuantity", tfQuantity);
  v.Field("isBigOffer", isBigOffer);
}

void UIDailyItemBag::OnSetup(const DailyDeals::OfferItemData& itemData) {
  UIDailyDealsItem::OnSetup(itemData);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<BagData> bag = config != nullptr ? config->GetBagInfo(itemData.productId) : nullptr;
  const UIData* ui = UIData::Get();
  if (bagIcon) {
    // A bag missing from the configuration is drawn with the common category's sprite.
    if (ui != nullptr) bagIcon->SetSprite(ui->GetBagSprite(bag ? bag->category : BagData::BagCategory::common));
    const float scale = isBigOffer ? 1.3f : 1.0f;
    // Set on both paths, so a reused view returns to 1.0 when it is not a big offer.
    bagIcon->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
  }
  // A quantity of 3 reads "x3"; 1 or less clears the label.
  if (tfQuantity)
    tfQuantity->SetText(itemData.productQuantity > 1 ? "x" + std::to_string(itemData.productQuantity) : std::string());
}
