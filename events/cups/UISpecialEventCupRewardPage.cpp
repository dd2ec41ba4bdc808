/*
 * Presents a won cup and its prize cards, then the VIP prizes, and sends the player on to the page
 * that fits the event's state. SetData hands over the prizes and Signal_OnShow prepares the stage;
 * whichever comes last starts the deal, a routine that plays the cup, waits a bounded time for
 * assets and flies the cards in. Turning the last card brings up the footer, from which the player
 * collects the VIP prizes or leaves. cardsArrived, cardsToReveveal and the VIP flags decide what a
 * tap or the back button may do at each point. Signal_OnHide undoes the visit, including a deal
 * still running, so the same page object can be shown again.
 */
#include "events/cups/UISpecialEventCupRewardPage.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "controller/GameManager.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "core/extensions/ListExtensions.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopPopup.h"
#include "presentation/LightingManager.h"
#include "engine/physics/Physics.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCEndRewardPage.h"
#include "events/VisibleEventState.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "engine/Template.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "engine/Time.h"
#include "protocol/player.pb.h"
#include "rewards/BoostsHandler.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/panels/UIAcquisitionFeedbackPopup.h"
#include "rewards/panels/UIAcquisitionPackFeedback.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(UISpecialEventCupRewardPage, engine::Component);

namespace {

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// Accepts null, so a scene that lacks an optional object needs no check at the call, and skips
// objects already in the wanted state.
void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

// The result becomes the end of a localization id: Gold gives "special_event_gold" in SetData.
std::string CupName(SpecialEventCup cup) {
  switch (cup) {
    case SpecialEventCup::Bronze: return "bronze";
    case SpecialEventCup::Silver: return "silver";
    case SpecialEventCup::Gold: return "gold";
    default: return "none";
  }
}

// An event without a tag and no event at all both give the empty string.
std::string TagOf(const std::shared_ptr<ActiveEventState>& e) {
  return e != nullptr && e->thisEvent != nullptr ? e->thisEvent->customEventTag.value_or("") : std::string();
}

}  // namespace

UISpecialEventCupRewardPage::CupPageHooks& UISpecialEventCupRewardPage::cupPageHooks() {
  static CupPageHooks h;
  return h;
}

void UISpecialEventCupRewardPage::Fields(engine::FieldVisitor& v) {
  UIReceiveCardPage::Fields(v);
  v.Field("wonCupNotif", wonCupNotif);
  v.Field("trophyContainer", trophyContainer);
  v.Field("extraItemContainer", extraItemContainer);
  v.Field("tokensStartPos", tokensStartPos);
  v.Field("postionCombinationsTransform", postionCombinationsTransform);
  v.Field("footerBar", footerBar);
  v.Field("btBack", btBack);
  v.Field("btVipRewards", btVipRewards);
  v.Field("tfGetYourPrizes", tfGetYourPrizes);
  v.Field("vipRewardsCount", vipRewardsCount);
  v.Field("bgColor", bgColor);
  v.Field("innerBgColor", innerBgColor);
  v.Field("strokeBgColor", strokeBgColor);
  v.Field("amountTextColor", amountTextColor);
  v.Field("btVipSprite", btVipSprite);
  v.Field("defaultAnimations", defaultAnimations);
  v.Field("defaultEffects", defaultEffects);
  v.Field("artWaitSeconds", artWaitSeconds);
}

const engine::MessageTable& UISpecialEventCupRewardPage::Messages() const {
  static const engine::MessageTable table(
      UIReceiveCardPage::Messages(),
      {engine::Message("Signal_OnBackRelease", &UISpecialEventCupRewardPage::Signal_OnBackRelease),
       engine::Message("Signal_OnVipRewardCollect", &UISpecialEventCupRewardPage::Signal_OnVipRewardCollect),
       engine::Message("OnBackButtonAction", &UISpecialEventCupRewardPage::OnBackButtonAction)});
  return table;
}

void UISpecialEventCupRewardPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    // The callbacks capture this page, so the tokens are kept for OnDestroy to take both
    // subscriptions back before the page is gone.
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
}

void UISpecialEventCupRewardPage::OnDestroy() {
  // The art callbacks write into this page as well, so the hold ends with it.
  art_.Release();
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
}

