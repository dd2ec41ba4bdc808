/*
 * Fills the waiting page on entry and moves on to the end page when its countdown rings.
 * Signal_OnShow picks the event, sets the counter and asks for the leaderboard, art, extra data
 * and avatar, which are shown at once when already held and otherwise through callbacks. The alarm
 * or a SignalChange runs the panel's movement, and the end of the out movement reaches
 * SwitchToTrueEndPage, which prepares UIWCEndRewardPage before opening it. Tokens and flags keep
 * repeated openings from subscribing twice, and OnDestroy undoes what is still subscribed.
 */
#include "events/UIWCBufferRewardPage.h"

#include <algorithm>

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/MinutesCounter.h"
#include "core/state/AppStateManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/FieldVisitor.h"
#include "engine/animation/Animator.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/CompetitionPageLook.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCEndRewardPage.h"
#include "events/VisibleEventState.h"
#include "events/WclManager.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/UIElasticInAndOut.h"

ENGINE_REGISTER_TYPE(UIWCBufferRewardPage, engine::Component);

using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {
// Null is accepted, and SetActive is skipped when the object already has the wanted state.
void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}
}  // namespace

// Visits the scene references after the base class's own fields; run-time state such as
// activeEvent, so and visibleEvent is left out.
void UIWCBufferRewardPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("logoBgs", logoBgs);
  v.Field("eventName", eventName);
  v.Field("endLabel", endLabel);
  v.Field("logo", logo);
  v.Field("bannerImage", bannerImage);
  v.Field("inAndOutAnimation", inAndOutAnimation);
  v.Field("userFlag", userFlag);
  v.Field("userCountry", userCountry);
  v.Field("userAvatar", userAvatar);
  v.Field("loadingAvatar", loadingAvatar);
  v.Field("userPoints", userPoints);
  v.Field("noContribution", noContribution);
  v.Field("yesContribution", yesContribution);
  v.Field("minutesCounter", minutesCounter);
}

// The table is a function-local static, so it is built on the first call and shared by later ones.
// It extends the base table with the handlers that are reached by name.
const engine::MessageTable& UIWCBufferRewardPage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnBackRelease", &UIWCBufferRewardPage::Signal_OnBackRelease),
       engine::Message("SignalChange", &UIWCBufferRewardPage::SignalChange)});
  return table;
}

void UIWCBufferRewardPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) enterToken_ = page->onEnter.Subscribe([this](UIPage* p) { Signal_OnShow(p); });
}

// alarmSubscribed_ records that alarmToken_ is valid, so OnDestroy does not unsubscribe an alarm
// that was not set up.
void UIWCBufferRewardPage::Start() {
  if (MinutesCounter* counter = minutesCounter.get(); counter != nullptr && !alarmSubscribed_) {
    alarmToken_ = counter->Driiin.Subscribe([this](MinutesCounter*) { MinutesCounter_Driiin(); });
    alarmSubscribed_ = true;
  }
}

// A stopped counter cannot ring for a hidden page; the next opening with an active event sets its
// time again. Releasing the hold leaves the so pointer as it is.
void UIWCBufferRewardPage::OnDisable() {
  if (MinutesCounter* counter = minutesCounter.get()) counter->Stop();
  art_.Release();
}

