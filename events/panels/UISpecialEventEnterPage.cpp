/*
 * Fills and runs the full-screen entry page of the current special event. Show takes the shown
 * event, asks for its art, picks the locked, ticket or price version of the enter button and fills
 * in the player's profile. Art, extra art and avatar may come later through callbacks, so SetupUi
 * can run again and works with whatever has arrived. Update watches the event while the page is
 * shown, leads away once it is over, and starts the entrance if Show left it waiting for the
 * leaderboard. Entering passes through HandleEnterEvent, leaving through Signal_OnBackRelease.
 */
#include "events/panels/UISpecialEventEnterPage.h"

#include <string>

#include "config/ConfigurationManager.h"
#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "controller/GameManagerServices.h"
#include "core/state/AppStateManager.h"
#include "downloads/SpriteCacheManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/VisibleEventState.h"
#include "events/WclManager.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "events/badges/UISpecialEventBadgeBase.h"
#include "events/panels/SpecialEventViewParts.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/WaitHandover.h"
#include "ui/panels/UIYesOrNoPanel.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/CountdownShower.h"
#include "ui/widgets/UIElasticInAndOut.h"

ENGINE_REGISTER_TYPE(UISpecialEventEnterPage, UIDynamic::UIDynamicPage);

namespace {

// The competition's entries; without the manager the profile's country and no points.
std::string WclCountryCode() {
  WclManager* wcl = WclManager::Instance();
  return wcl != nullptr ? wcl->userData().country_code : std::string();
}
// Reads the code from userCountry(), whereas WclCountryCode reads it from userData(). The
// description text uses this one and the flag uses the other. Both give an empty string when there
// is no manager.
std::string WclRankedCountryCode() {
  WclManager* wcl = WclManager::Instance();
  return wcl != nullptr ? wcl->userCountry().country_code : std::string();
}
// Widened to 64 bits so that the sum with the extra points in OnUserScoredPoints is also made in
// 64 bits.
int64_t WclPoints() {
  WclManager* wcl = WclManager::Instance();
  return wcl != nullptr ? static_cast<int64_t>(wcl->userData().winnings) : 0;
}

void MinorState(const char* minor) {
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) states->ChangeMinorState(std::string(minor));
}

}  // namespace

int32_t UISpecialEventEnterPage::lockedId() { return event_view::LockedFeedbackId(); }

// The strings are the names the visitor gets, so renaming a member leaves its name there unchanged
// unless the string is edited as well. The base class's fields are visited first.
void UISpecialEventEnterPage::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPage::Fields(v);
  v.Field("eventName", eventName);
  v.Field("phaseTf", phaseTf);
  v.Field("desc", desc);
  v.Field("endLabel", endLabel);
  v.Field("endTimer", endTimer);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("logoBgs", logoBgs);
  v.Field("cup", cup);
  v.Field("tickets", tickets);
  v.Field("bannerImage", bannerImage);
  v.Field("uiParticlePlaceHolder", uiParticlePlaceHolder);
  v.Field("ticketsGO", ticketsGO);
  v.Field("ticketsCount", ticketsCount);
  v.Field("elasticIn", elasticIn);
  v.Field("enterBtn", enterBtn);
  v.Field("lockedButton", lockedButton);
  v.Field("enterBtnCanvas", enterBtnCanvas);
  v.Field("btEnterText", btEnterText);
  v.Field("btEnterValue", btEnterValue);
  v.Field("btEnterCash", btEnterCash);
  v.Field("btEnterTickets", btEnterTickets);
  v.Field("requiresPanel", requiresPanel);
  v.Field("requiresLabel", requiresLabel);
  v.Field("requiresValue", requiresValue);
  v.Field("profileData", profileData);
  v.Field("pointCount", pointCount);
  v.Field("userAvatar", userAvatar);
  v.Field("userFlag", userFlag);
  v.Field("loadingAvatar", loadingAvatar);
  v.Field("rankPanel", rankPanel);
  v.Field("loading", loading);
}

// The table is built on the first call and shared by all pages, which works because it holds
// member pointers and no instance. Handlers are found by these strings, on top of the ones the
// base class offers.
const engine::MessageTable& UISpecialEventEnterPage::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPage::Messages(),
      {engine::Message("Signal_OnEnterRelease", &UISpecialEventEnterPage::Signal_OnEnterRelease),
       engine::Message("Signal_OnBackRelease", &UISpecialEventEnterPage::Signal_OnBackRelease),
       engine::Message("Signal_OnLockedRelease", &UISpecialEventEnterPage::Signal_OnLockedRelease),
       engine::Message("Signal_OnInfoRelease", &UISpecialEventEnterPage::Signal_OnInfoRelease)});
  return table;
}

