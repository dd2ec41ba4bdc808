/*
 * Drives the progress page of a competition: it fills in the event's look, the player's avatar,
 * flag and points, and the countdown, and leaves for another page when the event is over.
 * Signal_OnShow reads the active event and subscribes to its updates and end; art, extra sprites
 * and the avatar may arrive later through callbacks that first check they still apply. Points come
 * from WclManager, followed from Awake to OnDestroy. Update leaves the page when no event is
 * active and shows the automatic info popup one frame after it was made. Hiding releases the art
 * and the popup but keeps the event subscriptions, which are replaced when another event is
 * opened.
 */
#include "events/UIWCProgressPage.h"

#include <optional>
#include <string>

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/CompetitionPageLook.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCEndRewardPage.h"
#include "events/UIWCprogressInfo.h"
#include "events/VisibleEventState.h"
#include "events/WclCountryRankPanel.h"
#include "events/WclManager.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "events/panels/UISpecialEventProgressPanelVip.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/AnimatedTextUpdater.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UIWCProgressPage, UISpecialEventProgressPage);

namespace {

constexpr const char* kWclInfoPopup = "wcInfoPopup";

void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// The outline is a separate component on the text's object; a text without one keeps its look.
void SetOutline(LocalizedText* text, const engine::Color& color) {
  if (text == nullptr) return;
  if (auto* outline = text->gameObject()->GetComponent<engine::ui::Outline>()) outline->effectColor = color;
}

}  // namespace

// An active event with a description decides alone: if it names no package the result is empty,
// and the visible event is not asked. The visible event counts only when there is no such active
// event.
std::string UIWCProgressPage::ExtraDataPackage() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return {};
  const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
  if (active != nullptr && active->thisEvent != nullptr) return active->thisEvent->extraDataPackageName.value_or("");
  if (events->HasVisibleEvent() && events->GetVisibleEvent()->thisEvent != nullptr) {
    return events->GetVisibleEvent()->thisEvent->extraDataPackageName.value_or("");
  }
  return {};
}

void UIWCProgressPage::Fields(engine::FieldVisitor& v) {
  UISpecialEventProgressPage::Fields(v);
  v.Field("stageTf", stageTf);
  v.Field("footerBarTicketsGO", footerBarTicketsGO);
  v.Field("footerBarTicketsImage", footerBarTicketsImage);
  v.Field("footerBarTicketsCount", footerBarTicketsCount);
  v.Field("pointCount", pointCount);
  v.Field("rankPanel", rankPanel);
  v.Field("progressInfoAutoPopupTemplate", progressInfoAutoPopupTemplate);
  v.Field("bannerImage", bannerImage);
  v.Field("userAvatar", userAvatar);
  v.Field("userFlag", userFlag);
  v.Field("loadingAvatar", loadingAvatar);
}

const engine::MessageTable& UIWCProgressPage::Messages() const {
  static const engine::MessageTable table(
      UISpecialEventProgressPage::Messages(),
      {engine::Message("Signal_OnBackRelease", &UIWCProgressPage::Signal_OnBackRelease),
       engine::Message("Signal_OnInfoRelease", &UIWCProgressPage::Signal_OnInfoRelease),
       engine::Message("Signal_OnUserClick", &UIWCProgressPage::Signal_OnUserClick),
       engine::Message("Signal_OnAutoInfoPopupClose", &UIWCProgressPage::Signal_OnAutoInfoPopupClose)});
  return table;
}

// The manager's news is followed for the page's whole life, shown or not.
void UIWCProgressPage::Awake() {
  UISpecialEventProgressPage::Awake();
  scoredToken_ = WclManager::OnUserScoredPoints().Subscribe([this](int32_t points) { OnUserScoredPoints(points); });
  boardToken_ = WclManager::OnLeaderboardUpdate().Subscribe([this] { OnLeaderboardUpdate(); });
  followsManager_ = true;
}

