/*
 * Draws one daily offer and turns a press on it into a purchase dialog. SetupDeal is the centre:
 * it stores the offer, then fills titles, price and item views from it, and the other methods read
 * that stored offer. Item views are built on the first setup and updated in place on later ones.
 * Awake subscribes to the deals manager, whose card updates run SetupDeal again; store price
 * refreshes redraw just the price. Entrance and exit animation touch the view's transform and
 * clips, not the offer.
 */
#include "economy/dailydeals/UIDailyDealsOfferItem.h"

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "core/StringUtils.h"
#include "customization/BallsManager.h"
#include "economy/CorvellDailyDealsManager.h"
#include "economy/UIinApp.h"
#include "economy/dailydeals/UIDailyDealsItem.h"
#include "economy/dailydeals/UIDailyItemBag.h"
#include "economy/dailydeals/UIDailyItemCurrencies.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIElement.h"

ENGINE_REGISTER_TYPE(UIDailyDealsOfferItem, engine::MonoBehaviour);

namespace {

// The helpers accept unset references, so a layout that lacks a label, icon or panel runs through
// the same code as a full one.
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// The sound hook is a callable that may be unset; the view is then silent.
void Sound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

void SetCurrencyIcon(const engine::Ref<engine::ui::Image>& icon, bool cash) {
  const UIData* ui = UIData::Get();
  if (icon && ui != nullptr) icon->SetSprite(cash ? ui->hardCurrencyBaseIcon : ui->softCurrencyBaseIcon);
}

// Every "$" of `pattern` becomes `value`.
std::string Fill(std::string pattern, const std::string& value) {
  // The search resumes after the inserted text, so a "$" inside the value is kept and cannot loop.
  // With pattern "$ ball" and value "A$", the result is "A$ ball" and the next search starts at
  // index 2.
  for (size_t at = pattern.find('$'); at != std::string::npos; at = pattern.find('$', at + value.size()))
    pattern.replace(at, 1, value);
  return pattern;
}

engine::ui::CanvasGroup* GroupOf(engine::Component* c) { return c->GetComponent<engine::ui::CanvasGroup>(); }

}  // namespace

// The visitor gets the scene references. The offer, its buyable state and the built views are left
// out because SetupDeal supplies them at run time.
void UIDailyDealsOfferItem::Fields(engine::FieldVisitor& v) {
  v.Field("tfTitle", tfTitle);
  v.Field("tfDescription", tfDescription);
  v.Field("tfProductPrice", tfProductPrice);
  v.Field("tfProductPriceDiscounted", tfProductPriceDiscounted);
  v.Field("tfProductPriceMultiple", tfProductPriceMultiple);
  v.Field("tfProductPriceDiscountedMultiple", tfProductPriceDiscountedMultiple);
  v.Field("productCurrencyIcon", productCurrencyIcon);
  v.Field("productCurrencyIconDiscounted", productCurrencyIconDiscounted);
  v.Field("productCurrencyIconMultiple", productCurrencyIconMultiple);
  v.Field("productCurrencyIconDiscountedMultiple", productCurrencyIconDiscountedMultiple);
  v.Field("soldOutPanel", soldOutPanel);
  v.Field("tfSoldOut", tfSoldOut);
  v.Field("multipleContainerGO", multipleContainerGO);
  v.Field("singleContainerGO", singleContainerGO);
  v.Field("inAppSingle", inAppSingle);
  v.Field("inAppDouble", inAppDouble);
  v.Field("softPriceSingle", softPriceSingle);
  v.Field("softPriceDouble", softPriceDouble);
  v.Field("itemContainer", itemContainer);
  v.Field("plusText", plusText);
  v.Field("itemContainers", itemContainers);
  v.Field("animation", animation);
  v.Field("soldOutPanelAnim", soldOutPanelAnim);
  v.Field("animRect", animRect);
}

const engine::MessageTable& UIDailyDealsOfferItem::Messages() const {
  // The table is built once, on first use, and extends the base class's table. The handler is
  // bound by its string, so that text has to match the message being sent.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnBuyRelease", &UIDailyDealsOfferItem::Signal_OnBuyRelease)});
  return table;
}

void UIDailyDealsOfferItem::Awake() {
  if (DailyDeals::DailyDealsManager* deals = DailyDeals::DailyDealsManager::Instance()) {
    deals->Subscribe(this);
    // Set only when a manager was there to subscribe to, so OnDestroy undoes exactly what was
    // done.
    subscribed_ = true;
  }
}

// Both registrations pass this object's own pointer, so they are withdrawn before it goes. Each
// singleton is asked for again because it may already be gone at teardown.
void UIDailyDealsOfferItem::OnDestroy() {
  if (subscribed_)
    if (DailyDeals::DailyDealsManager* deals = DailyDeals::DailyDealsManager::Instance()) deals->Unsubscribe(this);
  if (pricesListened_)
    if (ZeviveDoVari* store = ZeviveDoVari::Instance()) store->RemoveListener(this);
  subscribed_ = pricesListened_ = false;
}

