/*
 * Shows an ended competition's results, preceded by a collect step when there is an award.
 * Signal_OnShow chooses between asking the server, offering an announced award and showing plain
 * results, but OnLeaderboardUpdate carries the choice out once the ranking is there. A request
 * ends in OnRewardResponse or in the timeout in Update. Collecting plays its effects, moves the
 * panel out and swaps the collect layout for the ranking. Static flags carry the award's state
 * from one opening to the next, while shouldCollectReward and canGoBack steer the back button.
 */
#include "events/UIWCEndRewardPage.h"

#include <cmath>
#include <string>

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "core/TimeManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICoinsFeedback.h"
#include "economy/UICurrencyBar.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/CompetitionPageLook.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/VisibleEventState.h"
#include "events/WclManager.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "presentation/audio/GameAudioManager.h"
#include "protocol/events.pb.h"
#include "ui/UIRoot.h"
#include "ui/WaitHandover.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/CountdownShower.h"
#include "ui/widgets/UICustomVerticalGroup.h"
#include "ui/widgets/UIElasticInAndOut.h"

ENGINE_REGISTER_TYPE(UIWCEndRewardPage, engine::Component);

// SendServerRequest is set by the waiting page and cleared once the request is sent. AwardReceived
// marks an award to offer without asking. AwardConsumed is set once an answer came or an announced
// award was offered, and blocks further requests.
bool UIWCEndRewardPage::SendServerRequest = false;
bool UIWCEndRewardPage::AwardReceived = false;
bool UIWCEndRewardPage::AwardConsumed = false;

using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {
// The comma expression registers the reset during static initialisation and yields true. Statics
// outlive the page objects, so without the reset the award state of one engine run would carry
// over into the next.
[[maybe_unused]] const bool kReset = (engine::OnEngineReset([] {
                                        UIWCEndRewardPage::SendServerRequest = false;
                                        UIWCEndRewardPage::AwardReceived = false;
                                        UIWCEndRewardPage::AwardConsumed = false;
                                        UIWCEndRewardPage::awardTimeout = nullptr;
                                      }),
                                      true);

// Must equal UIWCBufferRewardPage::RANDOM_TIMER_PREF_NAME. If the two differed, the saved wait
// would not be deleted here and the next edition would reuse it.
constexpr const char* kRandomWaitKey = "wc_rand_secs_";

void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}
// Switches the component's whole game object; an empty reference is ignored.
template <class T>
void Show(const engine::Ref<T>& c, bool shown) {
  if (T* p = c.get()) Show(p->gameObject(), shown);
}

void PlaySound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

SpecialEventsManager* Events() { return SpecialEventsManager::Instance(); }

GameAudioManager* Audio() { return GameAudioManager::Instance(); }

// An effect made from its template under `parent` and played.
engine::GameObject* PlayEffect(const std::string& name, engine::GameObject* parent) {
  // An empty name, a missing parent or a template that does not load gives null, which callers
  // store as no effect.
  if (name.empty() || parent == nullptr) return nullptr;
  const auto original = engine::Template::Load(name);
  engine::GameObject* made = original ? engine::Instantiate(original, parent) : nullptr;
  if (made == nullptr) return nullptr;
  if (auto* particles = made->GetComponent<engine::ParticleSystem>()) particles->Play();
  return made;
}

// The reference is emptied along with the object, because StartDownfall and CollectReward take an
// empty one as leave to make the effect again.
void DestroyEffect(engine::Ref<engine::GameObject>& effect) {
  if (engine::GameObject* go = effect.get()) engine::Destroy(go);
  effect.Reset();
}

}  // namespace

void UIWCEndRewardPage::Top3Info::Fields(engine::FieldVisitor& v) {
  v.Field("flag", flag);
  v.Field("countryName", countryName);
  v.Field("row", row);
}

void UIWCEndRewardPage::CountryColors::Fields(engine::FieldVisitor& v) {
  v.Field("countryCode", countryCode);
  v.Field("colors", colors);
}

void UIWCEndRewardPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
  v.Field("verticalGroup", verticalGroup);
  v.Field("countryColors", countryColors);
  v.Field("downfallPlaceholder", downfallPlaceholder);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("logoBgs", logoBgs);
  v.Field("collectFxTemplate", collectFxTemplate);
  v.Field("btBackAnimation", btBackAnimation);
  v.Field("rootGo", rootGo);
  v.Field("loadingGO", loadingGO);
  v.Field("eventName", eventName);
  v.Field("endLabel", endLabel);
  v.Field("logo", logo);
  v.Field("logoSmall", logoSmall);
  v.Field("bannerImage", bannerImage);
  v.Field("logoContainer", logoContainer);
  v.Field("logoSmallContainer", logoSmallContainer);
  v.Field("topEmptySpace", topEmptySpace);
  v.Field("inAndOutAnimation", inAndOutAnimation);
  v.Field("top3Info", top3Info);
  v.Field("leaderboardContainer", leaderboardContainer);
  v.Field("countryRank", countryRank);
  v.Field("userFlag", userFlag);
  v.Field("userCountry", userCountry);
  v.Field("userRank", userRank);
  v.Field("userPoints", userPoints);
  v.Field("noContribution", noContribution);
  v.Field("yesContribution", yesContribution);
  v.Field("rewardContainer", rewardContainer);
  v.Field("wonCashCount", wonCashCount);
  v.Field("collectButton", collectButton);
  v.Field("cashIcon", cashIcon);
  v.Field("cashSprite", cashSprite);
  v.Field("coinSprite", coinSprite);
  v.Field("bottomTextContainer", bottomTextContainer);
  v.Field("timerContainer", timerContainer);
  v.Field("noWaitForNextPhaseContainer", noWaitForNextPhaseContainer);
  v.Field("endTimer", endTimer);
  v.Field("tfBottomText", tfBottomText);
  v.Field("ShowCollect", ShowCollect);
  v.Field("rankPanel", rankPanel);
  v.Field("fireworksPlaceholder", fireworksPlaceholder);
  v.Field("fireworksEffect", fireworksEffect);
  v.Field("fireworksDuration", fireworksDuration);
}

const engine::MessageTable& UIWCEndRewardPage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnCollectRelease", &UIWCEndRewardPage::Signal_OnCollectRelease),
       engine::Message("Signal_OnBackRelease", &UIWCEndRewardPage::Signal_OnBackRelease)});
  return table;
}

void UIWCEndRewardPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
  // A countdown that runs out takes the back button's path, so an uncollected award is collected
  // first. The active check keeps a hidden page from navigating.
  if (CountdownShower* timer = endTimer.get()) {
    countdownToken_ = timer->OnCountdownEnded.Subscribe([this](CountdownShower*) {
      if (gameObject()->activeInHierarchy()) Signal_OnBackRelease();
    });
  }
}

// Undoes the subscriptions whose callbacks capture this; the flags tell whether the leaderboard
// and extra data ones are still held.
void UIWCEndRewardPage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  if (CountdownShower* timer = endTimer.get()) timer->OnCountdownEnded.Unsubscribe(countdownToken_);
  competition_page::StopListeningOut(inAndOutAnimation.get(), outToken_);
  art_.Release();
  if (updateSubscribed) WclManager::OnLeaderboardUpdate().Unsubscribe(boardToken_);
  updateSubscribed = false;
  if (extraSubscribed_) {
    if (SpecialEventsManager* events = Events()) events->OnExtraDataLoaded.Unsubscribe(extraToken_);
    extraSubscribed_ = false;
  }
}

// A negative timer is a stopped one, since Update advances those at 0 or above. A page enabled
// again therefore does not resume an old wait.
void UIWCEndRewardPage::OnDisable() {
  leaderboardsRequestOngoingTimer = -1;
  awardRequestTimer = -1;
}

