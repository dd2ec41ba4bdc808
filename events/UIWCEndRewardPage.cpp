#include "events/UIWCEndRewardPage.h"

#include <string>

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/VisibleEventState.h"
#include "events/WclManager.h"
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
#include "ui/widgets/UIElasticInAndOut.h"

ENGINE_REGISTER_TYPE(UIWCEndRewardPage, engine::Component);

bool UIWCEndRewardPage::SendServerRequest = false;
bool UIWCEndRewardPage::AwardReceived = false;
bool UIWCEndRewardPage::AwardConsumed = false;

using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {
[[maybe_unused]] const bool kReset = (engine::OnEngineReset([] {
                                        UIWCEndRewardPage::SendServerRequest = false;
                                        UIWCEndRewardPage::AwardReceived = false;
                                        UIWCEndRewardPage::AwardConsumed = false;
                                        UIWCEndRewardPage::awardTimeout = nullptr;
                                      }),
                                      true);

constexpr const char* kRandomWaitKey = "wc_rand_secs_";

void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}
template <class T>
void Show(const engine::Ref<T>& c, bool shown) {
  if (T* p = c.get()) Show(p->gameObject(), shown);
}

void PlaySound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

SpecialEventsManager* Events() { return SpecialEventsManager::Instance(); }

}  // namespace

void UIWCEndRewardPage::Top3Info::Fields(engine::FieldVisitor& v) {
  v.Field("flag", flag);
  v.Field("countryName", countryName);
  v.Field("row", row);
}

void UIWCEndRewardPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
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
  if (CountdownShower* timer = endTimer.get()) {
    countdownToken_ = timer->OnCountdownEnded.Subscribe([this](CountdownShower*) {
      if (gameObject()->activeInHierarchy()) Signal_OnBackRelease();
    });
  }
}

void UIWCEndRewardPage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  if (CountdownShower* timer = endTimer.get()) timer->OnCountdownEnded.Unsubscribe(countdownToken_);
  if (updateSubscribed) WclManager::OnLeaderboardUpdate().Unsubscribe(boardToken_);
  updateSubscribed = false;
  if (extraSubscribed_) {
    if (SpecialEventsManager* events = Events()) events->OnExtraDataLoaded.Unsubscribe(extraToken_);
    extraSubscribed_ = false;
  }
}

void UIWCEndRewardPage::OnDisable() {
  leaderboardsRequestOngoingTimer = -1;
  awardRequestTimer = -1;
}

void UIWCEndRewardPage::Signal_OnShow(UIPage* /*page*/) {
  WclManager* wcl = WclManager::Instance();
  if (wcl != nullptr) {
    wcl->ToggleUpdateGraphic(true, false);
    wcl->OnEndPageOpened();
  }
  if (!updateSubscribed) {
    boardToken_ = WclManager::OnLeaderboardUpdate().Subscribe([this] { OnLeaderboardUpdate(); });
    updateSubscribed = true;
  }
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    states->ChangeState(StateManagement::State::SpecialEventEndPage, std::string());
  }
  if (Prefs::IsUserDataInitialized() && Prefs::DeleteUserKeyIfPresent(kRandomWaitKey)) Prefs::SaveUserData();

  SpecialEventsManager* events = Events();
  if (events != nullptr && events->HasVisibleEvent()) {
    if (visibleEvent == nullptr) visibleEvent = events->GetVisibleEvent()->thisEvent;
  } else if (events != nullptr) {
    activeEvent = events->GetActiveEvent(false);
    if (visibleEvent == nullptr && activeEvent != nullptr) visibleEvent = activeEvent->thisEvent;
  }
  if (eventName && visibleEvent != nullptr) eventName->SetLocalizationId(visibleEvent->nameId.value_or(""), true, true);
  SetupExtraData();

  // The award decision: ask the server once per ended edition, or offer an announced award.
  if (SendServerRequest && !AwardConsumed) {
    requestAwardPending = true;
    setupNoRewardPending = false;
  } else {
    requestAwardPending = false;
    setupNoRewardPending = !AwardReceived;
  }

  updateRequested = wcl != nullptr && wcl->OnDesireLeaderboardUpdate();
  if (updateRequested) {
    if (UIElasticInAndOut* elastic = inAndOutAnimation.get()) elastic->ResetPosition(true);
    ShowContent(false);
    leaderboardsRequestOngoingTimer = 0;
  } else if (wcl != nullptr && wcl->hasData()) {
    updateRequested = true;
    leaderboardsRequestOngoingTimer = -1;
    OnLeaderboardUpdate();
  } else {
    updateRequested = true;
    ShowContent(false);
    // Without a connection the manager sends nothing: keep asking as with a lost answer.
    leaderboardsRequestOngoingTimer = 0;
  }
  Show(rankPanel.get(), true);
  ShowCollect = false;
  WaitHandover::End(GameManager::kCompetitionEndPageWait);
}