std::string UISpecialEventCupRewardPage::SlotParentName(int32_t cards) {
  switch (cards) {
    case 2: return "_2Tokens";
    case 3: return "_3Tokens";
    case 4: return "_4Tokens";
    default: return std::to_string(cards);
  }
}

// May run before or after the page is shown. It stores the set, chooses between the VIP button and
// the back button, and marks the set as handed over for StartDealingIfReady.
void UISpecialEventCupRewardPage::SetData(const std::vector<BagsProduct>& recivedList, SpecialEventCup cup,
                                          bool shouldShowCupAnimation,
                                          const std::optional<std::vector<SpecialEventReward>>& eventRewards,
                                          const std::vector<protocol::user_info_update>& vipRewards) {
  currentCup = cup;
  showCup = shouldShowCupAnimation;
  if (LocalizedText* notice = wonCupNotif.get()) {
    notice->SetLocalizationId("special_event_you_won_cup", "$", "special_event_" + CupName(cup), true);
  }
  vipProducts = vipRewards;
  if (!vipProducts.empty()) {
    // A new set with VIP prizes reopens the collection that an earlier visit had locked by its
    // tap.
    vipRewardTapped = false;
    vipRewardCollected = false;
    hasVipReward = true;
    Show(btVipRewards.get(), true);
    Show(btBack.get(), false);
    if (vipRewardsCount) vipRewardsCount->SetText(std::to_string(vipProducts.size()));
    if (tfGetYourPrizes) tfGetYourPrizes->SetText(LocalizationManager::Localized("get_your_prizes"));
  } else {
    Show(btVipRewards.get(), false);
    Show(btBack.get(), true);
  }
  receivedProductItem = recivedList;
  handedOver_ = true;
  // Counts the rewards announced as random cards; the deal later takes that many products from the
  // front of the list as the random ones.
  expectedRandomCardCount = 0;
  if (eventRewards) {
    expectedRandomCardCount = static_cast<int32_t>(std::count_if(eventRewards->begin(), eventRewards->end(), [](const SpecialEventReward& r) {
      return r.type == SpecialEventReward::Type::RandomCard;
    }));
  }
  HandleAssetBundleRequests(recivedList);
  // On a page that is still hidden the deal waits for Signal_OnShow, which makes the same call.
  if (gameObject()->activeInHierarchy()) StartDealingIfReady();
}

void UISpecialEventCupRewardPage::StartDealingIfReady() {
  // An empty set is dealt too, so that the footer still comes in.
  if (animation.valid() || !handedOver_) return;
  // Consumes the set, so a second call from the other entry point cannot deal it twice.
  handedOver_ = false;
  // A skip requested during an earlier deal must not cut this one's wait short.
  waitingForBundles = skipBundleWait = false;
  animation = StartRoutine(SpawnCupAndTokens(engine::Ref<UISpecialEventCupRewardPage>(this)));
}

void UISpecialEventCupRewardPage::Signal_OnShow(UIPage* /*page*/) {
  // The cards fly by physics.
  engine::Physics::SetAutoSimulation(true);
  // Closes the gate for taps and the back button until the new cards have landed.
  cardsArrived = false;
  equippedItemsUpdated = false;
  if (LocalizedText* notice = wonCupNotif.get()) {
    if (engine::Transform* parent = notice->transform()->parent()) Show(parent->gameObject(), false);
  }
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  activeEventState = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (activeEventState != nullptr) {
    const int32_t id = activeEventState->thisEventId;
    // The art can come as the return value or later through the callback; the deal polls soEvent
    // and soCup and so covers both ways.
    soEvent = art_.Hold(id, [this](std::shared_ptr<SpecialEventDataSO> data) { soEvent = std::move(data); });
    soCup = art_.HoldCup(id, [this](std::shared_ptr<SpecialEventCupSO> data) { soCup = std::move(data); });
  }
  // The menu scene first: it lights itself for the 3D menu, which the cup's lights replace.
  if (UI3DManager* menus = UI3DManager::Get()) menus->ShowScene(kMenuScene, true, false);
  if (auto* lights = Rerora::Lighting::LightingManager::Instance()) lights->SetState(Rerora::Lighting::LightStates::CupReward);
  Show(footerBar.get(), false);
  tokens.clear();
  // Follows the hiding of the footer and the clearing of the tokens, because the deal brings in
  // new cards and may show the footer itself.
  StartDealingIfReady();
  for (int32_t slot = 2; slot <= 5; ++slot) {
    slotChanges[slot].clear();
    if (hooks().saveTmpState) hooks().saveTmpState(slot);
  }
  // The wallet shows without its buying buttons: the prizes are counted into it.
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) {
    bars->ShowCurrencyBar(currencyBarPlaceholder.get(), false)->SetButtonActiveForBoth(false)->SetUpdateInterfaceEnabled(true);
    if (UICurrencyBar* bar = bars->currencyBar.get()) bar->UpdateCurrencyBar();
  }
  if (auto* equipment = rerora::PlayerCustomizationDataManager::Get()) equipment->LoadEquipFallbacksBundles();
}