// Lowering the alive flag comes first, so an avatar answer arriving from here on is dropped
// instead of touching a page being torn down. The manager and event subscriptions capture this
// page directly and must therefore be removed before it goes.
void UIWCProgressPage::OnDestroy() {
  *alive_ = false;
  if (followsManager_) {
    WclManager::OnUserScoredPoints().Unsubscribe(scoredToken_);
    WclManager::OnLeaderboardUpdate().Unsubscribe(boardToken_);
    followsManager_ = false;
  }
  UnsubscribeEnd();
  UnsubscribeExtraData();
  UISpecialEventProgressPage::OnDestroy();
}

// The event is held weakly and may already be gone, in which case there is nothing to unsubscribe
// from, but the flag is still lowered so that the next opening can subscribe.
void UIWCProgressPage::UnsubscribeEnd() {
  if (!endSubscribed_) return;
  if (const std::shared_ptr<ActiveEventState> event = endEvent_.lock()) event->OnEventEnd.Unsubscribe(endToken_);
  endEvent_.reset();
  endSubscribed_ = false;
}

void UIWCProgressPage::UnsubscribeExtraData() {
  if (!extraSubscribed_) return;
  if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  extraSubscribed_ = false;
}

// Prepares the page in a fixed order: blank the player block, compare the active event with the
// last one, then subscribe and fill in. Without an active event it stops halfway, with the player
// block blank and no event subscriptions added.
void UIWCProgressPage::Signal_OnShow(UIPage* /*page*/) {
  OnShow();
  SubscribeVip();
  // The player block starts blank until the avatar and the ranking come.
  if (AnimatedTextUpdater* counter = pointCount.get()) counter->SetIntegerCounter(0);
  // Answers still on their way for the earlier address no longer match and are ignored until
  // SetupUser sets the address again.
  avatarUrl.clear();
  if (stageTf) stageTf->SetText("");
  if (footerBarTicketsCount) footerBarTicketsCount->SetText("");
  Show(loadingAvatar.get(), true);
  if (userFlag) Show(userFlag->gameObject(), false);

  // The enter popup is removed only when it is in front; another popup there stays.
  if (UIManager* pages = UIManager::Instance()) {
    UIPopup* front = pages->FrontPopup();
    if (front != nullptr && front->gameObject()->name() == "SpecialEventEnterPopup") pages->PopPopup();
  }
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // Another event, or none, makes the old subscriptions, art and colours stale. Clearing setupedUi
  // lets ApplyColours run again. Reopening with the same event keeps them all.
  if (active != activeEvent) {
    Unsubscribe();
    UnsubscribeEnd();
    so.reset();
    setupedUi = false;
  }
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventProgressPage_WithLeaderboard, std::string());
  }
  if (engine::Animator* a = anim.get()) {
    // AnimateEntrance is set back to true near the end of a full opening, so clearing it skips the
    // entrance for one such opening.
    if (AnimateEntrance) {
      a->Play("Starting", 0, 0.0f);
      if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundDelayed("menu_big_panel_close", 0.2f);
    } else {
      a->Play("Idle", 0, 0.0f);
    }
  }
  activeEvent = active;
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;  // the next frame leaves for the main page
  // The art may be missing at this point. The callback stores it when it comes and colours the
  // page only if that has not happened yet.
  so = art_.Hold(activeEvent->thisEventId, [this](std::shared_ptr<SpecialEventDataSO> data) {
    so = std::move(data);
    if (!setupedUi) ApplyColours();
  });
  if (UIBackgroundController* background = UIBackgroundController::Instance(); background && background->logoCanvasGroup) {
    background->logoCanvasGroup->gameObject()->SetActive(false);
  }
  RegisterEventUpdates();
  // The guard keeps a second opening with the same event from adding another handler, which would
  // run OnEventEnd twice.
  if (!endSubscribed_) {
    endToken_ = activeEvent->OnEventEnd.Subscribe([this](ActiveEventState* state) { OnEventEnd(state); });
    endEvent_ = activeEvent;
    endSubscribed_ = true;
  }

  // Any popup left from an earlier opening is removed before a new one is made. The new one is
  // only created here; showPopup asks the next Update to fill it, and the preference is written
  // there too, once it has really been shown.
  showPopup = false;
  DestroyPopup();
  UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  if (prefs != nullptr && prefs->GetWorldChampionshipAutoOpenPopup() && !progressInfoAutoPopupTemplate.empty()) {
    if (const auto original = engine::Template::Load(progressInfoAutoPopupTemplate)) {
      if (engine::GameObject* made = engine::Instantiate(original, gameObject())) {
        popupRef = made->GetComponent<UIWCprogressInfo>();
        made->SetActive(true);
        // Stays false if the template lacks the expected component, so Update has nothing to show.
        showPopup = popupRef.get() != nullptr;
      }
    }
  }

  const SpecialEventDescription& description = *activeEvent->thisEvent;
  if (eventName) eventName->SetLocalizationId(description.nameId.value_or(""), true, true);
  if (chooseLabel) chooseLabel->SetLocalizationId("special_event_choose_next_match", true, true);
  RefreshEndLine();
  const int32_t tickets = events->GetTicketsQuantity();
  // A negative quantity hides the ticket counter; zero is a real count and is shown.
  Show(footerBarTicketsGO.get(), tickets >= 0);
  if (tickets >= 0 && footerBarTicketsCount) footerBarTicketsCount->SetText(std::to_string(tickets));
  SetupPanel();
  if (!setupedUi) ApplyColours();
  SetupExtraData();
  SetupUser();
  AnimateEntrance = true;
  // The VIP background is put up only for an owned pass. Signal_OnHide puts the standard material
  // back, so other pages do not inherit it.
  if (events->SpecialEventCanBeVip(activeEvent->thisEventId) && events->HasVipPass(activeEvent->thisEventId)) {
    if (UIBackgroundController* background = UIBackgroundController::Instance()) background->SetVipTournamentMaterial();
  }
  if (rankPanel) Show(rankPanel->gameObject(), true);
}

