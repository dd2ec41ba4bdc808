/*
 * Builds the shop section with the free coins, free reward and ball deal cells, and above them the
 * big or medium special offers. The scroller first calls OnCreate, which settles visibility and
 * size, then OnInstantiate and OnShow phase by phase, one cell at a time. The deals manager,
 * subscribed to in Awake, reports when a set is ending, has changed or has had a card updated. Two
 * flags steer most paths: isNewOffer decides whether entrances play, and shouldKillDeal hides the
 * special offers. Views are held through references that read null once destroyed, so each walk
 * checks them.
 */
#include "economy/shop/UIShopDailyOffersSection.h"

#include <algorithm>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/records/ProductData.h"
#include "config/records/ShopSectionData.h"
#include "economy/CorvellPiggyBankManager.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/dailydeals/UIDailyDealsOfferItem.h"
#include "economy/shop/ShopPromotions.h"
#include "economy/shop/UIShopBallItem.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerPrefWrapper.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UIShopDailyOffersSection, UIShopDefaultSection);

namespace {

// The hooks are static and would outlive an engine reset, so the reset empties them. The bool
// exists only to run the registration during static initialisation.
const bool registeredReset = (engine::OnEngineReset([] { UIShopDailyOffersSection::hooks() = {}; }), true);

// May be null, so callers check the result before using it.
DailyDeals::DailyDealsManager* Deals() { return DailyDeals::DailyDealsManager::Instance(); }
const std::string& User() { return RYPlayerPref::PlayerPrefWrapper::CurrentUserId(); }

// A missing title or footer counts as zero height, which lets Resize add up the parts without
// checks.
float Height(const engine::Ref<engine::ui::RectTransform>& rect) { return rect ? rect->sizeDelta().y : 0.0f; }

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

engine::Vector2 SizeOf(engine::GameObject* go) {
  auto* rect = go != nullptr ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
  return rect != nullptr ? rect->sizeDelta() : engine::Vector2{0.0f, 0.0f};
}

}  // namespace

void UIShopDailyOffersSection::Fields(engine::FieldVisitor& v) {
  UIShopDefaultSection::Fields(v);
  v.Field("FreeCoinItemTemplate", FreeCoinItemTemplate);
  v.Field("FreeRewardItemTemplate", FreeRewardItemTemplate);
  v.Field("ShopDealItemTemplate", ShopDealItemTemplate);
  v.Field("bigOfferTemplate", bigOfferTemplate);
  v.Field("mediumOfferTemplate", mediumOfferTemplate);
  v.Field("tfUpdatingDeals", tfUpdatingDeals);
  v.Field("tfCountDown", tfCountDown);
  v.Field("childCanvasGroup", childCanvasGroup);
  v.Field("headerHeightWithPromo", headerHeightWithPromo);
  v.Field("headerHeightWithoutPromo", headerHeightWithoutPromo);
  v.Field("mediumOffeserSpacing", mediumOffeserSpacing);
  v.Field("bigOffersYOffset", bigOffersYOffset);
}

bool UIShopDailyOffersSection::ShouldExist() {
  ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr && config->IsNewShopEnabled();
}

bool UIShopDailyOffersSection::IsShown() {
  engine::ui::Canvas* canvas = LocalCanvas();
  return canvas != nullptr && canvas->enabled();
}

// Looks for a living view and not just a non-empty list, because the references stay in the list
// after their views are destroyed.
bool UIShopDailyOffersSection::AreSpecialOfferInstantiated() const {
  return std::any_of(specialOfferInstantiated_.begin(), specialOfferInstantiated_.end(),
                     [](const auto& view) { return view.get() != nullptr; });
}

