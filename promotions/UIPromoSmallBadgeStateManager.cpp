/*
 * Turns promotion, kit and shop events into one badge state and redraws the footer shop button
 * from it. Awake subscribes to the promotion manager, then loads the saved state, at once if the
 * shared store is ready and otherwise when it reports that it has loaded. Later events update the
 * state, the list of known offers or the pending kit, and ApplyCurrentStateUI picks the elements
 * to show from these and from the running count. The list of known offers keeps a restart from
 * raising the bubble again, so it must not be written before the stored one has been read. The
 * offer count, the balloon and the shop pages are reached through hooks, which are tested before
 * they are called.
 */
#include "promotions/UIPromoSmallBadgeStateManager.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "config/ConfigurationManager.h"
#include "core/TextPlaceholders.h"
#include "economy/OfficialKitsManager.h"
#include "engine/Event.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "promotions/ReroraPom.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/OfferConfig.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIElement.h"

namespace {

using Quillon::Core::ReplacedAll;

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Kept outside the badge because the load callback has to unsubscribe even when the badge that
// made the subscription is gone. It holds one token at a time.
engine::EventToken& StoreLoadedToken() {
  static engine::EventToken token{};
  return token;
}

// An empty reference is skipped, so a scene without the kit bubble still works.
void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
  if (go) go->SetActive(visible);
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

void PlayClick() {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound("click", false);
}

}  // namespace

UIPromoSmallBadgeStateManager::Hooks& UIPromoSmallBadgeStateManager::hooks() {
  static Hooks h;
  return h;
}

// A component that exists but lacks a required element counts as absent here, while Get would
// still return it.
UIPromoSmallBadgeStateManager* UIPromoSmallBadgeStateManager::Instance() {
  UIPromoSmallBadgeStateManager* found = Get();
  return found != nullptr && found->Complete() ? found : nullptr;
}

// The kit bubble and the text fields are not required: Show and SetText skip them when they are
// empty.
bool UIPromoSmallBadgeStateManager::Complete() const { return bubbleNewDeal && miniBadge && shopIcon; }

// Visits the scene references and leaves the runtime state out. The strings are the names the
// fields go by, so a renamed member should keep its string.
void UIPromoSmallBadgeStateManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("bubbleNewDeal", bubbleNewDeal);
  v.Field("tfBubbleNewDealNum", tfBubbleNewDealNum);
  v.Field("tfBubbleNewDealLabel", tfBubbleNewDealLabel);
  v.Field("bubbleNewKit", bubbleNewKit);
  v.Field("tfBubbleNewKitLabel", tfBubbleNewKitLabel);
  v.Field("miniBadge", miniBadge);
  v.Field("tfMiniBadge", tfMiniBadge);
  v.Field("shopIcon", shopIcon);
}

const engine::MessageTable& UIPromoSmallBadgeStateManager::Messages() const {
  using M = UIPromoSmallBadgeStateManager;
  // Built once, on first use, on top of the base class's table. Handlers are listed by string, so
  // a renamed handler needs its old string for as long as senders use it.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnBubbleNewDealClick", &M::Signal_OnBubbleNewDealClick),
       engine::Message("Signal_OnBubbleNewKitClick", &M::Signal_OnBubbleNewKitClick),
       engine::Message("OnShopEnter", &M::OnShopEnter), engine::Message("OnChangeLanguage", &M::OnChangeLanguage)});
  return table;
}