// The event's colours need its art; without it the template's look stays.
void UIWCProgressPage::ApplyColours() {
  // Returning here leaves setupedUi false, which is what allows the art callback to try again
  // later.
  if (so == nullptr) return;
  for (const auto& image : logoBgs) {
    if (image) image->SetColor(so->LogoBgColor);
  }
  for (LocalizedText* text : {eventName.get(), chooseLabel.get()}) {
    if (text == nullptr) continue;
    text->SetColor(so->Text1Color);
    SetOutline(text, so->TextOutline);
  }
  if (endLabel) endLabel->SetColor(so->Text1Color);
  // The countdown has no colour of its own here; its text component on the same object takes the
  // second text colour, while the label beside it takes the first.
  if (endTimer) {
    if (auto* text = endTimer->gameObject()->GetComponent<engine::ui::Text>()) text->SetColor(so->Text2Color);
  }
  setupedUi = true;
}

// Uses the extra data at once if it is loaded; otherwise it waits for the load signal and asks for
// the package.
void UIWCProgressPage::SetupExtraData() {
  const std::string package = ExtraDataPackage();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || package.empty()) return;
  std::shared_ptr<SpecialEventExtraDataSO> data;
  if (events->GetExtraDataIfPresent(package, data) && data != nullptr) {
    ApplyExtraData(*data);
    return;
  }
  // Subscribing before the request means that an answer given during the request itself is still
  // heard. The flag prevents a second handler when the page is reopened while the package is
  // loading.
  if (!extraSubscribed_) {
    extraToken_ = events->OnExtraDataLoaded.Subscribe(
        [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> loaded) { OnExtraDataLoaded(name, loaded); });
    extraSubscribed_ = true;
  }
  SpecialEventsDownloadsManager::RequestPackage(package);
}