// The order matters: the base class takes in the data before MyData is asked for, and both the
// visibility and the header height must be settled before Resize uses them.
void UIShopDailyOffersSection::OnCreate(const std::any& data, UIRuvivaScroller* scroller, const std::string& extraData) {
  waitingForUpdate = false;
  scrollAnchor = 0.58f;
  cellList_.clear();
  specialOfferInstantiated_.clear();
  UIShopDefaultSection::OnCreate(data, scroller, extraData);
  if (!MyData()) return;
  SetText(tfUpdatingDeals, "");
  const DailyDeals::DailyDealsManager* deals = Deals();
  isNewOffer = deals != nullptr && deals->isDealNew(User());
  EvaluateDealVisibility();
  CorvellPiggyBankManager* piggy = CorvellPiggyBankManager::Instance();
  const auto& pomActive = UIShopScrollerPage::hooks().pomPromoActive;
  // Either a visible piggy bank or the active promo hook is enough to select the promo header
  // height. An unset hook counts as no promo.
  const bool promo = (piggy != nullptr && piggy->IsPiggyBankVisible()) || (pomActive && pomActive());
  headerHeight_ = promo ? headerHeightWithPromo : headerHeightWithoutPromo;
  Resize();
}

// Listening starts with Awake, which the engine pairs with OnDestroy: the
// scroller creates sections that may be destroyed without ever waking.
void UIShopDailyOffersSection::Awake() {
  UIShopDefaultSection::Awake();
  if (DailyDeals::DailyDealsManager* deals = Deals(); deals != nullptr && !subscribed_) {
    deals->Subscribe(this);
    subscribed_ = true;
  }
}

// Group A of the test shows the offers in all cases. Otherwise a set already seen follows its
// saved killed mark, and a new set is hidden when at least one promotion is running.
void UIShopDailyOffersSection::EvaluateDealVisibility() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  if (tests != nullptr && tests->GetGroupForAbTest(kVisibilityTest) == "A") {
    shouldKillDeal = false;
    return;
  }
  const DailyDeals::DailyDealsManager* deals = Deals();
  if (deals == nullptr) return;
  if (!deals->isDealNew(User())) {
    shouldKillDeal = deals->IsDealKilled(User());
    return;
  }
  const auto& promotions = ShopPromotions::hooks().activePromotions;
  if (promotions && promotions() >= 1) shouldKillDeal = true;
}

// Adds up the section's height and keeps its width. With a cell of 300, header 100, title 40,
// footer 20, description 30, a big offer of 200 and vertical spacing of 10, the height is 490 +
// 210 = 700. Without special offers both the 200 and its spacing drop out.
void UIShopDailyOffersSection::Resize() {
  std::shared_ptr<engine::Template> ball =
      ShopDealItemTemplate.empty() ? nullptr : engine::Template::Load(ShopDealItemTemplate);
  if (ball) elementSize = TemplateSize(*ball);
  cellHeight_ = elementSize.y;
  const DailyDeals::DailyDealsManager* deals = Deals();
  // PlaceCell reads this offset later, so it is cleared here and set again only when offers will
  // be shown above the cells.
  offerYoffset = 0.0f;
  if (deals != nullptr && deals->AreSpecialOffersAvailable() && !shouldKillDeal) {
    std::shared_ptr<engine::Template> big = bigOfferTemplate.empty() ? nullptr : engine::Template::Load(bigOfferTemplate);
    if (big) offerYoffset = TemplateSize(*big).y;
  }
  auto* own = gameObject()->GetComponent<engine::ui::RectTransform>();
  if (own == nullptr) return;
  const float description = tfSectionDescription ? tfSectionDescription->rectTransform()->sizeDelta().y : 0.0f;
  const float offers = offerYoffset > 0.0f ? offerYoffset + spacing.y : 0.0f;
  own->SetSizeDelta({own->sizeDelta().x,
                     cellHeight_ + headerHeight_ + Height(titleRect) + Height(footerRect) + description + offers});
}

// The cells hang from their top edge: their rectangles pivot on the centre.
void UIShopDailyOffersSection::PlaceCell(engine::GameObject* cell, int32_t phase) {
  auto* rect = cell->GetComponent<engine::ui::RectTransform>();
  if (rect == nullptr) return;
  // Phases 0, 1 and 2 become columns -1, 0 and 1 around the centre. With cells 200 wide and
  // spacing 20 they sit at x = -220, 0 and 220.
  const auto column = static_cast<float>(phase - 1);
  // Half the height is taken off because of the centre pivot. With an offset of 200, spacing of 10
  // and a height of 300, the centre lies at -210 - 150 = -360.
  rect->SetAnchoredPosition({column * (elementSize.x + spacing.x), -(offerYoffset + spacing.y) - rect->sizeDelta().y * 0.5f});
}