bool UIDailyDealsOfferItem::Multiple() const {
  // Two items alone are not enough: without a container for several, the offer falls back to the
  // single layout, and SetupDeal then builds a view for the first item only.
  return dailyOffer && dailyOffer->offerData && dailyOffer->offerData->items.size() >= 2 && multipleContainerGO;
}

void UIDailyDealsOfferItem::SetupDeal(const std::shared_ptr<DailyDeals::DailyOffer>& offer, bool /*usePrevValue*/,
                                      bool applyBuyableGfx) {
  // An offer without data is ignored and whatever was drawn before stays.
  if (!offer || !offer->offerData) return;
  // Stored before anything is drawn, since Multiple, ShowPrice and InstantiateOfferItem read the
  // member and not the argument.
  dailyOffer = offer;
  const DailyDeals::DailyOfferData& data = *offer->offerData;
  buyable = offer->GetCanBeBought();
  SetText(tfTitle, LocalizationManager::Localized(data.titleTag));
  SetText(tfDescription, LocalizationManager::Localized(data.descriptionTag));

  const bool multiple = Multiple();
  SetActive(singleContainerGO, !multiple);
  SetActive(multipleContainerGO, multiple);
  // A single ball replaces the offer's own texts with the ball's name. If the ball or its data is
  // not found, the texts set above remain.
  if (!multiple && !data.items.empty() && PlayerData::ProductIsBall(data.items[0].productId)) {
    const BallsManager* balls = BallsManager::Get();
    const BallObj* ball = balls != nullptr ? balls->GetBall(data.items[0].productId) : nullptr;
    if (ball != nullptr && ball->BallData) {
      const std::string name = ball->BallData->BallName();
      SetText(tfTitle, Fill(LocalizationManager::Localized("daily_offer_ball_title"), name));
      SetText(tfDescription, name);
    }
  }

  ShowPrice();

  // Item views: kept and updated once built; a big offer of several items
  // spreads them over its containers.
  if (!instantiatedItems.empty()) {
    // Views and items are paired by position up to the shorter list, so an update does not build
    // further views.
    for (size_t i = 0; i < instantiatedItems.size() && i < data.items.size(); ++i)
      instantiatedItems[i]->OnUpdate(data.items[i]);
  } else if (!(data.OfferType == DailyDeals::DailyDealType::BIG && multiple)) {
    // Reached by one-item offers and also by offers of several items that are not BIG; both show
    // the first item alone. An id without a view leaves the list empty, so the next setup tries to
    // build again.
    if (!data.items.empty())
      if (IDailyDealsItemInterface* view = InstantiateOfferItem(data.items[0].productId, itemContainer.get())) {
        view->OnSetup(data.items[0]);
        instantiatedItems.push_back(view);
      }
  } else {
    // Items beyond the number of containers get no view.
    for (size_t i = 0; i < data.items.size() && i < itemContainers.size(); ++i) {
      engine::Transform* parent = itemContainers[i].get();
      IDailyDealsItemInterface* view = InstantiateOfferItem(data.items[i].productId, parent);
      if (view == nullptr) continue;
      view->OnSetup(data.items[i]);
      instantiatedItems.push_back(view);
      if (parent != nullptr) parent->gameObject()->SetActive(true);
      // Each plus sign belongs to the item after it, hence the shift by one: with three items, i =
      // 1 shows plusText[0], i = 2 shows plusText[1], and i = 0 shows none.
      if (i >= 1 && i - 1 < plusText.size()) SetActive(plusText[i - 1], true);
    }
  }

  // When false, the sold-out panel is left as it is, so a caller can refresh texts and prices
  // without touching it.
  if (applyBuyableGfx) {
    if (buyable) {
      SetActive(soldOutPanel, false);
    } else {
      SetActive(soldOutPanel, true);
      SetText(tfSoldOut, LocalizationManager::Localized("sold_out"));
      if (engine::ui::CanvasGroup* group = GroupOf(this)) group->SetInteractable(false);
    }
  }
  // Done last so that the expired text replaces the sold-out text when both apply. It also covers
  // a view set up after the ending has begun.
  const DailyDeals::DailyDealsManager* deals = DailyDeals::DailyDealsManager::Instance();
  if (deals != nullptr && deals->GetThisDealIsEndingIn5Secs()) OnDealsAreEnding();
}