void UIWCProgressPage::OnExtraDataLoaded(const std::string& pckName,
                                         const std::shared_ptr<SpecialEventExtraDataSO>& dataSo) {
  // The signal carries a package name, and the wanted one is worked out afresh here, so data for a
  // package the current event does not use is ignored and the subscription stays in place.
  if (dataSo == nullptr || pckName != ExtraDataPackage()) return;
  ApplyExtraData(*dataSo);
  UnsubscribeExtraData();
}

void UIWCProgressPage::ApplyExtraData(const SpecialEventExtraDataSO& data) {
  if (logo) logo->SetSprite(data.cupSprite);
  if (footerBarTicketsImage) footerBarTicketsImage->SetSprite(data.ticket);
  if (bannerImage) bannerImage->SetSprite(data.banner);
  if (stageTf) {
    // A missing key and an empty one are treated alike: the stage text is blanked, so a previous
    // event's phase does not stay.
    const std::string key = data.GetLocalizationById("phase_text").value_or("");
    if (key.empty()) {
      stageTf->SetText("");
    } else {
      stageTf->SetLocalizationId(key, true, true);
    }
  }
}

// Sets the picture, flag and points. A cached picture is used straight away; otherwise the default
// is shown while the cache's callbacks may still deliver the real one.
void UIWCProgressPage::SetupUser() {
  int32_t size = 0;
  if (std::optional<std::string> url = competition_page::OwnAvatarUrl(size)) avatarUrl = std::move(*url);
  std::shared_ptr<engine::Sprite> cached;
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache != nullptr && !avatarUrl.empty()) {
    // The callbacks can outlive the page, so they hold only a weak link to the alive flag and a
    // reference to the page, and check both before calling it.
    std::weak_ptr<bool> alive = alive_;
    engine::Ref<UIWCProgressPage> self(this);
    cached = cache->GetSpriteFromCache(
        avatarUrl, SpriteCacheManager::PERMANENT_CATEGORY, size,
        [self, alive](const std::shared_ptr<engine::Sprite>& sprite, const std::string& url) {
          if (!alive.expired() && *alive.lock() && self) self->OnAvatarReceived(sprite, url);
        },
        [self, alive](const std::string& url) {
          if (!alive.expired() && *alive.lock() && self) self->OnAvatarFailedReceived(url);
        });
  }
  if (cached != nullptr) {
    // A cache hit takes the same path as a later answer, so both end with the same picture and
    // loading state.
    OnAvatarReceived(cached, avatarUrl);
  } else if (userAvatar) {
    // Sets the image alone and leaves loadingAvatar as it is, unlike the received and failed
    // handlers, which pass it to ShowAvatar.
    userAvatar->SetSprite(competition_page::DefaultAvatar());
  }
  if (userFlag) {
    WclManager* wcl = WclManager::Instance();
    const UIData* data = UIData::Get();
    if (wcl != nullptr && data != nullptr) userFlag->SetSprite(data->GetCountryFlagSprite(wcl->userCountry().country_code));
    Show(userFlag->gameObject(), true);
  }
  if (AnimatedTextUpdater* counter = pointCount.get()) counter->SetIntegerCounter(PlayerPoints());
}

void UIWCProgressPage::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  // An answer for an address asked before the last opening is not this player's picture any more.
  if (requestedUrl != avatarUrl) return;
  competition_page::ShowAvatar(userAvatar.get(), loadingAvatar.get(), sprite);
}

void UIWCProgressPage::OnAvatarFailedReceived(const std::string& requestedUrl) {
  // A failure for an older address must not replace the current picture with the default.
  if (requestedUrl != avatarUrl) return;
  competition_page::ShowAvatar(userAvatar.get(), loadingAvatar.get(), competition_page::DefaultAvatar());
}

// The manager's own total; 0 when there is no manager.
int32_t UIWCProgressPage::PlayerPoints() const {
  WclManager* wcl = WclManager::Instance();
  return wcl != nullptr ? static_cast<int32_t>(static_cast<uint32_t>(wcl->userData().winnings)) : 0;
}