// Both subscriptions last from here to OnDestroy, not from Show to Hide, so the points text also
// follows changes while the page is hidden.
void UISpecialEventEnterPage::Awake() {
  UIDynamic::UIDynamicPage::Awake();
  pointsToken_ = WclManager::OnUserScoredPoints().Subscribe([this](int32_t extra) { OnUserScoredPoints(extra); });
  boardToken_ = WclManager::OnLeaderboardUpdate().Subscribe([this] { OnLeaderboardUpdate(); });
}

// Lets go of the art hold as Hide does, which covers the object being switched off without a Hide.
// The next Show takes the hold again.
void UISpecialEventEnterPage::OnDisable() {
  art_.Release();
  UIDynamic::UIDynamicPage::OnDisable();
}

// The event callbacks capture a bare this, so they must be removed before the object goes. The
// avatar and confirmation callbacks can't be withdrawn from here; they check a weak pointer to
// alive_ instead.
void UISpecialEventEnterPage::OnDestroy() {
  *alive_ = false;
  art_.Release();
  WclManager::OnUserScoredPoints().Unsubscribe(pointsToken_);
  WclManager::OnLeaderboardUpdate().Unsubscribe(boardToken_);
  Unfollow();
  vipPass_.Release();
  if (extraSubscribed_) {
    if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->OnExtraDataLoaded.Unsubscribe(extraToken_);
    extraSubscribed_ = false;
  }
  UIDynamic::UIDynamicPage::OnDestroy();
}

// Must run while activeEvent still points at the event that was subscribed to, because the token
// belongs to that event. The registered flag makes repeated calls harmless.
void UISpecialEventEnterPage::Unfollow() {
  if (registered && activeEvent != nullptr) activeEvent->OnEventStateUpdated.Unsubscribe(updateToken_);
  registered = false;
}

void UISpecialEventEnterPage::StopElastic() {
  for (const auto& element : elasticIn) {
    if (element) element->StopAnimation();
  }
}

void UISpecialEventEnterPage::StartElastic() {
  for (const auto& element : elasticIn) {
    if (element) element->StartAnimation();
  }
}