void UIDailyDealsOfferItem::ShowPrice() {
  // Needs a stored offer with data; SetupDeal has checked both before calling.
  const DailyDeals::DailyOfferData& data = *dailyOffer->offerData;
  const bool multiple = Multiple();
  UIinApp* button = (multiple ? inAppDouble : inAppSingle).get();
  const engine::Ref<engine::GameObject>& soft = multiple ? softPriceDouble : softPriceSingle;
  if (data.IsInappPurchase) {
    // ShowPrice runs on each setup, and the flag keeps this view from being added twice. It stays
    // false while there is no store, so a later setup tries again.
    if (!pricesListened_)
      if (ZeviveDoVari* store = ZeviveDoVari::Instance()) {
        store->AddListener(this);
        pricesListened_ = true;
      }
    SetActive(soft, false);
    // RefreshPrices picks buttons by their active flag, so activating this one also makes it
    // eligible for later price refreshes.
    if (button != nullptr) button->gameObject()->SetActive(true);
    ShowStorePrice(button);
    return;
  }
  // The two price forms exclude each other: the store button is hidden before the soft price is
  // shown, so a view that changes kind does not keep both.
  if (button != nullptr) button->gameObject()->SetActive(false);
  SetActive(soft, true);
  // Any currency other than "cash" gets the soft-currency icon.
  const bool cash = dailyOffer->GetCurrency() == "cash";
  SetText(multiple ? tfProductPriceMultiple : tfProductPrice,
          Quillon::Core::StringUtils::FormatGroupSeparator(dailyOffer->GetPrice()));
  SetText(multiple ? tfProductPriceDiscountedMultiple : tfProductPriceDiscounted,
          Quillon::Core::StringUtils::FormatGroupSeparator(dailyOffer->GetDiscount()));
  SetCurrencyIcon(multiple ? productCurrencyIconMultiple : productCurrencyIcon, cash);
  SetCurrencyIcon(multiple ? productCurrencyIconDiscountedMultiple : productCurrencyIconDiscounted, cash);
}

void UIDailyDealsOfferItem::ShowStorePrice(UIinApp* button) {
  if (button == nullptr) return;
  const std::string& product = dailyOffer->offerData->InappPurchaseId;
  ZeviveDoVari* store = ZeviveDoVari::Instance();
  // A missing store is treated like an unavailable product, and no price is asked for in either
  // case.
  if (store == nullptr || !store->IsProductAvailable(product)) {
    button->SetNotAvailable();
    return;
  }
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> entry = config != nullptr ? config->GetProductInfo(product) : nullptr;
  // The previous price is derived from the product's freePercentage. Without a configuration entry
  // it is empty, while the current price is still shown.
  const std::string previous =
      entry ? store->GetPreviousPriceText(product, static_cast<float>(entry->freePercentage)) : std::string();
  button->Setup(store->GetPriceString(product), previous);
}