void UIWCProgressPage::OnUserScoredPoints(int32_t extraPoints) {
  // The manager tells before it counts them: the target is the new total.
  if (AnimatedTextUpdater* counter = pointCount.get()) counter->AnimateIntegerCounter(PlayerPoints() + extraPoints, 0.0f);
}

// By now the manager's total is taken as it stands, with nothing added, so the counter settles on
// the counted value even if an animation aimed elsewhere.
void UIWCProgressPage::OnLeaderboardUpdate() {
  if (AnimatedTextUpdater* counter = pointCount.get()) counter->SetIntegerCounter(PlayerPoints());
}

void UIWCProgressPage::Update() {
  if (!gameObject()->activeInHierarchy()) return;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // Checked on each active frame, so an event that disappears while the page is open ends it. If
  // the automatic popup is open, the call only closes that, and a later frame leaves the page.
  if (events == nullptr || events->GetActiveEvent(false) == nullptr) Signal_OnBackRelease();
  if (!showPopup) return;
  // Lowered before the checks below, so there is one attempt per opening, whether or not the popup
  // can be shown.
  showPopup = false;
  UIWCprogressInfo* popup = popupRef.get();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (popup == nullptr || active == nullptr || active->thisEvent == nullptr) return;
  popup->OnShow(active->thisEvent->nameId.value_or(""), active->thisEvent->customEventTag.value_or(""));
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) prefs->SetWorldChampionshipAutoOpenPopup();
}

// The page may be opened again, so only what belongs to being visible is undone: art, VIP
// subscription, effect, background and popup.
void UIWCProgressPage::Signal_OnHide() {
  art_.Release();
  OnHide();
  UnsubscribeVip();
  DestroyEffect();
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->SetStandardMaterial();
  // The event's updates stay followed while hidden: the labels keep up.
  DestroyPopup();
}

void UIWCProgressPage::DestroyPopup() {
  if (UIWCprogressInfo* popup = popupRef.get()) engine::Destroy(popup->gameObject());
  // Dropped at once so that the back button and the purchase handler no longer count the popup as
  // open.
  popupRef.Reset();
}

// Takes the cup info popup off the stack, plays the purchase animations and closes the automatic
// popup, so the change can be seen on the page itself.
void UIWCProgressPage::OnVipPassBought() {
  if (UIManager* pages = UIManager::Instance(); pages != nullptr && pages->GetPopup(kCupInfoPopup) != nullptr) {
    pages->RemovePopupFromStack(kCupInfoPopup);
  }
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    background->TriggerVipTournamentAnimation();
  }
  // Other kinds of progress panel give null here and simply have no animation to play.
  if (auto* vip = dynamic_cast<UISpecialEventProgressPanelVip*>(specialEventProgressPanel.get())) vip->TriggerVipAnimation();
  if (UIWCprogressInfo* popup = popupRef.get()) popup->Signal_OnCloseRelease();
}

void UIWCProgressPage::Signal_OnInfoRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  Sound("click");
  // Pushed only if the UI manager knows a popup by this name.
  if (UIManager* pages = UIManager::Instance(); pages != nullptr && pages->GetPopup(kWclInfoPopup) != nullptr) {
    pages->PushPopup(kWclInfoPopup);
  }
}

// The first press closes the automatic popup if there is one, and the next leaves the page. Update
// and OnEventEnd call this too, so the input checks apply to leaving automatically as well; Update
// tries again on the next frame.
void UIWCProgressPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (UIWCprogressInfo* popup = popupRef.get()) {
    popup->Signal_OnCloseRelease();
    return;
  }
  // Only the page in front leaves; a hidden one has nothing to leave.
  const std::string own = page_ ? page_->gameObject()->name() : std::string();
  if (UIManager::ActivePageName() != own) return;
  // The effect is destroyed before the page change, and only once it is certain that this page is
  // the one leaving.
  DestroyEffect();
  Sound("click");
  UIManager::GoToPage("MainPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
}