// Runs on each showing, so whatever it subscribes or holds must tolerate being asked for again
// while the same event is still up.
void UISpecialEventEnterPage::Show() {
  UIDynamic::UIDynamicPage::Show();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = event_view::ShownEvent();
  // A different event: the subscription is dropped while activeEvent still names the old one, and
  // the old art is forgotten so that SetupUi can't paint the new event with it.
  if (active != activeEvent) {
    Unfollow();
    so.reset();
  }
  vipPass_.Listen([this] { OnVipPassBought(); });
  // The entrance waits for the country leaderboard after a purchase or while one is due.
  WclManager* wcl = WclManager::Instance();
  // On this path StartElastic isn't called; Update calls it once leaderboardUpdateRequested is
  // false. If there is no manager at all, nothing is pending and the first shown Update ends the
  // wait.
  if (!AnimateEntrance || (wcl != nullptr && wcl->leaderboardUpdateRequested)) {
    if (wcl != nullptr && !wcl->hasData()) wcl->OnDesireLeaderboardUpdate();
    if (elasticIn.size() > 1 && elasticIn[1]) elasticIn[1]->ResetPosition(true);
    event_view::Show(loading.get(), true);
    waitingForServerUpdate = true;
  } else {
    StartElastic();
    event_view::Show(loading.get(), false);
  }
  activeEvent = active;
  // The opening wait ends on this early way out too, since the normal end of it further down isn't
  // reached.
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) {
    WaitHandover::End(UISpecialEventEnterPopup::kOpeningWait);
    return;  // the next frame leaves for the main page
  }
  // The art is taken from the return value and, if it comes later, from the callback, which stores
  // it and paints again. Until then so may be null, which SetupUi accepts.
  so = art_.Hold(activeEvent->thisEventId, [this](std::shared_ptr<SpecialEventDataSO> data) {
    so = std::move(data);
    SetupUi();
  });
  if (UIBackgroundController* background = UIBackgroundController::Instance(); background && background->logoCanvasGroup) {
    background->logoCanvasGroup->gameObject()->SetActive(false);
  }
  // Showing the same event again keeps the existing subscription; without the flag each Show would
  // add another and lose the earlier token.
  if (!registered) {
    updateToken_ = activeEvent->OnEventStateUpdated.Subscribe([this](ActiveEventState* s) { OnEventUpdate(s); });
    registered = true;
  }
  const SpecialEventDescription& description = *activeEvent->thisEvent;
  if (eventName) eventName->SetLocalizationId(description.nameId.value_or(""), true, true);

  const PlayerData* player = PlayerData::Instance();
  // The minimum level itself is enough: with minEntryLevel 10, level 9 is locked and level 10 is
  // not. Without player data the level counts as 0, so any minimum above 0 locks the button.
  const bool tooLow = (player != nullptr ? player->userData.level() : 0) < description.minEntryLevel;
  if (tooLow) MinorState("LevelTooLow");
  engine::Animator* padlock = event_view::ShowEntryLock(
      {enterBtn.get(), lockedButton.get(), enterBtnCanvas.get(), requiresPanel.get(), requiresLabel.get(), requiresValue.get()},
      tooLow, description.minEntryLevel);
  // The padlock's animator is kept just for the locked case; Signal_OnLockedRelease shakes it and
  // Signal_OnBackRelease stops it.
  if (tooLow && lockedButton) lockedButtonAnimator = padlock;
  if (btEnterText) btEnterText->SetLocalizationId("special_event_join_pay", true, true);
  if (btEnterValue) event_view::Show(btEnterValue->gameObject(), true);
  const int32_t ticketsOwned = events->GetTicketsQuantity();
  // The ticket or price display is set even when the level is too low, but the minor state isn't,
  // so LevelTooLow stays in force. With no ticket the button shows the product's price, or 0 if no
  // product is found. With 3 tickets it shows "1", the cost of one entry, while the counter shows
  // "3".
  if (ticketsOwned < 1) {
    if (!tooLow) MinorState("PayToEnter");
    event_view::Show(btEnterCash.get(), true);
    event_view::Show(btEnterTickets.get(), false);
    const std::shared_ptr<ProductData> ticket = event_view::TicketProduct(description);
    if (btEnterValue) btEnterValue->SetText(std::to_string(ticket != nullptr ? ticket->price : 0));
    if (ticketsCount) ticketsCount->SetText("0");
  } else {
    if (!tooLow) MinorState("EnterWithTicket");
    if (btEnterValue) btEnterValue->SetText("1");
    event_view::Show(btEnterCash.get(), false);
    event_view::Show(btEnterTickets.get(), true);
    if (ticketsCount) ticketsCount->SetText(std::to_string(ticketsOwned));
  }
  if (ticketsGO && !ticketsGO->activeInHierarchy()) ticketsGO->SetActive(true);
  RefreshEndLine();
  // Called directly as well as from the art callback: art already at hand is painted now, and the
  // extra art is looked up whether or not the main art is there.
  SetupUi();
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) {
    bars->ShowCurrencyBar(currencyBarPlaceholder ? currencyBarPlaceholder->transform() : nullptr, false)
        ->SetButtonActiveForBoth(false)
        ->SetUpdateInterfaceEnabled(true);
    if (UICurrencyBar* bar = bars->currencyBar.get()) bar->UpdateCurrencyBar();
  }
  // A skipped entrance counts for one showing. The flag is static, so it has to be put back here
  // or later showings would wait too.
  AnimateEntrance = true;
  event_view::Show(loadingAvatar.get(), true);
  SetupUser();
  event_view::Show(rankPanel.get(), true);
  WaitHandover::End(UISpecialEventEnterPopup::kOpeningWait);
  // The popup writes its own lower mark of 2 only while the stored value is at most 1, so it
  // doesn't overwrite this one.
  events->SetEventSeen(activeEvent->thisEventId, 10);
  UISpecialEventBadgeBase::shouldStartDelayedTapRoutine = false;
  // The VIP look stays on the shared background until Signal_OnBackRelease sets the standard
  // material again.
  if (events->SpecialEventCanBeVip(activeEvent->thisEventId) && events->HasVipPass(activeEvent->thisEventId)) {
    if (UIBackgroundController* background = UIBackgroundController::Instance()) background->SetVipTournamentMaterial();
  }
}