void UISpecialEventCupRewardPage::OnBackFromShop() {
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance())
    if (UICurrencyBar* bar = bars->currencyBar.get()) bar->UpdateCurrencyBar();
}

// Returns true with the cup member set, or false with no cup object left behind. The caller goes
// on to the cards either way.
bool UISpecialEventCupRewardPage::SpawnCup() {
  engine::Transform* container = trophyContainer.get();
  if (container != nullptr) Show(container->gameObject(), true);
  const std::optional<std::string> name =
      soCup != nullptr ? soCup->GetCupTemplateByCupType(static_cast<int32_t>(currentCup)) : std::nullopt;
  const auto made = name ? engine::Template::Load(*name) : nullptr;
  engine::GameObject* go = made != nullptr ? engine::Instantiate(made, container != nullptr ? container->gameObject() : nullptr) : nullptr;
  Cup3D* instance = go != nullptr ? go->GetComponent<Cup3D>() : nullptr;
  if (instance == nullptr) {
    // The cards still come, so the prizes are seen and the page can be left.
    engine::Debug::LogWarning("Cup reward page: no 3D cup for cup " + std::to_string(static_cast<int32_t>(currentCup)));
    // The template was made but carries no Cup3D, so the object would otherwise stay in the scene
    // without an owner.
    if (go != nullptr) engine::Destroy(go);
    return false;
  }
  cup = instance;
  // The wait for the art is bounded, so the event's data may still be missing here; the cup then
  // appears without the event's logo and particle effects.
  if (soEvent != nullptr) {
    instance->SetupLogo(soEvent->Logo, soEvent->LogoNormal);
  }
  instance->SetupDefaultAnimations(defaultAnimations, Cup3D::OverrideType::Default);
  instance->SetupOtherPlayableEffects(defaultEffects);
  if (soEvent != nullptr) instance->SetupOtherPlayableEffects(soEvent->rewardParticleEffects);
  instance->SetReferences();
  go->transform()->SetPosition(engine::Vector3{100, 100, 100});
  // Lowers the music for the cup's presentation; SpawnCupAndTokens raises it again once the cards
  // have arrived.
  if (AudioManager* audio = GameAudioManager::Instance()) audio->FadeMusicToValue(0.35f, 0.15f);
  return true;
}