void UIPromoSmallBadgeStateManager::Awake() {
  Manager<UIPromoSmallBadgeStateManager>::Awake();
  // The promotion manager tells the badge of offers starting and ending, and of another user.
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) {
    // Remembered so that OnDestroy unsubscribes from this same manager and not from whichever one
    // Get returns by then.
    promotions_ = promotions;
    // The callbacks hold a reference that they test before use, not a bare this, since they may
    // run after the badge is gone.
    engine::Ref<UIPromoSmallBadgeStateManager> self(this);
    activatedToken_ = promotions->OnPromoActivated.Subscribe([self](const Quillon::PromoSystem::OfferConfig& offer) {
      if (self) self->OnPromoActivation(offer.offerId);
    });
    deactivatedToken_ = promotions->OnPromoDeactivated.Subscribe([self](const Quillon::PromoSystem::OfferConfig& offer) {
      if (self) self->OnPromoDeactivation(offer.offerId);
    });
    // A reset for the same user is ignored, so the known offers and the red badge's count survive
    // it.
    resetToken_ = promotions->OnPromoSystemReset.Subscribe([self](bool anotherUser) {
      if (self && anotherUser) self->OnPromoSystemReset();
    });
  }
  // An incomplete component stops here without reading the store, although the subscriptions above
  // are already in place.
  if (!Complete()) return;
  newOfficialKitId = -1;
  hasToHideRedDot = hasToHideNewKitBubble = false;
  if (Prefs::IsInitialized()) {
    LoadBadgeState();
    return;
  }
  // Tells OnDestroy that a load subscription is still pending and has to be dropped.
  waitingForStore = true;
  engine::Ref<UIPromoSmallBadgeStateManager> self(this);
  // Runs once: it unsubscribes first, whether or not the badge still exists, then loads into the
  // badge if it does.
  StoreLoadedToken() = Prefs::OnSharedDataLoaded().Subscribe([self] {
    Prefs::OnSharedDataLoaded().Unsubscribe(StoreLoadedToken());
    if (UIPromoSmallBadgeStateManager* badge = self.get()) {
      badge->waitingForStore = false;
      badge->LoadBadgeState();
    }
  });
}

void UIPromoSmallBadgeStateManager::OnDestroy() {
  // Once the load callback has run, the token has been given up, so it is used here just while the
  // wait lasts.
  if (waitingForStore) Prefs::OnSharedDataLoaded().Unsubscribe(StoreLoadedToken());
  if (ReroraPromoManager* promotions = promotions_.get()) {
    promotions->OnPromoActivated.Unsubscribe(activatedToken_);
    promotions->OnPromoDeactivated.Unsubscribe(deactivatedToken_);
    promotions->OnPromoSystemReset.Unsubscribe(resetToken_);
  }
  Manager<UIPromoSmallBadgeStateManager>::OnDestroy();
}

// ---- queries ----

int32_t UIPromoSmallBadgeStateManager::NumActivePromotions() const {
  // Without a promotion manager or a bound hook the count is zero, which ApplyCurrentStateUI takes
  // as nothing running.
  if (ReroraPromoManager::Get() == nullptr || !hooks().totalActiveAndWithBubbleOffers) return 0;
  return hooks().totalActiveAndWithBubbleOffers();
}

// The number of starts the red badge may live through. The fallback is 10 while a pom promotion is
// active and 5 otherwise, used both without a configuration and as the default handed to it.
int32_t UIPromoSmallBadgeStateManager::MaxMiniBadgeActivations() const {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const ReroraPom* pom = ReroraPom::Instance();
  if (pom != nullptr && pom->ExistsActivePromo())
    return config != nullptr ? config->GetInt("pomPromoMaxMiniBadgeActivations", 10) : 10;
  return config != nullptr ? config->GetInt("promoMaxMiniBadgeActivations", 5) : 5;
}

bool UIPromoSmallBadgeStateManager::NewDealOrNewKitBalloonIsActive() const {
  // Reads the bubbles' own flags, so the answer stays true while a parent is hidden. The three
  // queries below also need the parents to be active.
  return (bubbleNewDeal && bubbleNewDeal->activeSelf()) || (bubbleNewKit && bubbleNewKit->activeSelf());
}

bool UIPromoSmallBadgeStateManager::IsBubbleNewDealVisible() const {
  return bubbleNewDeal && bubbleNewDeal->activeInHierarchy();
}
bool UIPromoSmallBadgeStateManager::IsBubbleNewKitVisible() const {
  return bubbleNewKit && bubbleNewKit->activeInHierarchy();
}
bool UIPromoSmallBadgeStateManager::IsRedNotificationVisible() const {
  return miniBadge && miniBadge->activeInHierarchy();
}

// True for an offer that must not raise the bubble, either because its extra data says so or
// because it belongs to the lobby button. An offer without extra data is decided by the hook
// alone.
bool UIPromoSmallBadgeStateManager::IsNoNewDealPromo(const std::string& promoId) const {
  if (const ReroraPromoManager* promotions = ReroraPromoManager::Get()) {
    const auto& extra = promotions->promoExtraData.Data();
    auto found = extra.find(promoId);
    if (found != extra.end() && !found->second.hasBubble) return true;
  }
  return hooks().isLobbyButtonPromo && hooks().isLobbyButtonPromo(promoId);
}

// ---- stored state ----