void UISpecialEventEnterPage::Hide(bool animate) {
  art_.Release();
  UIDynamic::UIDynamicPage::Hide(animate);
}

void UISpecialEventEnterPage::ManageBackButton() { Signal_OnBackRelease(); }

void UISpecialEventEnterPage::RefreshEndLine() {
  if (activeEvent != nullptr) event_view::ShowEndLine(*activeEvent, endLabel.get(), endTimer.get());
}

// The active event's package name wins, and the visible event is asked only if the active one has
// none set. A name that is set but empty is returned as it is, and SetupUi treats it like no
// package.
std::string UISpecialEventEnterPage::ExtraPackageName() const {
  if (activeEvent != nullptr && activeEvent->thisEvent != nullptr && activeEvent->thisEvent->extraDataPackageName) {
    return *activeEvent->thisEvent->extraDataPackageName;
  }
  const SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<VisibleEventState> visible = events != nullptr ? events->GetVisibleEvent() : nullptr;
  if (visible != nullptr && visible->thisEvent != nullptr && visible->thisEvent->extraDataPackageName) {
    return *visible->thisEvent->extraDataPackageName;
  }
  return {};
}

void UISpecialEventEnterPage::SetupUi() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::string package = ExtraPackageName();
  std::shared_ptr<SpecialEventExtraDataSO> extra;
  if (events != nullptr && !package.empty()) {
    // Extra art that is present is applied at once. Otherwise the page listens for it, once
    // however often SetupUi runs, and marks the bundle for loading.
    if (events->GetExtraDataIfPresent(package, extra) && extra != nullptr) {
      ApplyExtraArt(*extra);
    } else {
      if (!extraSubscribed_) {
        extraToken_ = events->OnExtraDataLoaded.Subscribe(
            [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> data) { OnExtraDataLoaded(name, data); });
        extraSubscribed_ = true;
      }
      if (SpecialEventsDownloadsManager* downloads = SpecialEventsDownloadsManager::Get()) {
        downloads->SetLoadBundleByDefault(package, true);
      }
    }
  }
  // Without the art the page keeps the template's colours until the art arrives.
  if (so == nullptr) return;
  // This part needs the main art, while the cup, banner and tickets above come from the extra art.
  // The two can arrive in either order.
  for (const auto& image : logoBgs) {
    if (image) image->SetColor(so->LogoBgColor);
  }
  event_view::PaintArt(*so, nullptr, {eventName.get(), desc.get(), endLabel.get()}, {eventName.get()}, endTimer.get());
}

void UISpecialEventEnterPage::ApplyExtraArt(const SpecialEventExtraDataSO& extra) {
  if (cup) cup->SetSprite(extra.cupSprite);
  if (bannerImage) bannerImage->SetSprite(extra.banner);
  for (const auto& image : tickets) {
    if (image) image->SetSprite(extra.ticket);
  }
  if (phaseTf) phaseTf->SetLocalizationId(extra.GetLocalizationById("phase_text").value_or(""), true, true);
  // Without an "enter_description" entry the text is emptied, so no template text is left showing.
  // With one, the ranked country's localized name is handed over together with the "$" marker.
  if (desc) {
    const std::optional<std::string> id = extra.GetLocalizationById("enter_description");
    if (!id) {
      desc->SetText("");
    } else {
      const std::string country = LocalizationManager::Localized(WclRankedCountryCode());
      desc->SetLocalizationId(*id, "$", country, true);
    }
  }
}

void UISpecialEventEnterPage::OnExtraDataLoaded(const std::string& pckName,
                                                const std::shared_ptr<SpecialEventExtraDataSO>& dataSo) {
  // The event reports any package that loads. A different name or empty data is ignored and the
  // subscription stays, so the page goes on waiting for its own package.
  if (pckName != ExtraPackageName() || dataSo == nullptr) return;
  ApplyExtraArt(*dataSo);
  if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events != nullptr && extraSubscribed_) {
    events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
  // With the flag cleared, a later SetupUi can subscribe again if the shown event needs another
  // package.
  extraSubscribed_ = false;
}