// Creates a cell, adds it to cellList_, places it and leaves it inactive until OnShow reaches it.
// A null result means nothing was added, so the callers skip their own setup.
engine::GameObject* UIShopDailyOffersSection::MakeCell(const std::string& path, int32_t phase) {
  std::shared_ptr<engine::Template> source = path.empty() ? nullptr : engine::Template::Load(path);
  if (!source) {
    engine::Debug::LogError("Daily offers: no cell template '" + path + "'");
    return nullptr;
  }
  engine::GameObject* parent = childContainer ? childContainer->gameObject() : gameObject();
  engine::GameObject* made = engine::Instantiate(*source, parent);
  if (made == nullptr) return nullptr;
  UIShopPurchaseItem* cell = made->GetComponent<UIShopPurchaseItem>();
  if (cell == nullptr) {
    engine::Debug::LogError("Daily offers: template '" + path + "' has no purchase cell");
    // The unusable object is removed at once, before it gets into the list that OnShow and
    // OnDestroy walk.
    engine::Object::DestroyImmediate(made);
    return nullptr;
  }
  cellList_.emplace_back(cell);
  PlaceCell(made, phase);
  made->SetActive(false);
  return made;
}

// Turns the current ball offer into a product record for the card. Without an offer, its data or
// an item, the card keeps what it shows. Only the first item of the offer is used.
void UIShopDailyOffersSection::FillBallCard(UIShopBallItem& card, int32_t dealIndex) {
  DailyDeals::DailyDealsManager* deals = Deals();
  const std::shared_ptr<DailyDeals::DailyOffer> offer = deals != nullptr ? deals->GetCurrentOfferById(kBallDeal) : nullptr;
  if (!offer || !offer->offerData || offer->offerData->items.empty()) return;
  ProductData record;
  record.productId = offer->offerData->items[0].productId;
  record.id = std::to_string(record.productId);
  record.amount = offer->GetQuantity();
  record.price = offer->GetPrice();
  record.currency = offer->GetCurrency();
  // The two flags ask for the ball's actual count instead of the previous one, and for the buyable
  // look to be applied straight away.
  card.SetupDeal(dealIndex, record, offer->GetCanBeBought(), record.price, record.currency, false, true);
  card.SetForNewDeal(kBallDeal);
}

// A destroyed cell gives a null pointer, which the cast passes on as null, so only living ball
// cards are returned, in creation order.
std::vector<UIShopBallItem*> UIShopDailyOffersSection::BallCards() const {
  std::vector<UIShopBallItem*> cards;
  for (const auto& cell : cellList_)
    if (auto* card = dynamic_cast<UIShopBallItem*>(cell.get())) cards.push_back(card);
  return cards;
}

// Does one step per call and returns true when nothing is left, so the work is spread over several
// calls. Phases 0 to 2 make one cell each and the last phase makes the special offers.
bool UIShopDailyOffersSection::OnInstantiate(int32_t phase) {
  if (!MyData()) return true;
  DailyDeals::DailyDealsManager* deals = Deals();
  const bool offersShown = deals != nullptr && deals->AreSpecialOffersAvailable() && !shouldKillDeal;
  // Without special offers the cells move up under the header.
  if (!offersShown && phase <= 2) offerYoffset = -30.0f;
  switch (phase) {
    case 0:
      if (engine::GameObject* made = MakeCell(FreeCoinItemTemplate, 0)) {
        // The free cells get an empty product, because this section has no product to give them.
        made->GetComponent<UIShopPurchaseItem>()->Setup(ProductData{});
        freeCoins_.emplace_back(made->GetComponent<UIShopPurchaseItem>());
      }
      return false;
    case 1:
      if (engine::GameObject* made = MakeCell(FreeRewardItemTemplate, 1)) {
        made->GetComponent<UIShopPurchaseItem>()->Setup(ProductData{});
        freeRewards_.emplace_back(made->GetComponent<UIShopPurchaseItem>());
      }
      return false;
    case 2:
      if (deals != nullptr && deals->GetCurrentOfferById(kBallDeal) != nullptr)
        if (engine::GameObject* made = MakeCell(ShopDealItemTemplate, 2))
          if (auto* card = made->GetComponent<UIShopBallItem>()) FillBallCard(*card, 2);
      return false;
    default:
      // The offers are built without an entrance, as OnShow plays it once the section is visible.
      // A killed set goes through here too, since that call is what saves the killed mark.
      if (deals != nullptr && deals->AreSpecialOffersAvailable()) InstantiateDailyOffer(false);
      return true;
  }
}