// The event callbacks capture this, so a subscription left behind would call into a destroyed
// page. The flags and the token tell which optional subscriptions are still held.
void UIWCBufferRewardPage::OnDestroy() {
  *alive_ = false;
  art_.Release();
  if (UIPage* page = page_.get()) page->onEnter.Unsubscribe(enterToken_);
  if (MinutesCounter* counter = minutesCounter.get(); counter != nullptr && alarmSubscribed_) counter->Driiin.Unsubscribe(alarmToken_);
  competition_page::StopListeningOut(inAndOutAnimation.get(), outToken_);
  if (boardSubscribed_) WclManager::OnLeaderboardUpdate().Unsubscribe(boardToken_);
  if (extraSubscribed_) {
    if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
}

// Returns the wait in seconds. The first call with user data loaded draws and saves it, and later
// calls return the saved value, so reopening the page does not change the player's wait.
int32_t UIWCBufferRewardPage::RandomWaitSeconds(const SpecialEventDescription& event) {
  int32_t stored = Prefs::IsUserDataInitialized() ? Prefs::GetInt(RANDOM_TIMER_PREF_NAME, 0) : 0;
  // A saved wait is returned even if the event's range differs by now: a saved 60 stays 60 for a
  // range of 100 to 200. Zero counts as nothing saved.
  if (stored > 0) return stored;
  // The floors differ by one because the draw leaves out its upper end. An unset range of 0 and 0
  // becomes 30 and 31, which gives 30; 40 and 100 give 40 to 99.
  const int32_t low = std::max(event.waitingResultsMinRandomTime, 30);
  const int32_t high = std::max(event.waitingResultsMaxRandomTime, 31);
  // A range that holds nothing waits its lower end.
  stored = high > low ? engine::Random::Range(low, high) : low;
  // Without loaded user data the draw is returned but not kept, so the next call draws again.
  if (Prefs::IsUserDataInitialized()) {
    Prefs::SaveInt(RANDOM_TIMER_PREF_NAME, stored);
    Prefs::SaveUserData();
  }
  return stored;
}

// Runs on each entry to the page, so everything it starts must bear being repeated. The parts that
// are not loaded yet are left to their callbacks, and the page is usable meanwhile.
void UIWCBufferRewardPage::Signal_OnShow(UIPage* /*page*/) {
  WclManager* wcl = WclManager::Instance();
  if (wcl != nullptr) {
    wcl->ToggleUpdateGraphic(true, false);
    // With no leaderboard yet, SetupProfileAndContribution below still runs on what the manager
    // holds, and OnLeaderboardUpdate runs it again when the data comes.
    if (!wcl->hasData()) {
      wcl->OnRequestLeaderboardUpdate();
      if (!boardSubscribed_) {
        boardToken_ = WclManager::OnLeaderboardUpdate().Subscribe([this] { OnLeaderboardUpdate(); });
        boardSubscribed_ = true;
      }
    }
  }
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // A different event object drops the former art and lets ApplyColours run once more. With no
  // active event both are kept.
  if (active != nullptr && active != activeEvent) {
    so.reset();
    setupedUi = false;
  }
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventEndBufferPage, std::string("CanCollect"));
  }
  competition_page::PlayEntrance(anim.get());
  if (active != nullptr) {
    activeEvent = active;
    // An edition given through SetVisibleEvent, or kept from an earlier opening, has precedence
    // over the active event's.
    if (visibleEvent == nullptr) visibleEvent = active->thisEvent;
    if (MinutesCounter* counter = minutesCounter.get(); counter != nullptr && visibleEvent != nullptr) {
      // The alarm is due after the session's remainder plus the kept wait: 600 seconds left and a
      // wait of 45 give 645.
      counter->SetTime(active->secsToEndSession + static_cast<float>(RandomWaitSeconds(*visibleEvent)));
    }
  } else if (visibleEvent == nullptr && events != nullptr && events->HasVisibleEvent()) {
    visibleEvent = events->GetVisibleEvent()->thisEvent;
  }
  // The edition's colours once its art is in memory, now or when it comes.
  const int32_t artId = active != nullptr ? active->thisEventId : (visibleEvent != nullptr ? visibleEvent->id : -1);
  if (artId >= 0) {
    // Hold either returns the art at once or calls back later. The callback has to apply the
    // colours itself, because the ApplyColours call below has passed by then.
    if (auto held = art_.Hold(artId, [this](std::shared_ptr<SpecialEventDataSO> data) {
          so = std::move(data);
          ApplyColours();
        })) {
      so = std::move(held);
    }
  }
  if (eventName && visibleEvent != nullptr) eventName->SetLocalizationId(visibleEvent->nameId.value_or(""), true, true);
  ApplyColours();
  SetupExtraData();
  competition_page::ShowCurrencyBar(currencyBarPlaceholder.get());
  SetupProfileAndContribution();
  if (UIElasticInAndOut* elastic = inAndOutAnimation.get()) {
    elastic->movementOut = false;
    elastic->StartAnimation();
  }
  // Drops a hold that an interrupted switch may have left from an earlier showing.
  switching_.Release();
  competition_page::VipBackgroundIfHolder(artId);
}

// Called both on opening and when the art arrives, in either order. It does nothing until so is
// set, and setupedUi keeps it to one run per event.
void UIWCBufferRewardPage::ApplyColours() {
  if (setupedUi || so == nullptr) return;
  competition_page::ApplyColours(*so, logoBgs, eventName.get(), endLabel.get(), nullptr);
  setupedUi = true;
}