void UIPromoSmallBadgeStateManager::SetState(State newState) {
  state = newState;
  // Saved as the enum's number and cast back in LoadBadgeState, so renumbering State would change
  // the meaning of states already stored.
  Prefs::SaveSharedInt(pprefsKey_state, static_cast<int32_t>(newState));
  Prefs::SaveSharedData();
}

void UIPromoSmallBadgeStateManager::StoreActivePromos() {
  std::string joined;
  // Gives for example "spring,summer". LoadBadgeState splits at commas, so an id must not contain
  // one.
  for (const std::string& id : activePromos) joined += (joined.empty() ? "" : ",") + id;
  Prefs::SaveSharedString(pprefsKey_activePromos, joined);
  Prefs::SaveSharedData();
}

// Sets the member and the stored value together so that the two cannot drift apart.
void UIPromoSmallBadgeStateManager::StoreRedCounter(int32_t value) {
  redNotificationSessionCount = value;
  Prefs::SaveSharedInt(pprefsKey_redNotificationsCounter, value);
  Prefs::SaveSharedData();
}

// Reads the saved state, settles offers that ended during the wait, counts this start for the red
// badge and then redraws. The order matters, since forgetting the last offer changes the state
// that the count depends on.
void UIPromoSmallBadgeStateManager::LoadBadgeState() {
  state = static_cast<State>(Prefs::GetSharedInt(pprefsKey_state, 0));
  redNotificationSessionCount = Prefs::GetSharedInt(pprefsKey_redNotificationsCounter, 0);
  redNotificationMaxNum = Prefs::GetSharedInt(pprefsKey_redNotificationsMaxNum, 5);
  activePromos.clear();
  const std::string stored = Prefs::GetSharedString(pprefsKey_activePromos, "");
  // Splits at commas, dropping empty pieces and repeats: "a,b,a,,b" gives a and b. A trailing
  // comma leaves start equal to the size, which substr accepts and turns into an empty piece.
  for (size_t start = 0; start <= stored.size() && !stored.empty();) {
    size_t comma = stored.find(',', start);
    std::string id = stored.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!id.empty() && std::find(activePromos.begin(), activePromos.end(), id) == activePromos.end())
      activePromos.push_back(std::move(id));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  loaded = true;
  // The exchange empties the queue as it is read. Ids missing from the stored list are skipped,
  // because ForgetPromo on an empty list would reset the state to Inactive.
  for (const std::string& id : std::exchange(endedBeforeLoad_, {}))
    if (std::find(activePromos.begin(), activePromos.end(), id) != activePromos.end()) ForgetPromo(id);
  if (state == State::RedNotification) {
    // Each load in this state uses up one start. With a maximum of 5, starts 1 to 5 keep the
    // badge; the sixth gives 6 > 5, clears the counter and leaves the cart alone.
    const int32_t starts = redNotificationSessionCount + 1;
    if (starts > redNotificationMaxNum) {
      StoreRedCounter(0);
      SetState(State::JustCart);
    } else {
      StoreRedCounter(starts);
    }
  }
  ApplyCurrentStateUI();
}

// ---- what is shown ----

void UIPromoSmallBadgeStateManager::HideUIElements() {
  Show(bubbleNewDeal, false);
  Show(bubbleNewKit, false);
  Show(miniBadge, false);
  Show(shopIcon, false);
}

void UIPromoSmallBadgeStateManager::HideAllExceptGoldenCart() {
  Show(bubbleNewDeal, false);
  Show(bubbleNewKit, false);
  Show(miniBadge, false);
  Show(shopIcon, true);
}

void UIPromoSmallBadgeStateManager::ApplyCurrentStateUI() {
  // With nothing running and no kit pending, everything is hidden whatever the state. The state
  // itself is kept, so a later redraw can bring its elements back.
  if (NumActivePromotions() <= 0 && newOfficialKitId < 0) {
    HideUIElements();
    return;
  }
  const UIRoot* root = UIRoot::Instance();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // While the reward page is open during an active special event, the bubbles and the badge give
  // way to the plain cart.
  if (root != nullptr && root->RewardPage && root->RewardPage->activeInHierarchy() && events != nullptr &&
      events->HasActiveEvent()) {
    HideAllExceptGoldenCart();
    return;
  }
  switch (state) {
    case State::Inactive:
      HideUIElements();
      break;
    case State::NewDeal:
      // Nothing is hidden beforehand, because ShowBubbleNewDeal may return early and then leaves
      // the button as it is.
      ShowBubbleNewDeal();
      break;
    case State::NewKit:
      // The cart is set first because ShowBubbleNewKit does nothing once the shop has been
      // entered; the cart then remains alone. The red badge below works the same way.
      HideAllExceptGoldenCart();
      ShowBubbleNewKit();
      break;
    case State::RedNotification:
      HideAllExceptGoldenCart();
      ShowRedNotification();
      break;
    case State::JustCart:
      HideAllExceptGoldenCart();
      break;
  }
}