// Works like MakeCell for offer views, but records them in their own list and leaves placing and
// activating to the caller.
UIDailyDealsOfferItem* UIShopDailyOffersSection::MakeOffer(const std::string& path) {
  std::shared_ptr<engine::Template> source = path.empty() ? nullptr : engine::Template::Load(path);
  if (!source) {
    engine::Debug::LogError("Daily offers: no offer template '" + path + "'");
    return nullptr;
  }
  engine::GameObject* parent = childContainer ? childContainer->gameObject() : gameObject();
  engine::GameObject* made = engine::Instantiate(*source, parent);
  auto* view = made != nullptr ? made->GetComponent<UIDailyDealsOfferItem>() : nullptr;
  if (view == nullptr) {
    if (made != nullptr) engine::Object::DestroyImmediate(made);
    engine::Debug::LogError("Daily offers: template '" + path + "' has no offer view");
    return nullptr;
  }
  specialOfferInstantiated_.emplace_back(view);
  return view;
}

// The list is emptied at once, so AreSpecialOfferInstantiated answers no straight after this call,
// without depending on when the objects really go.
void UIShopDailyOffersSection::ClearSpecialOffers() {
  for (const auto& view : specialOfferInstantiated_)
    if (UIDailyDealsOfferItem* alive = view.get()) engine::Object::Destroy(alive->gameObject());
  specialOfferInstantiated_.clear();
}

// Replaces all special offer views with those of the current set. One big offer or a pair of
// mediums fills the row.
void UIShopDailyOffersSection::InstantiateDailyOffer(bool animateEntrance) {
  DailyDeals::DailyDealsManager* deals = Deals();
  if (deals == nullptr) return;
  // A hidden set also takes the previous set's views away: they would sell offers that are gone.
  ClearSpecialOffers();
  // The killed mark is saved so that EvaluateDealVisibility can hide the same set again when it is
  // no longer new.
  if (shouldKillDeal) {
    deals->SaveCurrentDealsAsKilled(User());
    return;
  }
  // When the entrance plays here, the set is recorded as seen and the flag dropped, so that OnShow
  // does not play it a second time. Without animation both are left for OnShow.
  if (animateEntrance) {
    deals->SaveCurrentDealsGenerationTimestamp(User());
    isNewOffer = false;
  }
  int32_t mediums = 0;
  // A copy: building a view may reach the manager's list again.
  const std::vector<std::shared_ptr<DailyDeals::DailyOffer>> offers = deals->GetSpecialOffers();
  for (const auto& offer : offers) {
    // Offers without data or of another type have no view in this row.
    if (!offer || !offer->offerData) continue;
    const DailyDeals::DailyDealType type = offer->offerData->OfferType;
    if (type != DailyDeals::DailyDealType::MEDIUM && type != DailyDeals::DailyDealType::BIG) continue;
    const bool big = type == DailyDeals::DailyDealType::BIG;
    UIDailyDealsOfferItem* view = MakeOffer(big ? bigOfferTemplate : mediumOfferTemplate);
    if (view == nullptr) continue;
    view->gameObject()->SetActive(true);
    view->SetupDeal(offer, false, true);
    const engine::Vector2 size = SizeOf(view->gameObject());
    float x = 0.0f;
    // A big offer stays centred. The first medium goes left and the next one right: with spacing
    // 10 and width 300 their centres are at -160 and 160. On the y axis, taking off half the
    // height puts the top edge at bigOffersYOffset.
    if (!big) x = (mediums == 0 ? -1.0f : 1.0f) * (mediumOffeserSpacing.x + size.x * 0.5f);
    if (auto* rect = view->gameObject()->GetComponent<engine::ui::RectTransform>())
      rect->SetAnchoredPosition({x, bigOffersYOffset - size.y * 0.5f});
    if (animateEntrance) {
      view->GetReadyForAnimation();
      // The delay grows with the position, so the first view starts after one step and the second
      // after two.
      view->AnimateEntrance(static_cast<float>(mediums + 1) * kEntranceStep);
    }
    // A big offer takes the whole row, so the offers after it are not built.
    if (big) break;
    ++mediums;
  }
  // With no view on screen, the pending analytics event must not list special offers.
  if (!AreSpecialOfferInstantiated())
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->RemoveSpecialOffersFromHalvardEvent();
}