void UISpecialEventEnterPage::SetupUser() {
  // The profile block is for players with at least one attempt. For others the avatar isn't
  // requested either.
  if (activeEvent == nullptr || activeEvent->attemptCount < 1) {
    event_view::Show(profileData.get(), false);
    return;
  }
  event_view::Show(profileData.get(), true);
  const PlayerData* player = PlayerData::Instance();
  const ServerConnection* connection = ServerConnection::Instance();
  const UIData* data = UIData::Get();
  if (player != nullptr && connection != nullptr) {
    int32_t size = 0;
    // rfind with position 0 matches only at the start of the name, so the guest prefix further
    // inside a name doesn't count. avatarUrl is set before the request because the callbacks
    // compare their URL with it.
    avatarUrl = player->userData.user_name.rfind(ServerConnection::kGuestPrefix, 0) == 0
                    ? connection->GetDefaultAvatarUrl()
                    : connection->GetAvatarUrl(player->userData.id, size, ServerConnection::AvatarUrlSizeTier::Default);
    std::shared_ptr<engine::Sprite> cached;
    if (SpriteCacheManager* cache = SpriteCacheManager::Instance(); cache != nullptr && !avatarUrl.empty()) {
      // The answer can come after the page is gone. The callback therefore captures no bare this,
      // and does nothing once alive_ has gone with the page or the reference is empty.
      engine::Ref<UISpecialEventEnterPage> self(this);
      std::weak_ptr<bool> alive = alive_;
      cached = cache->GetSpriteFromCache(
          avatarUrl, "p", size,
          [self, alive](const std::shared_ptr<engine::Sprite>& sprite, const std::string& url) {
            if (!alive.expired() && self) self->OnAvatarReceived(sprite, url);
          },
          [self, alive](const std::string& url) {
            if (!alive.expired() && self) self->OnAvatarFailedReceived(url);
          });
    }
    // Something is shown straight away: the cached sprite, else the default avatar. A download
    // that finishes later replaces it in OnAvatarReceived.
    if (userAvatar) userAvatar->SetSprite(cached != nullptr ? cached : (data != nullptr ? data->DefaultAvatarSprite : nullptr));
  }
  if (userFlag) {
    if (data != nullptr) userFlag->SetSprite(data->GetCountryFlagSprite(WclCountryCode()));
    event_view::Show(userFlag->gameObject(), true);
  }
  if (pointCount) pointCount->SetText(std::to_string(WclPoints()));
}

void UISpecialEventEnterPage::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& avatarSprite,
                                               const std::string& requestedUrl) {
  // An answer to an earlier request is dropped here; otherwise a slow old download could replace
  // the avatar asked for since.
  if (requestedUrl != avatarUrl) return;
  if (userAvatar) {
    userAvatar->SetSprite(avatarSprite);
    event_view::Show(userAvatar->gameObject(), true);
  }
  event_view::Show(loadingAvatar.get(), false);
}

// A failed download ends the loading sign just as a successful one does, with the default avatar
// as the picture.
void UISpecialEventEnterPage::OnAvatarFailedReceived(const std::string& requestedUrl) {
  if (requestedUrl != avatarUrl) return;
  if (userAvatar) {
    const UIData* data = UIData::Get();
    userAvatar->SetSprite(data != nullptr ? data->DefaultAvatarSprite : nullptr);
    event_view::Show(userAvatar->gameObject(), true);
  }
  event_view::Show(loadingAvatar.get(), false);
}

void UISpecialEventEnterPage::OnLeaderboardUpdate() {
  if (pointCount) pointCount->SetText(std::to_string(WclPoints()));
}

// The extra points are added for display and not stored. With winnings of 500 and 20 extra the
// text reads "520"; the next leaderboard update writes the winnings alone.
void UISpecialEventEnterPage::OnUserScoredPoints(int32_t extraPoints) {
  if (pointCount) pointCount->SetText(std::to_string(WclPoints() + extraPoints));
}

void UISpecialEventEnterPage::OnEventUpdate(ActiveEventState* /*state*/) { RefreshEndLine(); }

void UISpecialEventEnterPage::OnVipPassBought() {
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->TriggerVipTournamentAnimation();
}

