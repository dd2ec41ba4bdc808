/*
 * Setup looks up the bag behind a product, fills in the texts, lays out the card sections and
 * shows the price, then for a daily deal adds the purchases left and listens for the end of the
 * deals. A product without bag data, or a daily deal that is no longer waiting, removes the panel
 * instead. Buying is handed to the shop page found on the front popup. The subscription made in
 * Setup is dropped after the exit animation or, at the latest, in OnDestroy.
 */
#include "economy/panels/UIShopBagsDescriptionPanel.h"

#include <algorithm>
#include <cctype>

#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "economy/CorvellDailyDealsManager.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "economy/shop/UIShopBagItem.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "economy/panels/UIBagCardSection.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UIShopBagsDescriptionPanel, UIDynamic::UIDynamicPanel);

namespace {

// Ignores a missing section. A hidden section is not moved, so the position passed for it has no
// effect.
void Place(const engine::Ref<UIBagCardSection>& section, bool shown, const engine::Vector3& at) {
  if (!section) return;
  section->gameObject()->SetActive(shown);
  if (shown) section->transform()->SetLocalPosition(at);
}

}  // namespace

void UIShopBagsDescriptionPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescr", tfDescr);
  v.Field("tfCost", tfCost);
  v.Field("tfYouCanPurchase", tfYouCanPurchase);
  v.Field("premiumCards", premiumCards);
  v.Field("vipCards", vipCards);
  v.Field("currencyIcon", currencyIcon);
  v.Field("imgProductIcon", imgProductIcon);
  v.Field("btClose", btClose);
}

const engine::MessageTable& UIShopBagsDescriptionPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnCloseRelease", &UIShopBagsDescriptionPanel::Signal_OnCloseRelease),
       engine::Message("Signal_OnBuyRelease", &UIShopBagsDescriptionPanel::Signal_OnBuyRelease),
       engine::Message("OnBackButtonAction", &UIShopBagsDescriptionPanel::OnBackButtonAction)});
  return table;
}

// Names containing "vip" take an extra suffix: "vip" gives "shop_vip_bag_title", while "gold"
// gives "shop_gold_bag". The search is case-sensitive, so the name must already be in lower case.
std::string UIShopBagsDescriptionPanel::TitleKey(const std::string& lowerName) {
  return lowerName.find("vip") != std::string::npos ? "shop_" + lowerName + "_bag_title" : "shop_" + lowerName + "_bag";
}

std::string UIShopBagsDescriptionPanel::RemainingText(int32_t remaining) {
  if (remaining == 1) return {};
  std::string text = LocalizationManager::Localized("n_purchase_remaining");
  const std::string count = std::to_string(remaining);
  // With 3 purchases left, each '$' of the text becomes "3". Searching on from behind the inserted
  // digits guarantees that the loop moves forward.
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + count.size()))
    text.replace(at, 1, count);
  return text;
}

// Records where the two sections stand before any Setup has moved them. It must run only once:
// after a bag with a single kind of card, that section stands in the middle, and reading it again
// would lose its own place.
void UIShopBagsDescriptionPanel::PageInitialize() {
  if (premiumCards) premiumPosition = premiumCards->transform()->localPosition();
  if (vipCards) vipPosition = vipCards->transform()->localPosition();
  pageInitialized_ = true;
}