// Shows one cell per phase and returns true after the last one. The phase is a position in
// cellList_, not the creation phase, so a cell that was not made moves the later ones forward.
bool UIShopDailyOffersSection::OnShow(int32_t phase) {
  UIShopDefaultSection::OnShow(phase);
  if (phase == 0)
    for (const auto& view : specialOfferInstantiated_) {
      UIDailyDealsOfferItem* alive = view.get();
      if (alive == nullptr) continue;
      alive->gameObject()->SetActive(true);
      // New offers are put in their starting pose to wait for the entrance below; known ones go
      // straight to their resting state.
      if (isNewOffer) {
        alive->GetReadyForAnimation();
      } else {
        alive->AssertNoAnimation();
      }
    }
  if (phase >= 0 && static_cast<size_t>(phase) < cellList_.size()) {
    if (UIShopPurchaseItem* cell = cellList_[static_cast<size_t>(phase)].get()) {
      cell->gameObject()->SetActive(true);
      // The entrance clip plays over the cells in their own place: the
      // headless clips carry no scale, so the cells are not shrunk first.
      cell->AssertNoAnimation();
    }
  }
  // With three cells, phases 0 and 1 return false and phase 2 goes on. An empty list is finished
  // at phase 0.
  if (static_cast<size_t>(phase + 1) < cellList_.size()) return false;
  if (!isNewOffer) return true;
  // The set is recorded as seen only now, when all its cells are up and the entrance is about to
  // play.
  if (DailyDeals::DailyDealsManager* deals = Deals()) deals->SaveCurrentDealsGenerationTimestamp(User());
  float step = 0.0f;
  for (const auto& view : specialOfferInstantiated_)
    if (UIDailyDealsOfferItem* alive = view.get()) alive->AnimateEntrance(step += kEntranceStep);
  // The cells wait 0.8 s when offers are up, so that the offers come in first. Each cell then
  // starts one step after the one before it.
  const float base = AreSpecialOfferInstantiated() ? 0.8f : 0.0f;
  step = 0.0f;
  for (const auto& cell : cellList_)
    if (UIShopPurchaseItem* alive = cell.get()) alive->AnimateEntrance(base + (step += kEntranceStep));
  isNewOffer = false;
  return true;
}

// Hides the cells and offers but keeps them, so OnShow can bring the same objects back without
// building them again.
void UIShopDailyOffersSection::OnHide() {
  for (const auto& cell : cellList_)
    if (UIShopPurchaseItem* alive = cell.get()) alive->gameObject()->SetActive(false);
  for (const auto& view : specialOfferInstantiated_)
    if (UIDailyDealsOfferItem* alive = view.get()) alive->gameObject()->SetActive(false);
  UIShopDefaultSection::OnHide();
}

