/*
 * Fills one currency pack of the popup shop and starts its purchase when tapped. Setup picks the
 * icon and product id from the row and the currency, then takes the amounts from the product's
 * record and the price text from the store. A tap works out the product id again from the same row
 * and currency, so Setup has to run before the first tap. The popup's shared buyingObject flag
 * marks a purchase in progress.
 */
#include "economy/shop/UIShopCashGoldItem.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "economy/UIShopPopup.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Application.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIShopCashGoldItem, engine::MonoBehaviour);

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

void UIShopCashGoldItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("icon", icon);
  v.Field("OfferGo", OfferGo);
  v.Field("tfOfferPerc", tfOfferPerc);
  v.Field("PrevPriceGo", PrevPriceGo);
  v.Field("tfPrevPrice", tfPrevPrice);
  v.Field("lineRect", lineRect);
  v.Field("tfTotal", tfTotal);
  v.Field("tfPrice", tfPrice);
  v.Field("button", button);
  v.Field("TagGo", TagGo);
  v.Field("tfTag", tfTag);
  v.Field("rowWidthMult", rowWidthMult);
  v.Field("minRowWidth", minRowWidth);
  v.Field("maxRowWidth", maxRowWidth);
}

const engine::MessageTable& UIShopCashGoldItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnClick", &UIShopCashGoldItem::Signal_OnClick)});
  return table;
}

// Returns null, leaving the card without an icon, when the UI data or the icon holder is missing,
// when the row lies outside the currency's template list, or when that row's template is empty.
engine::GameObject* UIShopCashGoldItem::MakeIcon(bool hard) {
  const UIData* data = UIData::Get();
  if (data == nullptr || !icon) return nullptr;
  const auto& templates = hard ? data->hardCurrencyIconGos : data->softCurrencyIconGos;
  if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= templates.size() || !templates[static_cast<size_t>(rowIndex)])
    return nullptr;
  engine::GameObject* made = engine::Instantiate(*templates[static_cast<size_t>(rowIndex)], icon->gameObject());
  if (made == nullptr) return nullptr;
  const float scale = hard ? 0.92f : 0.9f;
  // The icon is centred on its holder and scaled down slightly, with a different factor for each
  // currency.
  made->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  made->transform()->SetLocalScale({scale, scale, scale});
  made->SetActive(true);
  return made;
}

// The widgets are gathered by position, so the order here must match the fields of
// ShopPackAmounts. It is built on each call because it holds raw pointers taken from the
// references at that moment.
ShopPackAmounts UIShopCashGoldItem::Amounts() const {
  return {OfferGo.get(), PrevPriceGo.get(), tfOfferPerc.get(), tfPrevPrice.get(), lineRect.get(), tfTotal.get(),
          rowWidthMult, minRowWidth, maxRowWidth};
}

void UIShopCashGoldItem::Setup(bool hardCurrency, int32_t row) {
  rowIndex = row;
  isHardCurrency = hardCurrency;
  // Only the image component is switched off; its object stays active because the instantiated
  // icon is parented to it.
  if (icon) icon->SetEnabled(false);
  // Each currency's icon is made once and reused when the section switches.
  engine::Ref<engine::GameObject>& shown = hardCurrency ? iconGoldGo : iconCashGo;
  SetActive(hardCurrency ? iconCashGo : iconGoldGo, false);
  // A cached icon is not rebuilt, so a card must keep its row between calls. A failed MakeIcon
  // leaves the reference empty, and the next Setup tries again.
  if (shown)
    shown->SetActive(true);
  else
    shown = MakeIcon(hardCurrency);

  productId = ZeviveDoVari::GetShopProductId(rowIndex, isHardCurrency);
  ZeviveDoVari* store = ZeviveDoVari::Instance();
  // The button takes taps only when the store exists and offers this product.
  if (button) button->SetInteractable(store != nullptr && store->IsProductAvailable(productId));

  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> record = config != nullptr ? config->GetProductInfo(productId) : nullptr;
  if (!record) return;
  Amounts().Show(*record);
  if (tfPrice) tfPrice->SetText(store != nullptr ? store->GetPriceString(productId) : std::string());
  SetActive(TagGo, false);
}

// The network is checked before anything else, so an offline tap reaches the game manager's notice
// and leaves the purchase flag alone.
void UIShopCashGoldItem::Signal_OnClick() {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  // The flag goes up before the store is called, so code that runs inside PurchaseProduct already
  // sees it. After an accepted start it is still up when this method returns.
  UIShopPopup::buyingObject = true;
  ZeviveDoVari* store = ZeviveDoVari::Instance();
  // A refused start (another purchase or a restore runs) ends the tap at once.
  if (store == nullptr || !store->PurchaseProduct(ZeviveDoVari::GetShopProductId(rowIndex, isHardCurrency)))
    UIShopPopup::buyingObject = false;
}