// Prepares the page and records what to do about the award. The content is filled by
// OnLeaderboardUpdate, called from here when the ranking is already held and by the manager's
// event otherwise.
void UIWCEndRewardPage::Signal_OnShow(UIPage* /*page*/) {
  WclManager* wcl = WclManager::Instance();
  if (wcl != nullptr) {
    wcl->ToggleUpdateGraphic(true, false);
    wcl->OnEndPageOpened();
  }
  // Subscribed before the update is asked for below, so its answer finds a listener.
  if (!updateSubscribed) {
    boardToken_ = WclManager::OnLeaderboardUpdate().Subscribe([this] { OnLeaderboardUpdate(); });
    updateSubscribed = true;
  }
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventEndPage, std::string());
  }
  // The waiting is over, so the saved random wait is deleted and the next edition draws its own.
  // Preferences are saved only when there was a key to delete.
  if (Prefs::IsUserDataInitialized() && Prefs::DeleteUserKeyIfPresent(kRandomWaitKey)) Prefs::SaveUserData();
  competition_page::PlayEntrance(anim.get());

  SpecialEventsManager* events = Events();
  if (events != nullptr && events->GetActiveEvent(false) != nullptr && events->GetActiveEvent(false) != activeEvent) so.reset();
  if (events != nullptr && events->HasVisibleEvent()) {
    // An edition handed over by the waiting page stays; the manager's is taken when none was set.
    if (visibleEvent == nullptr) visibleEvent = events->GetVisibleEvent()->thisEvent;
  } else if (events != nullptr) {
    activeEvent = events->GetActiveEvent(false);
    if (visibleEvent == nullptr && activeEvent != nullptr) visibleEvent = activeEvent->thisEvent;
  }
  if (visibleEvent != nullptr) {
    // The edition's colours; when its art is still loading they follow when it comes.
    if (auto held = art_.Hold(visibleEvent->id, [this](std::shared_ptr<SpecialEventDataSO> data) {
          so = std::move(data);
          SetupLogoBgColors();
        })) {
      so = std::move(held);
    }
  }
  if (eventName && visibleEvent != nullptr) eventName->SetLocalizationId(visibleEvent->nameId.value_or(""), true, true);
  SetupLogoBgColors();
  SetupExtraData();
  StartDownfall();
  competition_page::ShowCurrencyBar(currencyBarPlaceholder.get());

  // The award decision: ask the server once per ended edition, or offer an announced award.
  if (SendServerRequest && !AwardConsumed) {
    requestAwardPending = true;
    setupNoRewardPending = false;
  } else {
    requestAwardPending = false;
    setupNoRewardPending = !AwardReceived;
  }

  // True means an answer is awaited: the content is hidden and the retry timer starts from 0.
  updateRequested = wcl != nullptr && wcl->OnDesireLeaderboardUpdate();
  if (updateRequested) {
    if (UIElasticInAndOut* elastic = inAndOutAnimation.get()) elastic->ResetPosition(true);
    DisableAll();
    leaderboardsRequestOngoingTimer = 0;
  } else if (wcl != nullptr && wcl->hasData()) {
    // The handler returns at once unless updateRequested is set, so it is set before this direct
    // call.
    updateRequested = true;
    leaderboardsRequestOngoingTimer = -1;
    OnLeaderboardUpdate();
  } else {
    updateRequested = true;
    DisableAll();
    // Without a connection the manager sends nothing: keep asking as with a lost answer.
    leaderboardsRequestOngoingTimer = 0;
  }
  Show(rankPanel.get(), true);
  ShowCollect = false;
  competition_page::VipBackgroundIfHolder(visibleEvent != nullptr ? visibleEvent->id
                                                                 : (activeEvent != nullptr ? activeEvent->thisEventId : -1));
  WaitHandover::End(GameManager::kCompetitionEndPageWait);
}

// Leaving ends the leaderboard subscription, the pending choices and the award timeout, so the
// next opening decides afresh.
void UIWCEndRewardPage::Signal_OnHide(UIPage* /*page*/) {
  art_.Release();
  if (updateSubscribed) WclManager::OnLeaderboardUpdate().Unsubscribe(boardToken_);
  updateSubscribed = false;
  // A request decided on and not sent yet goes back to the flag for the next opening.
  if (requestAwardPending) SendServerRequest = true;
  requestAwardPending = false;
  setupNoRewardPending = false;
  awardRequestTimer = -1;
}