void UIWCProgressPage::Signal_OnUserClick() {
  if (const PlayerData* player = PlayerData::Instance()) UIRoot::ShowUserInfoPanelForUserId(player->userData.id, false, false);
}

void UIWCProgressPage::Signal_OnAutoInfoPopupClose() { DestroyPopup(); }

// Sets the label and countdown for the event's phase; the first matching phase wins. In an ongoing
// phase the timer runs to secsToUIEnd, and in the other two it is hidden. If no phase matches, the
// last look stays.
void UIWCProgressPage::OnEventUpdate(ActiveEventState* /*state*/) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || !events->HasActiveEvent() || activeEvent == nullptr) return;
  if (activeEvent->IsInLastChanceState()) {
    if (endLabel) endLabel->SetLocalizationId("pom_lastchance", true, true);
    if (endTimer) Show(endTimer->gameObject(), false);
  } else if (activeEvent->IsInOngoingState(true)) {
    if (endLabel) endLabel->SetLocalizationId("special_event_ends_in", true, true);
    if (endTimer) {
      endTimer->SetRemainigTime(activeEvent->secsToUIEnd, "");
      Show(endTimer->gameObject(), true);
    }
  } else if (activeEvent->IsInUIEndedState()) {
    if (endLabel) endLabel->SetLocalizationId("special_event_ended_label", true, true);
    if (endTimer) Show(endTimer->gameObject(), false);
    // A hidden page updates its label but must not navigate, or it would pull the player away from
    // whatever page is open.
    if (!gameObject()->activeInHierarchy()) return;
    const std::string tag = activeEvent->thisEvent != nullptr ? activeEvent->thisEvent->customEventTag.value_or("") : "";
    std::string waiting = CustomViewManager::GetSpecialEventBufferRewardPageName(tag);
    UIManager* pages = UIManager::Instance();
    // Falls back to the main page when the event's tag has no waiting page or that page does not
    // exist here.
    if (waiting.empty() || pages == nullptr || pages->GetPage(waiting) == nullptr) waiting = "MainPage";
    UIManager::GoToPage(waiting);
    if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(waiting, false);
  }
}

// Goes to the reward page if an event is still visible, otherwise leaves as the back button does.
// When hidden it returns before any cleanup; the next Signal_OnShow then finds a different active
// event and drops the old subscriptions.
void UIWCProgressPage::OnEventEnd(ActiveEventState* /*state*/) {
  if (!gameObject()->activeInHierarchy()) return;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const bool visible = events != nullptr && events->HasVisibleEvent() && events->GetVisibleEvent()->thisEvent != nullptr;
  if (visible) {
    const std::shared_ptr<SpecialEventDescription> shown = events->GetVisibleEvent()->thisEvent;
    const std::string name = CustomViewManager::GetSpecialEventEndRewardPageName(shown->customEventTag.value_or(""));
    UIManager* pages = UIManager::Instance();
    UIPage* page = !name.empty() && pages != nullptr ? pages->GetPage(name) : nullptr;
    if (auto* end = page != nullptr ? page->GetComponent<UIWCEndRewardPage>() : nullptr) {
      // The reward page gets its event and flags before GoToPage, so they are in place when it is
      // shown.
      end->ShowCollect = false;
      end->SetVisibleEvent(shown);
      UIWCEndRewardPage::SendServerRequest = true;
      if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(name, false);
      UIManager::GoToPage(name);
    }
  } else {
    Signal_OnBackRelease();
  }
  // The ended event's handlers go with it, so that the next event's opening subscribes anew.
  Unsubscribe();
  UnsubscribeEnd();
  // Released last: UnsubscribeEnd reaches the event through a weak pointer, which would find
  // nothing if this were its last owner and had been cleared first.
  activeEvent.reset();
}