// Static, and holding the page through a Ref, because the page can be destroyed while the routine
// is suspended. After each wait self must be checked before it is touched, and a new wait added
// here needs the same check.
engine::Routine UISpecialEventCupRewardPage::SpawnCupAndTokens(engine::Ref<UISpecialEventCupRewardPage> self) {
  // Both arts first, for a bounded time: without them the cards come without the cup.
  for (float waited = 0; (self->soCup == nullptr || self->soEvent == nullptr) && waited < self->artWaitSeconds; waited += 0.1f) {
    co_await engine::WaitForSeconds{0.1f};
    if (!self) co_return;
  }
  if (self->showCup && self->SpawnCup()) {
    // Drives the cup by elapsed time, one call a frame starting at 0. The cup is checked on each
    // pass too, since it can vanish before the page does.
    const float duration = self->cup->GetAnimationsDuration();
    for (float t = 0; t < duration && self->cup; t += engine::Time::deltaTime()) {
      self->cup->UpdateProgress(t);
      co_await engine::NextFrame{};
      if (!self) co_return;
    }
  }
  std::vector<BagsProduct>& products = self->receivedProductItem;
  // Products of type none get no card, so they must not count towards the cards to turn; otherwise
  // the footer would wait for a turn that cannot happen.
  const int32_t count = static_cast<int32_t>(std::count_if(products.begin(), products.end(), [](const BagsProduct& p) {
    return p.type != BagsProduct::BagsProductType::none;
  }));
  const double since = engine::Time::unscaledTimeAsDouble();
  self->waitingForBundles = true;
  // Ends when no package is outstanding, when the back button asks to skip, or when
  // CardBundlesWaitOver says so. The clock is unscaled, so a changed time scale does not stretch
  // the measured time.
  while (!self->requiredPackageNames.empty() && !self->skipBundleWait &&
         !CardBundlesWaitOver(self->requiredPackageNames, since)) {
    co_await engine::WaitForSeconds{0.1f};
    if (!self) co_return;
  }
  self->waitingForBundles = false;
  self->cardsToReveveal = count;
  // Layouts go up to four cards: a count of 5 or 6 uses "_4Tokens".
  self->currentSpawnSetup = std::min(count, 4);
  engine::Transform* slots = nullptr;
  if (engine::Transform* combinations = self->postionCombinationsTransform.get()) {
    slots = combinations->Find(SlotParentName(self->currentSpawnSetup));
    // Fewer than two cards have no slot parent of their own: the smallest layout takes them.
    if (slots == nullptr && self->currentSpawnSetup < 2) slots = combinations->Find(SlotParentName(2));
    if (slots == nullptr) engine::Debug::LogWarning("Cup reward page: no card slots for " + std::to_string(count) + " cards");
  }
  const engine::Vector3 start = self->tokensStartPos ? self->tokensStartPos->position() : engine::Vector3{0, 0, 0};
  std::vector<int32_t> randomIds;
  // Must run before the shuffle, while the random cards are still at the front. With products 7,
  // 8, 7 and one random card expected, this keeps a single 7.
  for (int32_t i = 0; i < self->expectedRandomCardCount && i < static_cast<int32_t>(products.size()); ++i) {
    randomIds.push_back(products[static_cast<size_t>(i)].id);
  }
  Sound("menu_stickers_animation");
  ListExtensions::Shuffle(&products);
  int32_t j = 0;
  for (size_t i = 0; i < self->receivedProductItem.size(); ++i) {
    // A copy, because the waits below let other code run that may replace the list.
    const BagsProduct product = self->receivedProductItem[i];
    if (product.type == BagsProduct::BagsProductType::none) continue;
    EquipToken* card = self->SpawnEquipToken(start);
    co_await engine::WaitForSeconds{0.15f};
    if (!self) co_return;
    if (card == nullptr) {
      // With three cards and one that fails to spawn, two turns are enough to bring the footer.
      --self->cardsToReveveal;  // nothing to turn for it
      continue;
    }
    card->transform()->SetLocalScale({1, 1, 1});
    card->showed = true;
    card->canBeTurned = false;
    // A card beyond the layout's children goes to the layout's own transform: with four children,
    // the fifth card has j = 4 and lands there. Without any layout the slot is null.
    engine::Transform* slot = slots != nullptr && j < slots->childCount() ? slots->GetChild(j) : slots;
    card->InitPos(slot, static_cast<int32_t>(i), engine::Vector3{0, 1, 0});
    co_await engine::WaitForSeconds{0.1f};
    if (!self) co_return;
    std::vector<int32_t> wait;
    EquipToken* filled = self->SetupToken(card, product, static_cast<int32_t>(i), wait, nullptr);
    if (filled == nullptr) {
      // The next card takes this slot, and no turn waits for this one.
      --self->cardsToReveveal;
      continue;
    }
    // Each id is used up by its first match, so of two cards with the same id only as many are
    // marked random as were expected.
    if (const auto at = std::find(randomIds.begin(), randomIds.end(), product.id); at != randomIds.end()) {
      filled->SetIsRandom(true);
      randomIds.erase(at);
    }
    // Advances for filled cards alone, whereas i follows the product list; skipped products
    // therefore leave no gap between the slots.
    ++j;
  }
  // The bundles' wait is over before the cards are filled.
  self->LetCardsTurnWithoutTheirModels();
  // Lets the last card finish its flight before cardsArrived opens the page to taps.
  co_await engine::WaitForSeconds{1.5f};
  if (!self) co_return;
  self->cardsArrived = true;
  if (AudioManager* audio = GameAudioManager::Instance()) audio->FadeMusicToValue(1.0f, 0.4f);
  // Clearing the handle marks the deal as finished: StartDealingIfReady can start another, and
  // Signal_OnHide has no routine to stop.
  self->animation = {};
  // Nothing to turn: the footer comes at once.
  if (self->cardsToReveveal < 1) Show(self->footerBar.get(), true);
}