void UIPromoSmallBadgeStateManager::ShowBubbleNewDeal() {
  const UIRoot* root = UIRoot::Instance();
  // With the shop page open the player is already looking at the deals, so the bubble is not
  // raised.
  if (root != nullptr && root->ShopScrollerPage && root->ShopScrollerPage->activeInHierarchy()) return;
  Show(bubbleNewDeal, true);
  // The number comes from the count hook, not from the size of activePromos, and the two can
  // differ.
  SetText(tfBubbleNewDealNum, std::to_string(NumActivePromotions()));
  SetText(tfBubbleNewDealLabel, LocalizationManager::Localized("promo_new_deal"));
  Show(bubbleNewKit, false);
  Show(miniBadge, false);
  Show(shopIcon, true);
  if (hooks().balloonHideAll) hooks().balloonHideAll();
}

// Puts the kit's name in place of "$" in the badge text. The lower-cased name serves as the locale
// key, so a kit named Retro is looked up as "retro"; without a translation the name is shown as it
// is.
void UIPromoSmallBadgeStateManager::SetNewKitLabel() {
  std::string name;
  if (const OfficialKitsManager* kits = OfficialKitsManager::Get())
    if (auto kit = kits->GetOfficialKitDescription(newOfficialKitId)) name = kit->name.value_or("");
  std::string lower = name;
  // The unsigned char parameter matters: tolower is undefined for the negative values a plain char
  // can hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string shown = name;
  if (const LocalizationManager* texts = LocalizationManager::Instance()) {
    std::string text;
    if (!lower.empty() && texts->TryGetLocaleString(lower, text)) shown = text;
  }
  SetText(tfBubbleNewKitLabel, ReplacedAll(LocalizationManager::Localized("new_kit_badge"), "$", shown));
}

void UIPromoSmallBadgeStateManager::ShowBubbleNewKit() {
  if (hasToHideNewKitBubble) return;
  SetNewKitLabel();
  Show(bubbleNewKit, true);
  Show(bubbleNewDeal, false);
  Show(miniBadge, false);
  Show(shopIcon, true);
  if (hooks().balloonHideAll) hooks().balloonHideAll();
  // Reached just when the bubble has been raised, so a suppressed kit is not recorded as shown.
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) prefs->SetNewOfficialKitsIdShown(newOfficialKitId);
}

void UIPromoSmallBadgeStateManager::ShowRedNotification() {
  // Set by OnShopEnter, and it holds until the next Awake or a change of user.
  if (hasToHideRedDot) return;
  Show(bubbleNewDeal, false);
  Show(bubbleNewKit, false);
  Show(miniBadge, true);
  SetText(tfMiniBadge, std::to_string(NumActivePromotions()));
  Show(shopIcon, true);
}

// ---- events ----

void UIPromoSmallBadgeStateManager::OnPromoActivation(const std::string& promoId) {
  if (IsNoNewDealPromo(promoId)) return;
  // Refreshed for known offers too, and even before the store has been read, so that a changed
  // maximum takes effect.
  redNotificationMaxNum = MaxMiniBadgeActivations();
  Prefs::SaveSharedInt(pprefsKey_redNotificationsMaxNum, redNotificationMaxNum);
  Prefs::SaveSharedData();
  // Before the store is read the list is unknown: nothing is recorded.
  if (loaded && std::find(activePromos.begin(), activePromos.end(), promoId) == activePromos.end()) {
    // An offer the player has not been told about restarts the cycle: the starts go back to zero
    // and the bubble comes up.
    activePromos.push_back(promoId);
    StoreActivePromos();
    StoreRedCounter(0);
    SetState(State::NewDeal);
    // If the active pom promotion has already been unlocked, the red badge replaces the bubble.
    // This happens before the redraw below, so the bubble never flashes up.
    const ReroraPom* pom = ReroraPom::Instance();
    if (pom != nullptr && pom->ExistsActivePromo() && ReroraPom::HasBeenUnlocked(*pom->activePromo()))
      SetState(State::RedNotification);
  }
  ApplyCurrentStateUI();
}

