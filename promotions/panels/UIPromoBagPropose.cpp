/*
 * Offers one bag at a price and either forwards the purchase or hands control back to the
 * bag-opening page. OnShow picks the product from the class-wide category and leaves it in
 * productId_, productData_ and withDiscount; the buy handler works from those, so OnShow has to
 * run before a press. An affordable buy closes the panel at once, while the close button plays the
 * ordinary exit and then informs the page. Update removes the panel once its animator is back in
 * the start state.
 */
#include "promotions/panels/UIPromoBagPropose.h"

#include <algorithm>
#include <cctype>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/records/BagData.h"
#include "config/records/ProductData.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "core/TextPlaceholders.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

using Quillon::Core::ReplacedAll;

// Class-wide: back to its start value with each engine.
const bool kResetRegistered = (engine::OnEngineReset([] { UIPromoBagPropose::bagCategory = 0; }), true);
// Hash of the full path, layer name included, because it is compared with fullPathHash; the bare
// state name would give another value.
const int32_t kStartStateHash = engine::StringToHash("Base Layer.PopupStart");

using Category = BagData::BagCategory;

void Show(engine::Component* c, bool visible) {
  if (c != nullptr) c->gameObject()->SetActive(visible);
}

// The sound hook may be unset, in which case the panel stays silent.
void PlaySound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

}  // namespace

void UIPromoBagPropose::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("tfTitle", tfTitle);
  v.Field("tfDiscount", tfDiscount);
  v.Field("tfPreviousPrice", tfPreviousPrice);
  v.Field("previousCashIcon", previousCashIcon);
  v.Field("previousGoldIcon", previousGoldIcon);
  v.Field("lineRect", lineRect);
  v.Field("tfPrice", tfPrice);
  v.Field("cashIcon", cashIcon);
  v.Field("goldIcon", goldIcon);
  v.Field("buyBtn", buyBtn);
  v.Field("closeBtn", closeBtn);
  v.Field("tfBuy", tfBuy);
  v.Field("anim", anim);
  v.Field("iconProduct", iconProduct);
  v.Field("discountRoot", discountRoot);
  v.Field("priceRootRect", priceRootRect);
}

// The back key has its own entry, but OnBackButtonAction forwards to Signal_OnCloseRelease, so it
// does just what the close button does.
const engine::MessageTable& UIPromoBagPropose::Messages() const {
  using P = UIPromoBagPropose;
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnBuyRelease", &P::Signal_OnBuyRelease),
       engine::Message("Signal_OnCloseRelease", &P::Signal_OnCloseRelease),
       engine::Message("OnBackButtonAction", &P::OnBackButtonAction)});
  return table;
}

// Each branch knows only its own kind of category: the discounted one matches the promo values,
// the other the plain ones, and whatever is left becomes the common bag. So vip with a discount
// gives "promo_bag_common".
std::string UIPromoBagPropose::ProductIdFor(int32_t category, bool discounted) {
  const auto c = static_cast<Category>(category);
  if (!discounted) return c == Category::vip ? "bag_vip" : c == Category::premium ? "bag_premium" : "bag_common";
  std::string id = c == Category::vipPromo ? "promo_bag_vip" : c == Category::premiumPromo ? "promo_bag_premium" : "promo_bag_common";
  // The test is looked up by the plain id, so the suffix can only be added afterwards. Regular
  // bags returned earlier and never get it.
  if (const ReroraABTests* tests = ReroraABTests::Instance(); tests != nullptr && tests->IsBagABTested(id)) id += "_abtest";
  return id;
}