void UISpecialEventCupRewardPage::Update() {
  if (engine::Input::touchCount() > 0 || engine::Input::GetMouseButtonDown(0)) CheckTapOutsideCards();
}

void UISpecialEventCupRewardPage::CheckTapOutsideCards() {
  // Taps count from the landing of the cards until the last one is turned.
  if (cardsArrived && cardsToReveveal > 0) UIReceiveCardPage::CheckTapOutsideCards();
}

// Clicks the first card not yet shown and stops, so one call turns at most one card.
void UISpecialEventCupRewardPage::TapCards() {
  if (cardsToReveveal < 1) return;
  for (EquipToken* card : EquipTokens()) {
    if (card != nullptr && !card->IsShow()) {
      card->OnTokenClick();
      return;
    }
  }
}

void UISpecialEventCupRewardPage::OnEquipTokenShown(EquipToken* /*equipToken*/) {
  --cardsToReveveal;
  // Tests for exactly zero, so the footer and the achievement event come once, with the last turn.
  if (cardsToReveveal != 0) return;
  Show(footerBar.get(), true);
  SendOpenBagAchievementEvent(UIShopPopup::SelectedBagCategory);
}

void UISpecialEventCupRewardPage::OnBackButtonAction() {
  // Back while the cards wait for their bundles brings them at once, without them.
  if (waitingForBundles) skipBundleWait = true;
  if (!cardsArrived) return;
  // Each press moves the page one step on: first it turns the cards one by one, then it collects
  // the VIP prizes, then it leaves.
  if (!ShownAllCards()) TapCards();
  if (ShownAllCards() && !HasCollectedVipReward()) {
    Signal_OnVipRewardCollect();
  } else if (ShownAllCards() && HasCollectedVipReward()) {
    Signal_OnBackRelease();
  }
}

void UISpecialEventCupRewardPage::Signal_OnVipRewardCollect() {
  if (!UIRoot::IsInputValid() || vipRewardTapped) return;
  Sound("click");
  // Locks the button for the rest of the visit; SetData releases it with the next VIP set.
  vipRewardTapped = true;
  StartRoutine(OutAnimation(engine::Ref<UISpecialEventCupRewardPage>(this)));
  if (engine::GameObject* footer = footerBar.get()) {
    if (auto* clips = footer->GetComponent<engine::Animation>()) clips->Play("footer_exit");
  }
}

engine::Routine UISpecialEventCupRewardPage::OutAnimation(engine::Ref<UISpecialEventCupRewardPage> self) {
  // The cards leave one after another, so three cards take 3 × 0.25 s, and with the pause after
  // them the VIP prizes appear after about 1.15 s.
  for (EquipToken* card : self->EquipTokens()) {
    if (card == nullptr) continue;
    card->ChangeDestination();
    co_await engine::WaitForSeconds{0.25f};
    if (!self) co_return;
  }
  co_await engine::WaitForSeconds{0.4f};
  if (!self) co_return;
  self->HandleVipRewardCollect();
}