void UIWCEndRewardPage::Signal_OnHide(UIPage* /*page*/) {
  if (updateSubscribed) WclManager::OnLeaderboardUpdate().Unsubscribe(boardToken_);
  updateSubscribed = false;
  // A request decided on and not sent yet goes back to the flag for the next opening.
  if (requestAwardPending) SendServerRequest = true;
  requestAwardPending = false;
  setupNoRewardPending = false;
  awardRequestTimer = -1;
}

void UIWCEndRewardPage::Update() {
  const float dt = engine::Time::deltaTime();
  if (leaderboardsRequestOngoingTimer >= 0) {
    leaderboardsRequestOngoingTimer += dt;
    if (leaderboardsRequestOngoingTimer > kLeaderboardRetrySeconds) {
      leaderboardsRequestOngoingTimer = 0;
      if (WclManager* wcl = WclManager::Instance()) wcl->OnRequestLeaderboardUpdate();
    }
  }
  if (awardRequestTimer >= 0) {
    awardRequestTimer += dt;
    const float limit = awardTimeout ? awardTimeout() : kDefaultAwardTimeout;
    if (awardRequestTimer > (limit > 0 ? limit : kDefaultAwardTimeout)) {
      engine::Debug::LogWarning("[UIWCEndRewardPage] the award did not come; showing the results");
      awardRequestTimer = -1;
      ShowPlainResults(true);
    }
  }
}