void UIShopDailyOffersSection::OnRefreshData(const std::any& data) {
  // The pointer form of the cast gives null for another type instead of throwing, so wrong data
  // ends in the log. The value must hold exactly this shared pointer type.
  const auto* section = std::any_cast<std::shared_ptr<ShopSectionData>>(&data);
  if (section == nullptr || !*section) {
    engine::Debug::LogError("Refreshed with wrong data type!");
    return;
  }
  UIShopDefaultSection::OnRefreshData(data);
}

void UIShopDailyOffersSection::SetInputEnabled(bool enabled) {
  if (engine::ui::CanvasGroup* group = childCanvasGroup.get()) {
    // Both switches are needed: the first stops the cells from reacting, the second stops the
    // group from catching the touches.
    group->SetInteractable(enabled);
    group->SetBlocksRaycasts(enabled);
  }
}

void UIShopDailyOffersSection::Update() {
  // While waitingForUpdate is set, the texts belong to the deal events, and the countdown would
  // overwrite them.
  if (waitingForUpdate || !IsShown()) return;
  const DailyDeals::DailyDealsManager* deals = Deals();
  if (deals == nullptr) return;
  const float remaining = deals->GetThisDealRemainingTime();
  SetText(tfUpdatingDeals, LocalizationManager::Localized("shop_deals_subtitle"));
  // The countdown ends four seconds early and stops at zero: 10 s left shows 6, and 3 s left shows
  // 0.
  SetText(tfCountDown, UIRoot::SecondsToTimeString(std::max(0.0f, remaining - 4.0f)));
  // Input goes in the last five seconds, when the countdown shows less than one. It is not given
  // back here but in OnDealsChanged, when the next set has arrived.
  if (remaining < 5.0f) SetInputEnabled(false);
}

void UIShopDailyOffersSection::OnDealsAreEnding() {
  SetText(tfUpdatingDeals, LocalizationManager::Localized("new_deals_coming"));
  SetText(tfCountDown, "");
  // From here until the set changes, Update leaves the announcement and the empty countdown alone.
  waitingForUpdate = true;
  // The end is told in the same last seconds that take the cells' input,
  // maybe before this section's own frame saw them.
  SetInputEnabled(false);
  for (UIShopBallItem* card : BallCards()) card->SetAsExpired();
  UIRoot::RemoveInputBlockingPanel();
}

// Handles the arrival of a set: it gives input back first, which must happen even for a set
// already seen, and only then returns early or plays the change to the new one.
void UIShopDailyOffersSection::OnDealsChanged() {
  waitingForUpdate = false;
  // The last seconds of the old set took the cells' input; the new set gives it back.
  SetInputEnabled(true);
  DailyDeals::DailyDealsManager* deals = Deals();
  isNewOffer = deals != nullptr && deals->isDealNew(User());
  if (!isNewOffer || deals == nullptr) return;
  const bool available = deals->AreSpecialOffersAvailable();
  for (UIShopBallItem* card : BallCards()) {
    card->AnimateExitWithAnimator();
    // The routine gets a reference and not a pointer, because the card may be destroyed during the
    // wait. The wait is longer, 1.4 s against 0.3 s, when special offers are available.
    StartRoutine(RefillBallCard(engine::Ref<UIShopBallItem>(card), available ? 1.4f : 0.3f));
  }
  EvaluateDealVisibility();
  // The visibility has just been worked out again for the new set, and it decides between
  // replacing the views, announcing an offer and clearing the old views.
  if (available && AreSpecialOfferInstantiated() && !shouldKillDeal) {
    float longest = 0.0f;
    for (const auto& view : specialOfferInstantiated_)
      if (UIDailyDealsOfferItem* alive = view.get()) longest = std::max(longest, alive->AnimateExit());
    StartRoutine(RebuildOffersAfter(longest));
  } else if (available && !shouldKillDeal) {
    SetText(tfUpdatingDeals, LocalizationManager::Localized("deals_new_offer_coming"));
    SetText(tfCountDown, "");
    waitingForUpdate = true;
  } else if (shouldKillDeal && AreSpecialOfferInstantiated()) {
    // With the set killed, this call builds nothing; it takes the old views away and saves the
    // killed mark.
    InstantiateDailyOffer(false);
  }
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnShopDealsChanged();
}

