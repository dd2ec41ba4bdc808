/*
 * Draws an amount of currency in one of two ways: icon with number at normal size, or, for coins
 * in a big offer, an enlarged icon without a number. The big-offer flag has to be set before
 * OnSetup, which reads it.
 */
#include "economy/dailydeals/UIDailyItemCurrencies.h"

#include "core/StringUtils.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIDailyItemCurrencies, UIDailyDealsItem);

void UIDailyItemCurrencies::Fields(engine::FieldVisitor& v) {
  UIDailyDealsItem::Fields(v);
  v.Field("icon", icon);
  v.Field("tfQuantity", tfQuantity);
  v.Field("isBigOffer", isBigOffer);
}

void UIDailyItemCurrencies::OnSetup(const DailyDeals::OfferItemData& itemData) {
  UIDailyDealsItem::OnSetup(itemData);
  const bool cash = PlayerData::ProductIsHardCurrency(itemData.productId);
  const int32_t amount = itemData.productQuantity;
  const UIData* ui = UIData::Get();
  // Cash takes this path even in a big offer, so its amount is always written out.
  if (cash || !isBigOffer) {
    if (icon && ui != nullptr) icon->SetSprite(cash ? ui->GetHardCurrencyIconByQuantity(amount) : ui->GetSoftCurrencyIconByQuantity(amount));
    // Undoes the enlargement a previous big-offer setup may have left on this reused view.
    if (icon) icon->transform()->SetLocalScale(engine::Vector3::one());
    if (tfQuantity) tfQuantity->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(amount));
    return;
  }
  // A big offer of coins shows the pile alone, larger as the amount grows;
  // small amounts borrow a fuller pile so the card does not look empty.
  if (tfQuantity) tfQuantity->SetText("");
  const float scale = IconScale(amount);
  if (icon) {
    // Only the sprite is chosen by the raised amount: 20000 coins use the 55000 sprite, 20001 use
    // their own. The scale still follows the real amount.
    if (ui != nullptr) icon->SetSprite(ui->GetSoftCurrencyIconByQuantity(amount <= 20000 ? 55000 : amount));
    icon->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
  }
}

// Upper bounds are inclusive and tested in rising order: 55000 gives 1.3, 55001 gives 1.4, and
// 800001 gives 1.8.
float UIDailyItemCurrencies::IconScale(int32_t coins) {
  if (coins <= 55000) return 1.3f;
  if (coins <= 115000) return 1.4f;
  if (coins <= 260000) return 1.5f;
  if (coins <= 800000) return 1.6f;
  return 1.8f;
}