void UIPromoSmallBadgeStateManager::OnPromoDeactivation(const std::string& promoId) {
  // Before the store is read the list is unknown: writing it now would wipe the stored one.
  if (!loaded) {
    if (std::find(endedBeforeLoad_.begin(), endedBeforeLoad_.end(), promoId) == endedBeforeLoad_.end())
      endedBeforeLoad_.push_back(promoId);
  } else {
    ForgetPromo(promoId);
  }
  ApplyCurrentStateUI();
}

// Drops the offer and saves the list. When none are left, the counter and the stored state are
// cleared. It does not redraw; both callers do that afterwards.
void UIPromoSmallBadgeStateManager::ForgetPromo(const std::string& promoId) {
  activePromos.erase(std::remove(activePromos.begin(), activePromos.end(), promoId), activePromos.end());
  StoreActivePromos();
  if (activePromos.empty()) {
    StoreRedCounter(0);
    SetState(State::Inactive);
    // Set in memory without saving, because the kit id is not stored either: a saved NewKit would
    // return after a restart with no kit to show.
    if (newOfficialKitId >= 0) state = State::NewKit;
  }
}

void UIPromoSmallBadgeStateManager::OnShopEnter() {
  const int32_t running = NumActivePromotions();
  if (running < 1 && newOfficialKitId < 0) return;
  if (running > 0) {
    // Having visited the shop, the player sees no red badge for the rest of the run, even though
    // the state becomes RedNotification. It first appears at the next start.
    hasToHideRedDot = true;
    if (state == State::NewDeal) SetState(State::RedNotification);
  }
  if (newOfficialKitId >= 0) hasToHideNewKitBubble = true;
  // Drawn directly, so the cart is left alone at once whatever the state is.
  HideAllExceptGoldenCart();
}

void UIPromoSmallBadgeStateManager::OnNewKitReceived(int32_t newKitId) {
  newOfficialKitId = newKitId;
  // The deal bubble has priority. The id is kept, and ForgetPromo switches to the kit when the
  // last known offer ends.
  if (IsBubbleNewDealVisible()) return;
  state = State::NewKit;
  ApplyCurrentStateUI();
}

void UIPromoSmallBadgeStateManager::RefreshUI(bool isConnected) {
  if (isConnected)
    ApplyCurrentStateUI();
  else
    HideUIElements();
  if (hooks().balloonUpdatingFeedbacks) hooks().balloonUpdatingFeedbacks();
}

void UIPromoSmallBadgeStateManager::OnChangeLanguage() {
  SetText(tfBubbleNewDealLabel, LocalizationManager::Localized("promo_new_deal"));
  if (hooks().balloonChangeLanguage) hooks().balloonChangeLanguage();
  // Without a pending kit there is no name to put into the label.
  if (newOfficialKitId >= 0) SetNewKitLabel();
}

// The click leaves the state alone; OnShopEnter is what retires the bubble.
void UIPromoSmallBadgeStateManager::Signal_OnBubbleNewDealClick() {
  PlayClick();
  if (hooks().openShopPromo) hooks().openShopPromo();
}

void UIPromoSmallBadgeStateManager::Signal_OnBubbleNewKitClick() {
  PlayClick();
  if (hooks().openShopOfficialKit) hooks().openShopOfficialKit(newOfficialKitId);
}

void UIPromoSmallBadgeStateManager::OnPromoSystemReset() {
  for (const char* key :
       {pprefsKey_state, pprefsKey_redNotificationsCounter, pprefsKey_redNotificationsMaxNum, pprefsKey_activePromos})
    Prefs::DeleteSharedKeyIfPresent(key);
  Prefs::SaveSharedData();
  redNotificationSessionCount = 0;
  // Worked out afresh instead of read back, since its stored key has just been deleted.
  redNotificationMaxNum = MaxMiniBadgeActivations();
  activePromos.clear();
  endedBeforeLoad_.clear();
  // The new user's list is known to be empty, so the next activation can be recorded.
  loaded = true;
  newOfficialKitId = -1;
  hasToHideRedDot = false;
  // Writes the state key again, as 0, after the deletion above.
  SetState(State::Inactive);
  ApplyCurrentStateUI();
}

ENGINE_REGISTER_TYPE(UIPromoSmallBadgeStateManager, engine::Behaviour);