void UIWCEndRewardPage::OnLeaderboardUpdate() {
  if (!gameObject()->activeInHierarchy() || !updateRequested) return;
  leaderboardsRequestOngoingTimer = -1;
  updateRequested = false;
  SetupTop3();
  SetupProfileAndContribution();
  if (WclManager* wcl = WclManager::Instance()) {
    prizeAmount = wcl->GetRewardPrize();
    isCash = wcl->GetRewardIsCash();
  }
  RefreshReward();
  SetupBottomText();
  if (requestAwardPending) {
    requestAwardPending = false;
    ShowContent(false);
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
    ShowContent(true);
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

void UIWCEndRewardPage::OnRewardResponse(const protocol::seasonal_leaderboard_result& answer) {
  awardRequestTimer = -1;
  AwardReceived = false;
  AwardConsumed = true;
  ShowContent(true);
  if (answer.has_award()) {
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

void UIWCEndRewardPage::ShowPlainResults(bool fireworksIfUnseen) {
  ShowContent(true);
  ConfigureWithoutCollect();
  shouldCollectReward = false;
  canGoBack = true;
  if (fireworksIfUnseen && !FireworksSeen()) StartFireworks();
  MoveIn();
}

void UIWCEndRewardPage::SetupTop3() {
  WclManager* wcl = WclManager::Instance();
  const auto* list = wcl != nullptr && wcl->GetLeaderboardCountries() ? &*wcl->GetLeaderboardCountries() : nullptr;
  if (list == nullptr || list->empty()) return;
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
  const bool waiting = active != nullptr && active->secsToStart > 0;
  Show(timerContainer.get(), waiting);
  Show(noWaitForNextPhaseContainer.get(), !waiting);
  if (waiting && endTimer) endTimer->SetRemainigTime(active->secsToStart, "");
}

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
  if (!FireworksSeen() && !updateRequested) StartFireworks();
}

void UIWCEndRewardPage::ApplyExtraData() {
  const SpecialEventExtraDataSO& extra = *extraDataSo;
  if (logo) logo->SetSprite(extra.cupSprite);
  if (logoSmall) logoSmall->SetSprite(extra.cupSprite);
  if (bannerImage) bannerImage->SetSprite(extra.banner);
  if (endLabel) endLabel->SetLocalizationId(extra.GetLocalizationById("has_ended_text").value_or(""), true, true);
  if (tfBottomText) tfBottomText->SetLocalizationId(extra.GetLocalizationById("next_event_text").value_or(""), true, true);
}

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
}

void UIWCEndRewardPage::ConfigureWithoutCollect() {
  collectLayout = false;
  Show(logoContainer.get(), false);
  Show(rewardContainer.get(), false);
  Show(topEmptySpace.get(), false);
  Show(logoSmallContainer.get(), true);
  Show(leaderboardContainer.get(), true);
  Show(bottomTextContainer.get(), true);
}

void UIWCEndRewardPage::ShowContent(bool shown) {
  Show(rootGo.get(), shown);
  Show(loadingGO.get(), !shown);
}

void UIWCEndRewardPage::MoveIn() {
  if (UIElasticInAndOut* elastic = inAndOutAnimation.get()) {
    elastic->movementOut = false;
    elastic->outThenIn = false;
    elastic->StartAnimation();
  }
}

bool UIWCEndRewardPage::FireworksSeen() const {
  const UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get();
  return visibleEvent != nullptr && prefs != nullptr && prefs->GetWorldChampionshipSawFireworks(visibleEvent->id);
}

void UIWCEndRewardPage::StartFireworks() {
  if (extraDataSo == nullptr) return;
  StopFireworks();
  if (!fireworksEffect.empty()) {
    if (auto t = engine::Template::Load(fireworksEffect)) {
      fireworksRef = engine::Instantiate(t, fireworksPlaceholder.get() != nullptr ? fireworksPlaceholder.get() : gameObject());
    }
  }
  PlaySound("menu_career_crowd");
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get(); prefs != nullptr && visibleEvent != nullptr) {
    prefs->SetWorldChampionshipSawFireworks(visibleEvent->id);
  }
}

void UIWCEndRewardPage::StopFireworks() {
  if (engine::GameObject* fx = fireworksRef.get()) engine::Destroy(fx);
  fireworksRef.Reset();
}

void UIWCEndRewardPage::Signal_OnCollectRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  CollectReward();
}

void UIWCEndRewardPage::CollectReward() {
  shouldCollectReward = false;
  canGoBack = true;
  PlaySound("menu_button_collect");
  if (collectButton) collectButton->SetInteractable(false);
  // Shown only: the award answer paid it (WclManager::OnRewardReceived), an
  // announced award is in the sign-in's holdings.
  if (UIManager* pages = UIManager::Instance()) {
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
  StopAllRoutines();
  StartRoutine(SwitchBackAfter(1.5f));
}

engine::Routine UIWCEndRewardPage::SwitchBackAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) states->Back(false, false, false);
  ConfigureWithoutCollect();
  StopFireworks();
}

void UIWCEndRewardPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (shouldCollectReward) {
    CollectReward();
    return;
  }
  if (!canGoBack) return;
  StopFireworks();
  if (SpecialEventsManager* events = Events(); events != nullptr && visibleEvent != nullptr) {
    events->RemoveCupRamData(visibleEvent->id, nullptr);
  }
  PlaySound("click");
  StopAllRoutines();
  UIManager::GoToPage("MainPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
}