// Advances the two waits, for the leaderboard and for the award. Both use a negative value for
// stopped and 0 for just started.
void UIWCEndRewardPage::Update() {
  const float dt = engine::Time::deltaTime();
  if (leaderboardsRequestOngoingTimer >= 0) {
    leaderboardsRequestOngoingTimer += dt;
    if (leaderboardsRequestOngoingTimer > kLeaderboardRetrySeconds) {
      // Starting again from 0 repeats the request at the same interval until OnLeaderboardUpdate
      // stops the timer.
      leaderboardsRequestOngoingTimer = 0;
      if (WclManager* wcl = WclManager::Instance()) wcl->OnRequestLeaderboardUpdate();
    }
  }
  if (awardRequestTimer >= 0) {
    awardRequestTimer += dt;
    // The timeout hook is optional, and a result of 0 or less falls back to the default, so a bad
    // setting does not end the wait at once.
    const float limit = awardTimeout ? awardTimeout() : kDefaultAwardTimeout;
    if (awardRequestTimer > (limit > 0 ? limit : kDefaultAwardTimeout)) {
      engine::Debug::LogWarning("[UIWCEndRewardPage] the award did not come; showing the results");
      awardRequestTimer = -1;
      ShowPlainResults(true);
    }
  }
}

// Fills the page from the ranking and then carries out the choice made on opening. Updates are
// ignored while the page is inactive or when none is awaited, so a later one does not replay the
// movement or the fireworks.
void UIWCEndRewardPage::OnLeaderboardUpdate() {
  if (!gameObject()->activeInHierarchy() || !updateRequested) return;
  leaderboardsRequestOngoingTimer = -1;
  updateRequested = false;
  SetupTop3();
  SetupProfileAndContribution();
  SetupReward();
  SetupBottomText();
  if (requestAwardPending) {
    requestAwardPending = false;
    // The content is hidden once more while the award is awaited; OnRewardResponse or the timeout
    // shows it again. With no request hook installed, the plain results come at once.
    DisableAll();
    if (WclManager::hooks().requestAward) {
      WclManager::hooks().requestAward();
      SendServerRequest = false;
      awardRequestTimer = 0;
    } else {
      ShowPlainResults(true);
    }
  } else if (setupNoRewardPending) {
    setupNoRewardPending = false;
    ShowPlainResults(true);
  } else if (AwardReceived) {
    setupNoRewardPending = false;
    ActivateAll();
    ConfigureWithCollect();
    RefreshReward();
    shouldCollectReward = true;
    canGoBack = false;
    MoveIn();
    StartFireworks();
    AwardReceived = false;
    AwardConsumed = true;
  }
}

// Ends the wait for the award. An answer without an award also counts as consumed, so a later
// opening does not ask again.
void UIWCEndRewardPage::OnRewardResponse(const protocol::seasonal_leaderboard_result& answer) {
  awardRequestTimer = -1;
  AwardReceived = false;
  AwardConsumed = true;
  ActivateAll();
  if (answer.has_award()) {
    // Amount and kind are stored before RefreshReward, which draws the icon and number from them
    // and replaces what SetupReward had put there.
    prizeAmount = static_cast<int32_t>(answer.award().amount());
    isCash = answer.award().type() == protocol::leaderboard_award::Cash;
    MoveIn();
    ConfigureWithCollect();
    RefreshReward();
    shouldCollectReward = true;
    canGoBack = false;
    StartFireworks();
    return;
  }
  ShowPlainResults(true);
}

// Shared ending for no award, a missing request hook and a timeout. The back button leaves
// directly from here, as nothing is waiting to be collected.
void UIWCEndRewardPage::ShowPlainResults(bool fireworksIfUnseen) {
  ActivateAll();
  ConfigureWithoutCollect();
  shouldCollectReward = false;
  canGoBack = true;
  StartDownfall();
  if (fireworksIfUnseen && !FireworksSeen()) StartFireworks();
  MoveIn();
}

void UIWCEndRewardPage::SetupTop3() {
  WclManager* wcl = WclManager::Instance();
  const auto* list = wcl != nullptr && wcl->GetLeaderboardCountries() ? &*wcl->GetLeaderboardCountries() : nullptr;
  if (list == nullptr || list->empty()) return;
  // The first entry is taken as the winner, and StartDownfall picks its colours by this code. An
  // empty ranking returns earlier and leaves the former winner and rows in place.
  winningCountry = list->front()->country_code;
  const UIData* data = UIData::Get();
  for (size_t i = 0; i < top3Info.size(); ++i) {
    Top3Info& row = top3Info[i];
    // Rows beyond the ranking stay hidden rather than show another's flag.
    const bool present = i < list->size();
    if (row.row) Show(row.row.get(), present);
    if (!present) continue;
    const std::string& code = (*list)[i]->country_code;
    if (row.countryName) row.countryName->SetLocalizationId(code, true, true);
    if (row.flag && data != nullptr) row.flag->SetSprite(data->GetCountryFlagSprite(code));
  }
}