// Takes the package name from the visible edition and falls back to the active event when that
// name is missing or empty. Data already loaded is applied at once; otherwise the page listens and
// asks for the package.
void UIWCBufferRewardPage::SetupExtraData() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr) return;
  std::string package = visibleEvent != nullptr ? visibleEvent->extraDataPackageName.value_or("") : "";
  if (package.empty() && activeEvent != nullptr && activeEvent->thisEvent != nullptr) {
    package = activeEvent->thisEvent->extraDataPackageName.value_or("");
  }
  if (package.empty()) return;
  std::shared_ptr<SpecialEventExtraDataSO> data;
  if (events->GetExtraDataIfPresent(package, data) && data != nullptr) {
    ApplyExtraData(*data);
    return;
  }
  // Listening starts before the request, so an answer that comes quickly is not missed. The flag
  // keeps a second opening from adding a second listener.
  if (!extraSubscribed_) {
    extraToken_ = events->OnExtraDataLoaded.Subscribe(
        [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> loaded) { OnExtraDataLoaded(name, loaded); });
    extraSubscribed_ = true;
  }
  SpecialEventsDownloadsManager::RequestPackage(package);
}

void UIWCBufferRewardPage::OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& data) {
  // The active event's package first here, as the art arrives for the event still running.
  std::string package = activeEvent != nullptr && activeEvent->thisEvent != nullptr
                            ? activeEvent->thisEvent->extraDataPackageName.value_or("")
                            : "";
  if (package.empty() && visibleEvent != nullptr) package = visibleEvent->extraDataPackageName.value_or("");
  // The event reports packages by name, so one loaded for something else is ignored and the page
  // goes on listening.
  if (pckName != package || data == nullptr) return;
  ApplyExtraData(*data);
  if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events != nullptr && extraSubscribed_) {
    events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
  extraSubscribed_ = false;
}

// A text id missing from the data becomes an empty id on the label.
void UIWCBufferRewardPage::ApplyExtraData(const SpecialEventExtraDataSO& data) {
  if (logo) logo->SetSprite(data.cupSprite);
  if (bannerImage) bannerImage->SetSprite(data.banner);
  if (endLabel) endLabel->SetLocalizationId(data.GetLocalizationById("has_ended_text").value_or(""), true, true);
}

// Listens for a single update: it unsubscribes and then refills the profile. An opening that still
// finds no data subscribes again.
void UIWCBufferRewardPage::OnLeaderboardUpdate() {
  if (boardSubscribed_) WclManager::OnLeaderboardUpdate().Unsubscribe(boardToken_);
  boardSubscribed_ = false;
  SetupProfileAndContribution();
}

// The avatar is requested before the manager is checked, so it is shown even when there is no
// leaderboard manager.
void UIWCBufferRewardPage::SetupProfileAndContribution() {
  RequestAvatar();
  WclManager* wcl = WclManager::Instance();
  if (wcl == nullptr) return;
  const std::string code = wcl->userCountry().country_code;
  const uint64_t points = wcl->userData().winnings;
  if (userFlag) {
    if (const UIData* data = UIData::Get()) userFlag->SetSprite(data->GetCountryFlagSprite(code));
    Show(userFlag->gameObject(), true);
  }
  if (userCountry) userCountry->SetLocalizationId(code, true, true);
  if (userPoints) userPoints->SetText(std::to_string(points));
  // Exactly one of the two objects is shown: 0 points gives noContribution, 1 or more gives
  // yesContribution.
  Show(yesContribution.get(), points != 0);
  Show(noContribution.get(), points == 0);
}

// The player's own picture, as the progress page shows it.
void UIWCBufferRewardPage::RequestAvatar() {
  Show(loadingAvatar.get(), true);
  int32_t size = 0;
  avatarUrl = competition_page::OwnAvatarUrl(size).value_or(std::string());
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  if (cache == nullptr || avatarUrl.empty()) {
    // Passing the current address gets through the comparison in OnAvatarFailedReceived, so the
    // default picture replaces the loading sign even when the address is empty.
    OnAvatarFailedReceived(avatarUrl);
    return;
  }
  // The callbacks may run after the page is gone. They hold the flag weakly and read it first, so
  // neither an expired flag nor one set to false lets them reach the page.
  std::weak_ptr<bool> alive = alive_;
  engine::Ref<UIWCBufferRewardPage> self(this);
  const std::shared_ptr<engine::Sprite> cached = cache->GetSpriteFromCache(
      avatarUrl, SpriteCacheManager::PERMANENT_CATEGORY, size,
      [self, alive](const std::shared_ptr<engine::Sprite>& sprite, const std::string& url) {
        if (!alive.expired() && *alive.lock() && self) self->OnAvatarReceived(sprite, url);
      },
      [self, alive](const std::string& url) {
        if (!alive.expired() && *alive.lock() && self) self->OnAvatarFailedReceived(url);
      });
  // A sprite already in the cache is returned directly and goes through the same handler as a
  // loaded one.
  if (cached != nullptr) OnAvatarReceived(cached, avatarUrl);
}