// Returns null when the id has no view, the parent or template is missing, or the instance carries
// no item view; callers skip such items. The returned pointer is a component of the object
// recorded in itemObjects_.
IDailyDealsItemInterface* UIDailyDealsOfferItem::InstantiateOfferItem(int32_t id, engine::Transform* parent) {
  const std::string name = UIDailyDealsItem::ViewNameFor(id);
  if (name.empty() || parent == nullptr) return nullptr;
  const std::shared_ptr<engine::Template> source = UIDailyDealsItem::TemplateNamed(name);
  if (!source) return nullptr;
  engine::GameObject* made = engine::Instantiate(*source, parent->gameObject());
  if (made == nullptr) return nullptr;
  if (auto* rect = made->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
  auto* view = made->GetComponent<UIDailyDealsItem>();
  if (view == nullptr) {
    // Removed at once so that no object without a view stays under the container.
    engine::Object::DestroyImmediate(made);
    return nullptr;
  }
  itemObjects_.emplace_back(made);
  // This must be settled before the caller runs OnSetup, where the currency and bag views read the
  // flag to choose icon and scale. It counts items directly, so a BIG offer of two is not a big
  // single even when drawn in the single layout.
  const bool bigSingle = dailyOffer && dailyOffer->offerData &&
                         dailyOffer->offerData->OfferType == DailyDeals::DailyDealType::BIG &&
                         dailyOffer->offerData->items.size() == 1;
  if (auto* currency = dynamic_cast<UIDailyItemCurrencies*>(view)) currency->SetIsBigOffer(bigSingle);
  if (auto* bag = dynamic_cast<UIDailyItemBag*>(view)) bag->SetIsBigOffer(bigSingle);
  return view;
}

void UIDailyDealsOfferItem::Signal_OnBuyRelease() {
  if (!UIRoot::IsInputValid() || !dailyOffer || !dailyOffer->offerData) return;
  const DailyDeals::DailyOfferData& data = *dailyOffer->offerData;
  // A store offer whose product cannot be bought ignores the press, before the click sound.
  if (data.IsInappPurchase) {
    const ZeviveDoVari* store = ZeviveDoVari::Instance();
    if (store == nullptr || !store->IsProductAvailable(data.InappPurchaseId)) return;
  }
  Sound("click");
  if (data.items.size() == 1 && PlayerData::ProductIsBag(data.items[0].productId)) {
    // A copy is filled so that the offer's price and currency do not alter the shared
    // configuration record. Without an entry, a default record carries just the three values set
    // below.
    ProductData bag;
    const ConfigurationManager* config = ConfigurationManager::Instance();
    if (const auto entry = config != nullptr ? config->GetProductInfo(data.items[0].productId) : nullptr) bag = *entry;
    bag.productId = data.items[0].productId;
    bag.price = dailyOffer->GetPrice();
    bag.currency = dailyOffer->GetCurrency();
    // The offer's id is handed over before the panel opens, because the panel receives the product
    // and not the offer.
    if (CorvellDailyDealsManager* deals = CorvellDailyDealsManager::GetInstance())
      deals->SetWaitingForConfirmDeal(data.offerID);
    UIRoot::ShowShopBagsDescriptionPanel(bag, true);
    return;
  }
  UIRoot::ShowDailyDealDescriptionPanel(data.offerID);
}

void UIDailyDealsOfferItem::OnConfirmationPopupClosed(bool bought) {
  // Closing without a purchase changes nothing. A confirmed one is passed on by offer id, and this
  // view does not mark itself sold out here.
  if (!bought || !dailyOffer || !dailyOffer->offerData) return;
  if (DailyDeals::DailyDealsManager* deals = DailyDeals::DailyDealsManager::Instance())
    deals->TryBuyDeal(dailyOffer->offerData->offerID);
}

void UIDailyDealsOfferItem::GetReadyForAnimation() {
  // Zero scale hides the view until AssertNoAnimation or the delayed entrance restores it, so one
  // of them has to follow.
  if (animRect) animRect->SetLocalScale(engine::Vector3::zero());
}

void UIDailyDealsOfferItem::AssertNoAnimation() {
  if (!animRect) return;
  animRect->SetLocalScale(engine::Vector3::one());
  animRect->SetLocalRotation(engine::Quaternion::identity());
}

void UIDailyDealsOfferItem::AnimateEntrance(float delay) { StartRoutine(EnterAfter(delay)); }

engine::Routine UIDailyDealsOfferItem::EnterAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  // The clip plays over the final look: a clip without scale keys would
  // otherwise leave the view shrunk.
  AssertNoAnimation();
  // Without an animation the view simply appears in its final look, with no sound.
  if (!animation) co_return;
  Sound("dd_cards");
  animation->Play(kEnterClip);
}

float UIDailyDealsOfferItem::AnimateExit() {
  engine::Animation* a = animation.get();
  if (a == nullptr) return 0.0f;
  const engine::AnimationState* state = a->GetState(kExitClip);
  // Zero also covers a missing clip and a refused play, so a caller that waits for the returned
  // time does not wait for a clip that is not running.
  if (state == nullptr || !a->Play(kExitClip)) return 0.0f;
  return state->length();
}

void UIDailyDealsOfferItem::RefreshPrices() {
  if (!dailyOffer || !dailyOffer->offerData || !dailyOffer->offerData->IsInappPurchase) return;
  // The test uses the button's own active flag, which ShowPrice sets, so a button hidden only
  // through a parent is still refreshed.
  for (UIinApp* button : {inAppSingle.get(), inAppDouble.get()})
    if (button != nullptr && button->gameObject()->activeSelf()) ShowStorePrice(button);
}

// Changes the ribbon alone: the stored offer and its buyable state stay as they were.
void UIDailyDealsOfferItem::OnDealsAreEnding() {
  SetActive(soldOutPanel, true);
  SetText(tfSoldOut, LocalizationManager::Localized("offer_expired"));
  if (soldOutPanelAnim) soldOutPanelAnim->Play();
}

void UIDailyDealsOfferItem::OnDealCardUpdated(const std::string& id, const std::shared_ptr<DailyDeals::DailyOffer>& card) {
  if (!dailyOffer || !dailyOffer->offerData || id != dailyOffer->offerData->offerID || !card) return;
  bool soldOut = false;
  // Compares the old state with the new card, so it has to run before SetupDeal overwrites
  // buyable. Going from true to false plays the ribbon and passes true, which also sets the
  // sold-out text. A card that was already unavailable passes false, so the ribbon is not
  // replayed.
  if (buyable && !card->GetCanBeBought()) {
    SetActive(soldOutPanel, true);
    if (soldOutPanelAnim) soldOutPanelAnim->Play();
    soldOut = true;
  }
  SetupDeal(card, false, soldOut);
}

bool UIDailyDealsOfferItem::RibbonShown() const { return soldOutPanel && soldOutPanel->activeSelf(); }