// Shows several prizes in one pack popup and a single prize in a popup chosen by its kind. Each
// way ends in OnVipRewardCollected, through the popup's callback or directly when no popup could
// be made, because that call is what lets the player leave.
void UISpecialEventCupRewardPage::HandleVipRewardCollect() {
  const std::string title = LocalizationManager::Localized("your_vip_prizes");
  const std::string description = LocalizationManager::Localized("vip_pass_popup_top_description");
  engine::Ref<UISpecialEventCupRewardPage> self(this);
  // The event's reward answer paid the VIP prizes; the page only shows them.
  if (vipProducts.size() != 1) {
    // The callback holds a Ref, since the popup may be closed after the page has been destroyed.
    if (UIAcquisitionPackFeedback* pack = UIRoot::ShowAcquisitionPackFeedback(
            "", vipProducts, [self] { if (self) self->OnVipRewardCollected(); }, title, description)) {
      pack->SetCustomColors(bgColor, innerBgColor, strokeBgColor, amountTextColor, btVipSprite);
      return;
    }
  } else {
    const protocol::user_info_update& prize = vipProducts.front();
    const int32_t id = prize.product_id();
    const bool cash = PlayerData::ProductIsHardCurrency(id);
    UIAcquisitionFeedbackPopup* popup = nullptr;
    // Currency is shown by its amount; the kinds below are shown by their product id.
    if (cash || PlayerData::ProductIsSoftCurrency(id)) {
      popup = UIRoot::ShowAcquisitionFeedback(title, description, prize.delta_amount(), cash, 1, false, true);
    } else if (PlayerData::ProductIsCustomizationItem(id) || PlayerData::ProductIsBallCustomization(id) ||
               PlayerData::ProductIsEmote(id)) {
      // An item the catalogue does not know has nothing to show.
      if (const std::optional<std::string> tag = SpecialEventProgressVipPrizeUI::ArtTagOf(id)) {
        if (auto sprite = SpecialEventProgressVipPrizeUI::HandleExtraDataSprite(*tag)) {
          popup = UIRoot::ShowAcquisitionFeedback(title, description, id, sprite, LocalizationManager::Localized(*tag + "_collect"),
                                                  false);
        } else {
          popup = UIRoot::ShowAcquisitionFeedback(title, description, id, false);
        }
      }
    } else if (PlayerData::ProductIsSticker(id)) {
      // Stickers have no catalogue tag here, so their art is looked up by the id written as a
      // decimal number.
      if (auto sprite = SpecialEventProgressVipPrizeUI::HandleExtraDataSprite(std::to_string(id))) {
        popup = UIRoot::ShowAcquisitionFeedback(title, description, id, sprite, std::string(), false);
      } else {
        popup = UIRoot::ShowAcquisitionFeedback(title, description, id, false);
      }
    } else if (PlayerData::ProductIsBag(id)) {
      popup = UIRoot::ShowAcquisitionFeedback(title, description, id, true);
    } else if (const BoostsHandler* boosts = BoostsHandler::Get(); boosts != nullptr && boosts->ProductIsBoost(id)) {
      const std::optional<std::string> name = boosts->GetBoostNameFromID(id);
      const UIData* art = UIData::Get();
      // A boost without a name, art data or sprite falls through to the popup that needs just the
      // id.
      std::shared_ptr<engine::Sprite> sprite = name && art != nullptr ? art->GetSpriteByName(*name) : nullptr;
      if (sprite) {
        popup = UIRoot::ShowAcquisitionFeedback(title, description, id, sprite, LocalizationManager::Localized(*name + "_collect"),
                                                false);
      } else {
        popup = UIRoot::ShowAcquisitionFeedback(title, description, id, false);
      }
    }
    if (popup != nullptr) {
      popup->SetCustomColors(bgColor, innerBgColor, strokeBgColor, amountTextColor, btVipSprite);
      UIRoot::AddAcquisitionCustomCallback([self] { if (self) self->OnVipRewardCollected(); });
      return;
    }
  }
  // No popup shows this prize: the collection still completes, so the page can be left.
  OnVipRewardCollected();
}

void UISpecialEventCupRewardPage::OnVipRewardCollected() {
  // The buttons and the flag change before the leave call, because Signal_OnBackRelease returns
  // without leaving while input is not valid. The page is then already in its collected state for
  // the next attempt.
  Show(btBack.get(), true);
  vipRewardCollected = true;
  Show(btVipRewards.get(), false);
  Signal_OnBackRelease();
}