void UIWCBufferRewardPage::OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl) {
  // An answer for an address asked before the last opening is not this player's picture any more.
  if (requestedUrl != avatarUrl) return;
  competition_page::ShowAvatar(userAvatar.get(), loadingAvatar.get(), sprite);
}

void UIWCBufferRewardPage::OnAvatarFailedReceived(const std::string& requestedUrl) {
  // A failure for an older address must not put the default picture over the one now awaited.
  if (requestedUrl != avatarUrl) return;
  competition_page::ShowAvatar(userAvatar.get(), loadingAvatar.get(), competition_page::DefaultAvatar());
}

// Starts the switch when the countdown ends. The hold covers the out movement and is released in
// SwitchToTrueEndPage; without a panel to move, the switch happens at once.
void UIWCBufferRewardPage::MinutesCounter_Driiin() {
  if (!gameObject()->activeInHierarchy()) return;
  switching_.Hold("switching to the competition's end page", kSwitchDeadline);
  UIElasticInAndOut* elastic = inAndOutAnimation.get();
  if (elastic == nullptr) {
    SwitchToTrueEndPage();
    return;
  }
  competition_page::PlayOut(*elastic, outToken_, false, [this] { OnOutAnimationEnded(); });
}

// A new call replaces a pending one, so the last delay given is the one that counts.
void UIWCBufferRewardPage::SignalChange(float seconds) {
  StopRoutine(change_);
  change_ = StartRoutine(ChangeAfter(seconds));
}

engine::Routine UIWCBufferRewardPage::ChangeAfter(float seconds) {
  // Subscribed before the wait and the movement, so the end of the movement finds its listener.
  ListenForOutEnd();
  co_await engine::WaitForSeconds{seconds};
  if (UIElasticInAndOut* elastic = inAndOutAnimation.get()) elastic->StartAnimation();
}

// An outToken_ of 0 means no listener, so a repeated SignalChange does not subscribe a second time
// and switch pages twice.
void UIWCBufferRewardPage::ListenForOutEnd() {
  UIElasticInAndOut* elastic = inAndOutAnimation.get();
  if (elastic != nullptr && outToken_ == 0)
    outToken_ = elastic->OnOutAnimationEndListeners.Subscribe([this] { OnOutAnimationEnded(); });
}

// The listener goes before the page changes, so a later out movement does not start another
// switch.
void UIWCBufferRewardPage::OnOutAnimationEnded() {
  competition_page::StopListeningOut(inAndOutAnimation.get(), outToken_);
  SwitchToTrueEndPage();
}

// Opens the end page chosen by the edition's custom tag. With no visible event, no page name, no
// such page or no UIWCEndRewardPage on it, the player goes to the main page.
void UIWCBufferRewardPage::SwitchToTrueEndPage() {
  switching_.Release();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || !events->HasVisibleEvent()) {
    UIManager::GoToPage("MainPage");
    return;
  }
  const std::shared_ptr<SpecialEventDescription> edition = events->GetVisibleEvent()->thisEvent;
  const std::string name =
      CustomViewManager::GetSpecialEventEndRewardPageName(edition != nullptr ? edition->customEventTag.value_or("") : "");
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr && !name.empty() ? pages->GetPage(name) : nullptr;
  UIWCEndRewardPage* end = page != nullptr ? page->GetComponent<UIWCEndRewardPage>() : nullptr;
  if (end == nullptr) {
    UIManager::GoToPage("MainPage");
    return;
  }
  // These are set before GoToPage because the end page reads them as it opens: SendServerRequest
  // makes it ask for the award, and a visibleEvent that is set is not replaced there.
  end->ShowCollect = false;
  UIWCEndRewardPage::SendServerRequest = true;
  end->visibleEvent = edition;
  UIManager::GoToPage(name);
}

// Leaves for the main page without touching the saved wait, so coming back continues with the same
// one.
void UIWCBufferRewardPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (SpecialEventsManager* events = SpecialEventsManager::Instance(); events != nullptr && visibleEvent != nullptr) {
    events->RemoveCupRamData(visibleEvent->id, nullptr);
  }
  competition_page::StandardBackground();
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  UIManager::GoToPage("MainPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
}