// Without the manager the texts stay as they are. Otherwise exactly one contribution object is
// shown: zero winnings select noContribution, anything else yesContribution.
void UIWCEndRewardPage::SetupProfileAndContribution() {
  WclManager* wcl = WclManager::Instance();
  if (wcl == nullptr) return;
  const WclManager::UserData& me = wcl->userData();
  const WclManager::Country& country = wcl->userCountry();
  if (userFlag) {
    if (const UIData* data = UIData::Get()) userFlag->SetSprite(data->GetCountryFlagSprite(country.country_code));
    Show(userFlag, true);
  }
  if (countryRank) countryRank->SetText("#" + std::to_string(country.rank));
  if (userCountry) userCountry->SetLocalizationId(country.country_code, true, true);
  if (userRank) userRank->SetText("#" + std::to_string(me.rank));
  if (userPoints) userPoints->SetText(std::to_string(me.winnings));
  Show(yesContribution.get(), me.winnings != 0);
  Show(noContribution.get(), me.winnings == 0);
}

// Redraws the prize from isCash and prizeAmount and makes the button usable again after
// CollectReward has disabled it.
void UIWCEndRewardPage::RefreshReward() {
  if (cashIcon) {
    cashIcon->SetSprite(isCash ? cashSprite : coinSprite);
    cashIcon->SetColor(engine::Color::white());
  }
  if (wonCashCount) wonCashCount->SetText(std::to_string(prizeAmount));
  if (collectButton) collectButton->SetInteractable(true);
}

void UIWCEndRewardPage::SetupBottomText() {
  SpecialEventsManager* events = Events();
  std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // The timer is for an active event that has yet to start: 3600 seconds to go shows it, while 0
  // or no active event shows the other container.
  const bool waiting = active != nullptr && active->secsToStart > 0;
  Show(timerContainer.get(), waiting);
  Show(noWaitForNextPhaseContainer.get(), !waiting);
  if (waiting && endTimer) endTimer->SetRemainigTime(active->secsToStart, "");
}

// The visible edition's name wins whenever it is set, even if empty; the active event is consulted
// when it is absent. SetupExtraData and OnExtraDataLoaded share this choice, so the package asked
// for and the one accepted agree.
std::string UIWCEndRewardPage::ExtraPackageName() const {
  if (visibleEvent != nullptr && visibleEvent->extraDataPackageName) return *visibleEvent->extraDataPackageName;
  if (activeEvent != nullptr && activeEvent->thisEvent != nullptr) {
    return activeEvent->thisEvent->extraDataPackageName.value_or("");
  }
  return "";
}

void UIWCEndRewardPage::SetupExtraData() {
  SpecialEventsManager* events = Events();
  const std::string package = ExtraPackageName();
  if (events == nullptr || package.empty()) return;
  std::shared_ptr<SpecialEventExtraDataSO> data;
  if (events->GetExtraDataIfPresent(package, data) && data != nullptr) {
    extraDataSo = data;
    ApplyExtraData();
    return;
  }
  // Another edition's art must not stand in while this one's loads.
  extraDataSo.reset();
  // The listener is added before the request so that a quick answer is not lost, and the flag
  // prevents a second one on reopening.
  if (!extraSubscribed_) {
    extraToken_ = events->OnExtraDataLoaded.Subscribe(
        [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> loaded) { OnExtraDataLoaded(name, loaded); });
    extraSubscribed_ = true;
  }
  SpecialEventsDownloadsManager::RequestPackage(package);
}