void UIPromoBagPropose::OnShow() {
  UIScenePanel::OnShow();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // Set anew at each showing, as an earlier one may have lowered it. The discount survives only if
  // the bag is configured, the price tests offer it and its product exists; the layout below
  // relies on the final value.
  withDiscount = true;
  const auto bag = config != nullptr ? config->GetBagInfo(static_cast<Category>(bagCategory)) : nullptr;
  const ReroraABTests* tests = ReroraABTests::Instance();
  if (bag == nullptr || tests == nullptr || !tests->ArePromoBagsAvailable(bag->id)) withDiscount = false;
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUIPromoBagProposeEnter();
  productId_ = ProductIdFor(bagCategory, withDiscount);
  productData_ = config != nullptr ? config->GetProductInfo(productId_) : nullptr;
  if (productData_ == nullptr && withDiscount) {
    // A discount the catalogue does not sell: the regular bag is offered instead.
    engine::Debug::LogWarning("[UIPromoBagPropose] no product " + productId_ + "; the regular bag is offered");
    withDiscount = false;
    productId_ = ProductIdFor(bagCategory, false);
    productData_ = config != nullptr ? config->GetProductInfo(productId_) : nullptr;
  }
  if (discountRoot) discountRoot->SetActive(withDiscount);
  if (priceRootRect) {
    const engine::Vector3 at = priceRootRect->localPosition();
    // Absolute heights, so repeated showings do not drift: with a discount the price row sits 30
    // units lower than without. Only x is kept from the scene.
    priceRootRect->SetLocalPosition({at.x, withDiscount ? -40.0f : -10.0f, 0.0f});
  }
  // Any currency other than "cash" is shown with the gold icon, and so is a missing product.
  const bool cash = productData_ != nullptr && productData_->currency == "cash";
  using Quillon::Core::StringUtils;
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized("openbag_onemore"));
  if (tfBuy) {
    std::string label = LocalizationManager::Localized("menu_buy");
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which bytes outside ASCII can be where char is signed.
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char ch) { return std::toupper(ch); });
    tfBuy->SetText(label);
  }
  Show(cashIcon.get(), cash);
  Show(goldIcon.get(), !cash);
  // Without a product the panel still opens, with a blank price; the buy handler then treats it as
  // not affordable.
  if (tfPrice) tfPrice->SetText(productData_ != nullptr ? StringUtils::FormatGroupSeparator(productData_->price) : "");
  if (iconProduct)
    if (const UIData* data = UIData::Get()) iconProduct->SetSprite(data->GetBagSprite(productId_));
  if (withDiscount && productData_ != nullptr) {
    if (tfDiscount)
      tfDiscount->SetText(ReplacedAll(LocalizationManager::Localized("menu_discount_perc"), "$", std::to_string(productData_->freePercentage)));
    const std::string previous = StringUtils::FormatGroupSeparator(productData_->previousPrice);
    if (tfPreviousPrice) tfPreviousPrice->SetText(previous);
    Show(previousCashIcon.get(), cash);
    Show(previousGoldIcon.get(), !cash);
    // The line's width follows the length of the old price: five characters give 15 * 5 = 75, a
    // single one gives 15 and is raised to 20, and fourteen give 210 and are cut to 200.
    if (lineRect)
      lineRect->SetSizeDelta({std::clamp(rowWidthMult * static_cast<float>(previous.size()), minRowWidth, maxRowWidth), 2.0f});
  }
  // An affordable buy hides both buttons, so a panel shown again has to bring them back.
  Show(buyBtn.get(), true);
  Show(closeBtn.get(), true);
  PlaySound("menu_congratulation_panel");
  if (engine::Animator* a = anim.get()) {
    a->Play("PopupStart", 0, 0.0f);
    a->SetBool("entering", true);
  }
  exiting = false;
}

// Decides first whether the player can pay, then forwards the product to the game in either case.
// Only an affordable press starts the exit; otherwise the panel stays open and can be pressed
// again.
void UIPromoBagPropose::Signal_OnBuyRelease() {
  if (exiting) return;
  PlaySound("click");
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const PlayerData* player = PlayerData::Instance();
  bool affordable = false;
  if (config != nullptr && player != nullptr && productData_ != nullptr) {
    // The price lookup can throw on a malformed entry. The error is logged and the press goes on
    // as one that cannot be paid.
    try {
      const CostData cost = config->GetProductCost(productId_);
      const auto currency = cost.currencyType() == CostData::CurrencyType::HardCurrency
                                ? PlayerData::CurrencyType::HardCurrency
                                : PlayerData::CurrencyType::SoftCurrency;
      affordable = player->CanAfford(currency, cost.cost);
    } catch (const ConfigurationFormatError& e) {
      engine::Debug::LogError(std::string("[UIPromoBagPropose] no price for ") + productId_ + ": " + e.what());
    }
  }
  // Close raises `exiting` before the purchase is requested below, so a second press returns at
  // the top and cannot send a second request.
  if (affordable) {
    Show(buyBtn.get(), false);
    Show(closeBtn.get(), false);
    Close(true);
  }
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  // The bag bought is the one shown; an unaffordable press only leads to the shop.
  game->BuyProductByPurchaseId(productId_, 0, 0.0f);
  // A promotion bag only once its purchase is on its way: the shop detour and
  // a request that could not be sent buy nothing.
  if (affordable && game->IsPurchasePending()) game->BoughtAPromoBag = withDiscount;
}

void UIPromoBagPropose::Signal_OnCloseRelease() {
  PlaySound("click");
  Close(false);
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUIPromoBagProposeClosed();
  UIManager* pages = UIManager::Instance();
  // Looks for the bag page on the active page's object; when another page is active, nobody is
  // told of the closing.
  auto* bagPage = pages != nullptr && pages->ActivePage() != nullptr
                      ? pages->ActivePage()->gameObject()->GetComponent<UIOpenBagPage>()
                      : nullptr;
  if (bagPage == nullptr) return;
  if (UIOpenBagPage::promoBagFromBackButton) {
    // A one-shot flag, lowered before the handler runs so that neither the handler nor a later
    // proposal finds it still set.
    UIOpenBagPage::promoBagFromBackButton = false;
    bagPage->Signal_OnBackRelease();
  } else {
    bagPage->OnClosePromoBagPropose();
  }
}

// With `immediate` the animator jumps to 99% of the start state instead of playing the exit. That
// is the state Update waits for, so the panel goes without the usual delay.
void UIPromoBagPropose::Close(bool immediate) {
  if (exiting) return;
  exiting = true;
  if (engine::Animator* a = anim.get()) {
    a->SetBool("entering", false);
    if (immediate) a->Play(kStartStateHash, 0, 0.99f);
  }
}

void UIPromoBagPropose::Update() {
  if (!exiting) return;
  // Without an animator there is no exit to wait for, and the panel is removed on the first Update
  // after Close.
  if (!anim || anim->GetCurrentAnimatorStateInfo(0).fullPathHash == kStartStateHash) {
    exiting = false;
    UIRoot::RemovePromoBagProposePanel();
  }
}

ENGINE_REGISTER_TYPE(UIPromoBagPropose, UIScenePanel);