engine::Routine UIShopDailyOffersSection::RefillBallCard(engine::Ref<UIShopBallItem> card, float delay) {
  co_await engine::WaitForSeconds{delay};
  // The card is looked up only after the wait, as it may be gone by then. It is filled before the
  // entrance, so it comes in already showing the new deal.
  UIShopBallItem* alive = card.get();
  if (alive == nullptr) co_return;
  FillBallCard(*alive, 3);
  alive->GetReadyForAnimation();
  alive->AnimateEntrance(0.1f);
}

// The old views stay until the wait is over, and InstantiateDailyOffer then removes them and
// brings in the new ones with their entrance.
engine::Routine UIShopDailyOffersSection::RebuildOffersAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  InstantiateDailyOffer(true);
}

void UIShopDailyOffersSection::OnDealCardUpdated(const std::string& id,
                                                 const std::shared_ptr<DailyDeals::DailyOffer>& card) {
  if (id != kBallDeal || !card) return;
  const std::vector<UIShopBallItem*> cards = BallCards();
  if (cards.empty()) return;
  UIShopBallItem* first = cards.front();
  // The comparison must come before the refill: the card still holds its earlier buyable state
  // here, and FillBallCard hands it the new one. The ribbon is shown only on the change from
  // buyable to not buyable.
  if (first->buyable && !card->GetCanBeBought()) first->SetAsSoldOut();
  FillBallCard(*first, 2);
}

// Destroys the cells and offers along with the section and ends the subscription; otherwise the
// manager would go on calling a destroyed listener. The flag keeps a section that never subscribed
// from unsubscribing.
void UIShopDailyOffersSection::OnDestroy() {
  for (const auto& cell : cellList_)
    if (UIShopPurchaseItem* alive = cell.get()) engine::Object::Destroy(alive->gameObject());
  ClearSpecialOffers();
  cellList_.clear();
  freeCoins_.clear();
  freeRewards_.clear();
  if (subscribed_)
    if (DailyDeals::DailyDealsManager* deals = Deals()) deals->Unsubscribe(this);
  subscribed_ = false;
  UIShopDefaultSection::OnDestroy();
}

// A cell's answer may open the free-cash popup, which hides the shop and
// clears these lists: the forwards walk copies.
void UIShopDailyOffersSection::OnFreeCoinsResponse(int32_t paid) {
  const std::vector<engine::Ref<UIShopPurchaseItem>> cells = freeCoins_;
  for (const auto& cell : cells)
    if (UIShopPurchaseItem* alive = cell.get(); alive != nullptr && hooks().freeCoinsReceived)
      hooks().freeCoinsReceived(*alive, paid);
}

// Only the first living reward cell gets the answer, unlike the coins answer, which goes to each
// living cell. Success and failure go to different hooks, and an unset hook is skipped.
void UIShopDailyOffersSection::OnFreeRewardResponse(bool success) {
  const std::vector<engine::Ref<UIShopPurchaseItem>> cells = freeRewards_;
  for (const auto& cell : cells) {
    UIShopPurchaseItem* first = cell.get();
    if (first == nullptr) continue;
    const auto& tell = success ? hooks().freeRewardReceived : hooks().freeRewardStatus;
    if (tell) tell(*first);
    return;
  }
}

// Asks each living reward cell to refresh its status through the same hook that a failed reward
// uses.
void UIShopDailyOffersSection::FreeRewardItemUpdate() {
  const std::vector<engine::Ref<UIShopPurchaseItem>> cells = freeRewards_;
  for (const auto& cell : cells)
    if (UIShopPurchaseItem* alive = cell.get(); alive != nullptr && hooks().freeRewardStatus) hooks().freeRewardStatus(*alive);
}

UIShopDailyOffersSection::Hooks& UIShopDailyOffersSection::hooks() {
  // The object is created on first use, so hooks can be set during static initialisation in any
  // order. Callers get a reference and change the shared object directly.
  static Hooks h;
  return h;
}