void UIWCEndRewardPage::OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& data) {
  if (pckName != ExtraPackageName() || data == nullptr) return;
  extraDataSo = data;
  ApplyExtraData();
  if (SpecialEventsManager* events = Events(); events != nullptr && extraSubscribed_) {
    events->OnExtraDataLoaded.Unsubscribe(extraToken_);
    extraSubscribed_ = false;
  }
  // StartFireworks does nothing without extra data, so a start missed earlier is made up here.
  // While the leaderboard is still awaited it is left to the branch that shows the results.
  if (!FireworksSeen() && !updateRequested) StartFireworks();
  StartDownfall();
}

// Requires extraDataSo to be set; both callers assign it just before. A missing text id becomes an
// empty one.
void UIWCEndRewardPage::ApplyExtraData() {
  const SpecialEventExtraDataSO& extra = *extraDataSo;
  if (logo) logo->SetSprite(extra.cupSprite);
  if (logoSmall) logoSmall->SetSprite(extra.cupSprite);
  if (bannerImage) bannerImage->SetSprite(extra.banner);
  if (endLabel) endLabel->SetLocalizationId(extra.GetLocalizationById("has_ended_text").value_or(""), true, true);
  if (tfBottomText) tfBottomText->SetLocalizationId(extra.GetLocalizationById("next_event_text").value_or(""), true, true);
}

// Shows the prize in place of the ranking. The state entered here is left again by the Back call
// in OnOutAnimationEnded.
void UIWCEndRewardPage::ConfigureWithCollect() {
  collectLayout = true;
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventEndPage, std::string("CanCollect"));
  }
  Show(logoContainer.get(), true);
  Show(rewardContainer.get(), true);
  Show(topEmptySpace.get(), true);
  Show(logoSmallContainer.get(), false);
  Show(leaderboardContainer.get(), false);
  Show(bottomTextContainer.get(), false);
  // Refreshed last, so the group lays out the final set of shown containers.
  if (UICustomVerticalGroup* group = verticalGroup.get()) group->RefreshLayout();
}

// The exact reverse of the collect layout's six containers. The back button's own animation is
// started here and not in the collect layout.
void UIWCEndRewardPage::ConfigureWithoutCollect() {
  collectLayout = false;
  Show(logoContainer.get(), false);
  Show(rewardContainer.get(), false);
  Show(topEmptySpace.get(), false);
  Show(logoSmallContainer.get(), true);
  Show(leaderboardContainer.get(), true);
  Show(bottomTextContainer.get(), true);
  if (UICustomVerticalGroup* group = verticalGroup.get()) group->RefreshLayout();
  if (UIElasticInAndOut* back = btBackAnimation.get()) {
    back->movementOut = false;
    back->outThenIn = false;
    back->StartAnimation();
  }
}

// Swaps the content for the loading sign; ActivateAll is its counterpart. Each path that awaits an
// answer must end in ActivateAll, or the page stays on the loading sign.
void UIWCEndRewardPage::DisableAll() {
  Show(rootGo.get(), false);
  Show(loadingGO.get(), true);
}

void UIWCEndRewardPage::ActivateAll() {
  Show(rootGo.get(), true);
  Show(loadingGO.get(), false);
}

void UIWCEndRewardPage::SetupLogoBgColors() {
  if (so != nullptr) competition_page::ApplyColours(*so, logoBgs, eventName.get(), endLabel.get(), endTimer.get());
}

// With no manager the former prize is kept and redrawn.
void UIWCEndRewardPage::SetupReward() {
  if (WclManager* wcl = WclManager::Instance()) {
    prizeAmount = wcl->GetRewardPrize();
    isCash = wcl->GetRewardIsCash();
  }
  RefreshReward();
}