// Gives the page to go to, or an empty string for the main page. It also prepares the event's end
// page when that is the target, so call it when actually leaving and not merely to look up the
// name.
std::string UISpecialEventCupRewardPage::BackTarget(SpecialEventCup cup) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return std::string();
  if (events->ActiveEventIsKnockoutCup()) return std::string();
  const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
  if (active != nullptr) {
    const std::string tag = TagOf(active);
    // While the event is ongoing, a gold cup leads to the page set for after gold. Any other cup
    // leads back to the progress page if the player is still playing, and otherwise to the main
    // page.
    if (active->IsInOngoingState(true)) {
      if (cup == SpecialEventCup::Gold) return CustomViewManager::GetPageToGoAfterGoldCup(tag);
      return active->isPlaying ? CustomViewManager::GetSpecialEventProgressPageName(tag) : std::string();
    }
    if (active->IsEndless()) {
      return active->IsInUIEndedState() ? CustomViewManager::GetSpecialEventBufferRewardPageName(tag) : std::string();
    }
    // In the last chance state a bronze or silver cup still returns a playing player to the
    // progress page; after gold there is nothing to go back for.
    if (active->IsInLastChanceState()) {
      return cup != SpecialEventCup::Gold && active->isPlaying ? CustomViewManager::GetSpecialEventProgressPageName(tag)
                                                               : std::string();
    }
    return std::string();
  }
  const std::shared_ptr<VisibleEventState> visible = events->GetVisibleEvent();
  if (!events->HasVisibleEvent() || visible == nullptr) return std::string();
  const std::string tag = visible->thisEvent != nullptr ? visible->thisEvent->customEventTag.value_or("") : std::string();
  const std::string page = CustomViewManager::GetSpecialEventEndRewardPageName(tag);
  UIManager* pages = UIManager::Instance();
  UIPage* shown = pages != nullptr && !page.empty() ? pages->GetPage(page) : nullptr;
  // The end page must know its event and that there is something to collect before it is shown, so
  // this is set ahead of the navigation.
  if (auto* end = shown != nullptr ? shown->GetComponent<UIWCEndRewardPage>() : nullptr) {
    end->ShowCollect = true;
    UIWCEndRewardPage::SendServerRequest = true;
    end->visibleEvent = visible->thisEvent;
  }
  return page;
}

void UISpecialEventCupRewardPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid()) return;
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
  const std::string target = BackTarget(currentCup);
  const std::string page = target.empty() ? std::string("MainPage") : target;
  // When set, the hook takes over the whole departure, including the change to the target page.
  if (cupPageHooks().leaveThroughAdBreak) {
    cupPageHooks().leaveThroughAdBreak(page, true);
  } else {
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
    UIManager::GoToPage(page);
  }
  UISpecialEventProgressPage::AnimateEntrance = false;
}

void UISpecialEventCupRewardPage::Signal_OnHide(UIPage* /*page*/) {
  engine::Physics::SetAutoSimulation(false);
  // The progress page shows no 3D scene of its own: the cup's stage goes with this page.
  if (UI3DManager* menus = UI3DManager::Get(); menus != nullptr && menus->GetActualScene() == std::string(kMenuScene)) {
    menus->HideScene(false);
  }
  // Cards left unturned mean OnEquipTokenShown did not send the event, so it is sent here. After a
  // complete reveal the count is zero and nothing goes out twice.
  if (cardsToReveveal > 0) SendOpenBagAchievementEvent(UIShopPopup::SelectedBagCategory);
  // The page object survives being hidden, so the routine's own self check would not end it. It
  // has to be stopped before the tokens are destroyed, or it would go on spawning cards.
  if (animation.valid()) StopRoutine(animation);
  animation = {};
  DestroyTokens();
  if (Cup3D* shown = cup.get()) engine::Destroy(shown->gameObject());
  cup = nullptr;
  art_.Release();
  if (activeEventState != nullptr) activeEventState->ResetWasPlayingState();
  receivedProductItem.clear();
  // Drops a set that was not dealt, so the next show without new data deals nothing.
  handedOver_ = false;
  cardsToReveveal = 0;
  // Left before the deal ended, the music is still as quiet as the cup's presentation made it.
  if (AudioManager* audio = GameAudioManager::Instance()) audio->FadeMusicToValue(0.1f, 0.4f);
  UpdateEquippedItems();
  // The won cards' items were loaded for the page only.
  if (auto* equipment = rerora::PlayerCustomizationDataManager::Get()) equipment->UnloadNonEquippedItemsAssetBundles(true);
}