void UISpecialEventEnterPage::Update() {
  // A hidden page keeps its object (only its canvas goes off): it must not lead anywhere.
  if (!IsShown()) return;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // No active event any more: leave as if back had been pressed. Signal_OnBackRelease ignores the
  // call while input is off, so this is tried again on the next frame.
  if (events == nullptr || events->GetActiveEvent(false) == nullptr) {
    Signal_OnBackRelease();
  } else if (activeEvent != nullptr && activeEvent->IsInUIEndedState() && gameObject()->activeInHierarchy()) {
    // An event that still exists but whose interface time is over leads to the reward page chosen
    // by its tag, or to the main page if the tag gives no page name.
    const std::string tag = activeEvent->thisEvent != nullptr ? activeEvent->thisEvent->customEventTag.value_or("") : "";
    const std::string buffer = CustomViewManager::GetSpecialEventBufferRewardPageName(tag);
    UIManager::GoToPage(buffer.empty() ? "MainPage" : buffer);
  }
  // Ends the wait begun in Show. Clearing the flag at the end makes this run once per wait, so the
  // entrance isn't restarted on each frame.
  if (waitingForServerUpdate && !(WclManager::Instance() != nullptr && WclManager::Instance()->leaderboardUpdateRequested)) {
    StartElastic();
    if (engine::GameObject* panel = rankPanel.get()) {
      // Show has already switched the panel on, so it goes off first; setting it active alone
      // would change nothing.
      panel->SetActive(false);
      panel->SetActive(true);
    }
    event_view::Show(loading.get(), false);
    waitingForServerUpdate = false;
  }
}

void UISpecialEventEnterPage::Signal_OnEnterRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled() || activeEvent == nullptr) return;
  event_view::Sound("click");
  // The limit of 600 seconds is exclusive: at 599 left the player is asked first, at 600 the entry
  // goes ahead directly. While asking, nothing is entered; the answer comes back through
  // UserConfirm.
  if (activeEvent->secsToUIEnd < CANNOT_ENTER_SECS) {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    UIYesOrNoPanel* panel = dynamic != nullptr ? dynamic->Show<UIYesOrNoPanel>() : nullptr;
    if (panel != nullptr) {
      engine::Ref<UISpecialEventEnterPage> self(this);
      std::weak_ptr<bool> alive = alive_;
      panel->Configure("quitconfirm_descr_practice", "world_cup_entry_popup_desc", "", "", "", [self, alive](bool yes) {
        if (!alive.expired() && self) self->UserConfirm(yes);
      });
    }
    return;
  }
  StopElastic();
  HandleEnterEvent();
}

void UISpecialEventEnterPage::UserConfirm(bool confirm) {
  // The event is tested again because time has passed since the question was put. A "no" leaves
  // the page as it is.
  if (activeEvent == nullptr || !confirm) return;
  StopElastic();
  HandleEnterEvent();
}

void UISpecialEventEnterPage::HandleEnterEvent() {
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;
  // This is a reference to the popup's flag, so setting it here sets it for both. It is set before
  // EnterEvent starts the entry.
  ShouldShowProgressPage = true;
  // Inputs come back with the server's event update, or after a bounded wait; a purchase
  // makes the next show wait for the leaderboard.
  if (!event_view::EnterEvent(*activeEvent)) AnimateEntrance = false;
}

// Shared by the back button, the device's back action through ManageBackButton, and Update when
// the event is gone. It undoes what Show set up beyond the page itself: the VIP listener and the
// background material.
void UISpecialEventEnterPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  event_view::Sound("click");
  StopElastic();
  UIManager::GoToPage("MainPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->SetStandardMaterial();
  vipPass_.Release();
  if (engine::Animator* a = lockedButtonAnimator.get()) {
    // The animator is switched off before the padlock is reset, so that it can't write its own
    // pose over the reset one.
    a->SetEnabled(false);
    ResetLock();
  }
}

void UISpecialEventEnterPage::Signal_OnLockedRelease() { event_view::ShakePadlock(lockedButtonAnimator.get()); }

// A shake cut off halfway leaves the padlock turned or scaled. This restores scale 1 and no
// rotation for the next showing.
void UISpecialEventEnterPage::ResetLock() {
  if (!lockedButton) return;
  if (engine::Transform* padlock = lockedButton->transform()->Find("padlock")) {
    padlock->SetLocalScale({1, 1, 1});
    padlock->SetLocalRotation(engine::Quaternion::identity());
  }
}

void UISpecialEventEnterPage::Signal_OnInfoRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  event_view::Sound("click");
  // The popup is looked up first, so if it isn't there the tap makes its sound and does nothing
  // more.
  if (UIManager* pages = UIManager::Instance(); pages != nullptr && pages->GetPopup("wcInfoPopup") != nullptr) {
    pages->PushPopup("wcInfoPopup");
  }
}