// The winning country's colours rain down; the edition's cup effect beside them.
void UIWCEndRewardPage::StartDownfall() {
  // The effects need the extra data, and the downfall also the winner's code. These arrive in
  // either order, so several methods call this and whichever comes last succeeds. A reference
  // already filled keeps an effect from being made twice.
  if (extraDataSo == nullptr) return;
  if (!extraDataSo->endPageDownfallEffect.empty() && !winningCountry.empty() && downfallRef.get() == nullptr) {
    downfallRef = PlayEffect(extraDataSo->endPageDownfallEffect,
                             downfallPlaceholder.get() != nullptr ? downfallPlaceholder.get() : gameObject());
    if (engine::GameObject* fx = downfallRef.get(); fx != nullptr && !countryColors.empty()) {
      // The first entry serves a winner that has no colours of its own: with entries for AA and BB
      // and the winner CC, the colours of AA are used.
      const engine::Gradient* colors = &countryColors.front().colors;
      for (const CountryColors& entry : countryColors) {
        if (entry.countryCode == winningCountry) {
          colors = &entry.colors;
          break;
        }
      }
      if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) {
        engine::MinMaxGradient start;
        start.mode = engine::MinMaxGradientMode::Gradient;
        start.gradient = *colors;
        particles->SetStartColor(start);
        particles->Play();
      }
    }
  }
  // The cup effect does not depend on the winner, so it can start before the ranking is known.
  if (!extraDataSo->endPageCupEffect.empty() && cupParticleRef.get() == nullptr) {
    cupParticleRef = PlayEffect(extraDataSo->endPageCupEffect,
                                fireworksPlaceholder.get() != nullptr ? fireworksPlaceholder.get() : gameObject());
  }
}

// False keeps the downfall and the collect effect for the results that follow collecting; true
// clears them too when the page is left.
void UIWCEndRewardPage::DestroyEffects(bool withDownfall) {
  StopFireworks();
  DestroyEffect(cupParticleRef);
  if (withDownfall) {
    DestroyEffect(downfallRef);
    DestroyEffect(collectFx);
  }
}

void UIWCEndRewardPage::MoveIn() {
  if (UIElasticInAndOut* elastic = inAndOutAnimation.get()) {
    elastic->movementOut = false;
    elastic->outThenIn = false;
    elastic->StartAnimation();
  }
}

// Without an edition or preferences the answer is false, so the fireworks play.
bool UIWCEndRewardPage::FireworksSeen() const {
  const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  return visibleEvent != nullptr && prefs != nullptr && prefs->GetWorldChampionshipSawFireworks(visibleEvent->id);
}

void UIWCEndRewardPage::StartFireworks() {
  // Returning here also skips the mark below, so fireworks that could not be shown yet do not
  // count as seen.
  if (extraDataSo == nullptr) return;
  StopFireworks();
  fireworksRef = PlayEffect(fireworksEffect, fireworksPlaceholder.get() != nullptr ? fireworksPlaceholder.get() : gameObject());
  // The particle system's own duration is preferred, so sound and picture end together; the
  // scene's value serves when there is no effect or no particle system.
  float duration = fireworksDuration;
  if (engine::GameObject* fx = fireworksRef.get()) {
    if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) duration = particles->duration();
  }
  // The former sound routine is stopped first, or two series of bursts would overlap.
  StopRoutine(fireworksSound_);
  fireworksSound_ = StartRoutine(FireworksSound(duration, 0.6f));
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get(); prefs != nullptr && visibleEvent != nullptr) {
    prefs->SetWorldChampionshipSawFireworks(visibleEvent->id);
  }
}

void UIWCEndRewardPage::StopFireworks() { DestroyEffect(fireworksRef); }

// A crowd, a first burst after the wait, then a burst every 2.7 s, the last one softer, and the crowd again.
engine::Routine UIWCEndRewardPage::FireworksSound(float totalDuration, float initialWaitTime) {
  float elapsed = 0.0f, toNextBurst = kFireworksBurstSeconds;
  // Rounds up to count the last partial interval. For 8 seconds, 8 / 2.7 gives 3: the first burst
  // leaves 2, the one near 2.7 s leaves 1 at full volume, and the one near 5.4 s leaves 0 and
  // plays at 0.4.
  int32_t burstsLeft = static_cast<int32_t>(std::ceil(totalDuration / kFireworksBurstSeconds));
  PlaySound("menu_career_crowd");
  co_await engine::WaitForSeconds{initialWaitTime};
  --burstsLeft;
  if (GameAudioManager* audio = Audio()) audio->PlaySound("menu_cup_fireworks", 0.6f);
  while (true) {
    co_await engine::NextFrame{};
    // Tested before the burst, so one that falls due after the end is not played. The time counts
    // from the first burst, as the initial wait is not added to it.
    if (elapsed > totalDuration) {
      PlaySound("menu_career_crowd");
      co_return;
    }
    if (toNextBurst <= 0.0f) {
      --burstsLeft;
      if (GameAudioManager* audio = Audio()) {
        audio->StopSound("menu_career_fireworks");
        audio->PlaySound("menu_career_fireworks", burstsLeft > 0 ? 1.0f : 0.4f);
      }
      toNextBurst = kFireworksBurstSeconds;
    } else {
      toNextBurst -= TimeManager::deltaTime();
    }
    elapsed += TimeManager::deltaTime();
  }
}