void UIShopBagsDescriptionPanel::Setup(const ProductData& data, bool dailyDeal) {
  if (!pageInitialized_) PageInitialize();
  currentProduct = data;
  forDailyDeal = dailyDeal;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<BagData> bag = config != nullptr ? config->GetBagInfo(data.productId) : nullptr;
  if (!bag) {
    // Nothing to describe: leave rather than show another bag's contents.
    engine::Debug::LogWarning("[UIShopBagsDescriptionPanel] no bag description for product " + data.id);
    UIRoot::RemoveShopBagsDescriptionPanel();
    return;
  }
  if (imgProductIcon)
    if (const UIData* ui = UIData::Get()) imgProductIcon->SetSprite(ui->GetBagSprite(bag->category));
  std::string name = BagData::CategoryName(bag->category);
  // The cast to unsigned char matters because std::tolower is undefined for negative char values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized(TitleKey(name)));
  if (tfDescr) tfDescr->SetText(LocalizationManager::Localized(DescriptionKey(name)));

  const bool premium = bag->premiumCards > 0;
  const bool vip = bag->vipCards > 0;
  if (premium && premiumCards) premiumCards->Setup(*bag, false);
  if (vip && vipCards) vipCards->Setup(*bag, true);
  // Computed from the recorded positions, not the current ones, so repeated Setup calls do not
  // drift. With x at -200 and 100, a lone section is centred at -50.
  const engine::Vector3 middle = (premiumPosition + vipPosition) * 0.5f;
  if (premium && vip) {
    Place(premiumCards, true, premiumPosition);
    Place(vipCards, true, vipPosition);
  } else if (premium) {
    Place(premiumCards, true, middle);
    Place(vipCards, false, vipPosition);
  } else if (vip) {
    Place(vipCards, true, middle);
    Place(premiumCards, false, premiumPosition);
  }
  // Shows the product's own price first; a daily deal sold as an in-app purchase overwrites it
  // further down.
  UIShopBagItem::ShowPrice(currentProduct, tfCost.get(), currencyIcon.get());

  if (!forDailyDeal) {
    if (tfYouCanPurchase) tfYouCanPurchase->gameObject()->SetActive(false);
    return;
  }
  CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance();
  const std::shared_ptr<DailyDeals::DailyOffer> deal = deals != nullptr ? deals->GetWaitingDeal() : nullptr;
  // The deal may have ended before the panel was filled, and then there is nothing left to sell.
  if (!deal) {
    UIRoot::RemoveShopBagsDescriptionPanel();
    return;
  }
  const int32_t remaining = deal->GetRemaining();
  if (tfYouCanPurchase) tfYouCanPurchase->gameObject()->SetActive(true);
  // An in-app purchase shows the store's own price string, or a notice when the store is missing
  // or does not offer the product. The icon's parent is hidden as well, since no game currency is
  // spent.
  if (deal->offerData && deal->offerData->IsInappPurchase) {
    ZeviveDoVari* store = ZeviveDoVari::Instance();
    const std::string& id = deal->offerData->InappPurchaseId;
    if (tfCost)
      tfCost->SetText(store != nullptr && store->IsProductAvailable(id) ? store->GetPriceString(id)
                                                                        : LocalizationManager::Localized("deal_not_available"));
    if (currencyIcon)
      if (engine::Transform* parent = currencyIcon->transform()->parent()) parent->gameObject()->SetActive(false);
  }
  // Setup can run again on the same panel, and the flag keeps it from subscribing twice. The
  // manager cannot be null here because the deal came from it.
  if (!subscribed_) {
    deals->Subscribe(this);
    subscribed_ = true;
  }
  if (tfYouCanPurchase) tfYouCanPurchase->SetText(RemainingText(remaining));
}

void UIShopBagsDescriptionPanel::Signal_OnCloseRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  UIRoot::RemoveShopBagsDescriptionPanel();
}

void UIShopBagsDescriptionPanel::Signal_OnBuyRelease() {
  // A tap during the exit animation must not start a purchase.
  if (!UIRoot::IsInputValid() || exiting) return;
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  UIShopScrollerPage* shop = front != nullptr ? front->GetComponent<UIShopScrollerPage>() : nullptr;
  if (shop != nullptr) {
    // The deal flag travels with the product, so the page knows which kind of purchase was asked
    // for.
    shop->Signal_OnBuyBagRelease(currentProduct, forDailyDeal);
  } else {
    UIRoot::RemoveShopBagsDescriptionPanel();
  }
}

void UIShopBagsDescriptionPanel::OnExitAnimationEnded() {
  // A panel that has since been set up for an ordinary bag skips this, and OnDestroy then drops
  // any earlier subscription.
  if (forDailyDeal) Unsubscribe();
  UIDynamicPanel::OnExitAnimationEnded();
}

void UIShopBagsDescriptionPanel::OnDealsAreEnding() { UIRoot::RemoveShopBagsDescriptionPanel(); }

void UIShopBagsDescriptionPanel::Unsubscribe() {
  if (!subscribed_) return;
  // Cleared before the manager is looked up, so a second call does nothing even if the manager is
  // already gone.
  subscribed_ = false;
  if (CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance()) deals->Unsubscribe(this);
}

void UIShopBagsDescriptionPanel::OnDestroy() {
  // Covers a panel destroyed without an exit animation; the manager was given this object's
  // pointer and must not keep it beyond this point.
  Unsubscribe();
  UIDynamicPanel::OnDestroy();
}