void UIWCEndRewardPage::Signal_OnCollectRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  CollectReward();
}

// Reached from the collect button and from the back button. The flags change first, so a second
// press of back leaves the page instead of collecting again.
void UIWCEndRewardPage::CollectReward() {
  shouldCollectReward = false;
  canGoBack = true;
  PlaySound("menu_button_collect");
  if (collectButton) collectButton->SetInteractable(false);
  // The effect is made on the first collect and replayed on a later one, as long as it has not
  // been destroyed.
  if (collectFx.get() == nullptr && collectButton) {
    collectFx = PlayEffect(collectFxTemplate, collectButton->gameObject());
    if (engine::GameObject* fx = collectFx.get()) fx->transform()->SetLocalPosition(engine::Vector3::zero());
  } else if (engine::GameObject* fx = collectFx.get()) {
    if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
  // Shown only: the award answer paid it (WclManager::OnRewardReceived), an
  // announced award is in the sign-in's holdings. The icons fly and the bar counts.
  if (UICoinsFeedback* feedback = UICoinsFeedback::Instance(); feedback != nullptr && cashIcon) {
    const engine::Vector3 from = cashIcon->transform()->position();
    if (isCash) {
      feedback->SpawnCash(3, from, 0.1f);
    } else {
      feedback->SpawnCoins(6, from, 0.1f);
    }
    feedback->CollectedColor(cashIcon.get());
  }
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) {
    bars->SetUpdateInterfaceEnabled(true);
    // The hard currency count is animated for a cash award and not for coins.
    if (UICurrencyBar* bar = bars->CurrencyBar()) bar->SetLerpingHardCurrencyEnabled(isCash);
  }
  if (UIManager* pages = UIManager::Instance()) {
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
  // Ends the fireworks' sound routine. It must come before StartRoutine, or it would cancel the
  // switch back as well.
  StopAllRoutines();
  if (GameAudioManager* audio = Audio()) audio->StopSound("menu_career_fireworks");
  StartRoutine(SwitchBackAfter(1.5f));
}

// The panel moves out and comes back in with the results.
engine::Routine UIWCEndRewardPage::SwitchBackAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  UIElasticInAndOut* elastic = inAndOutAnimation.get();
  // With no panel to move, the layout is changed directly so the player still gets to the results.
  if (elastic == nullptr) {
    OnOutAnimationEnded();
    co_return;
  }
  competition_page::PlayOut(*elastic, outToken_, true, [this] { OnOutAnimationEnded(); });
}

// Runs while the panel is out, so the change of layout is not seen. It leaves the collect state,
// shows the ranking and drops the listener so that a later movement does not repeat this.
void UIWCEndRewardPage::OnOutAnimationEnded() {
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) states->Back(false, false, false);
  ConfigureWithoutCollect();
  competition_page::StopListeningOut(inAndOutAnimation.get(), outToken_);
  // Clears the cup effect's reference, which lets StartDownfall make that effect anew; a running
  // downfall goes on.
  DestroyEffects(false);
  StartDownfall();
}

// A first press with an award waiting collects it and stays. While canGoBack is false nothing
// happens; otherwise the page is cleaned up and left.
void UIWCEndRewardPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (shouldCollectReward) {
    CollectReward();
    return;
  }
  if (!canGoBack) return;
  DestroyEffects(true);
  if (SpecialEventsManager* events = Events(); events != nullptr && visibleEvent != nullptr) {
    events->RemoveCupRamData(visibleEvent->id, nullptr);
  }
  PlaySound("click");
  // Also cancels a switch back still waiting after a collect, which would otherwise change the
  // layout after the page was left.
  StopAllRoutines();
  if (GameAudioManager* audio = Audio()) audio->StopSound("menu_career_fireworks");
  competition_page::StandardBackground();
  UIManager::GoToPage("MainPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
}
