/*
 * Runs the matchmaking page from joining the queue to telling the server that the field is ready.
 * Entry resets the page and fills in the player; the server's pairing message then fills in the
 * opponent, and the per-frame update carries on through the reveal, the flying fee, the stadium
 * load and the start. These stages hand over through time stamps and countdowns in which -1 means
 * idle, so the order in which they are set and cleared decides what happens next. Leaving by the
 * back button, an opponent who goes away and a start that never comes each have their own way out
 * of the queue. Static flags such as the rematch flag carry the choice made by other pages into
 * this one.
 */
#include "match_ui/UIMatchMakingPage.h"

#include <algorithm>
#include <cmath>

#include "ads/stadium/FrameplayManager.h"
#include "career/UICareer3DPage.h"
#include "config/records/CareerStageData.h"
#include "config/records/TierData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/ui/RectTransform.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "ui/panels/UILoader.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/EmoteUtils.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "events/SpecialEventsManager.h"
#include "match/control/GameplayManager.h"
#include "match/control/TurnManager.h"
#include "match_ui/pause/UIMatchSharedElements.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/StageGraphicManager.h"
#include "protocol/lifecycle.pb.h"
#include "social/OtherUserDataStorage.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/UIFloatingImageController.h"
#include "protocol/req.pb.h"

ENGINE_REGISTER_TYPE(UIMatchMakingPage, engine::Component);

namespace {

constexpr const char* kLoopClip = "match_making_opponent_loop";
constexpr const char* kFlashClip = "match_making_opponent_flash";
// The shortest wait for the emotes, used as the floor in EmoteWaitTime even when neither side has
// a clip of its own.
constexpr float kDefaultEmoteWait = 1.6f;

// Set by the page that woke last and cleared by it on destruction, so Instance returns null when
// there is no page.
engine::Ref<UIMatchMakingPage> g_instance;

// Registers the clean-up while the program's statics are set up; the comma expression exists only
// so that a variable's initialiser can make the call. These statics outlive a page and an engine
// run, so a flag or hook missing from this list would leak into the next run.
const bool kReset = (engine::OnEngineReset([] {
                       UIMatchMakingPage::isRematching = false;
                       UIMatchMakingPage::justExitFromMatchMaking = false;
                       UIMatchMakingPage::BackToCareer = false;
                       UIMatchMakingPage::MatchingAborted = false;
                       UIMatchMakingPage::matchedOpponent = false;
                       UIMatchMakingPage::StageToLoad.clear();
                       UIMatchMakingPage::StageIsExternal = false;
                       UIMatchMakingPage::hooks() = {};
                       g_instance = {};
                     }),
                     true);

float Now() { return TimeManager::time(); }

// Plays a one-off sound through the shared interface hook, and stays silent when no hook is set.
void Sound(const std::string& name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

// A loop goes on until StopSound is called with the same name, so the ways out of a stage have to
// stop what it started.
void LoopSound(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, 1.0f, true);
}

void StopSound(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound(name);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->SetText(value);
}

// An event's or the career's own stadium may stand in for the tier's.
std::string StageAfterOverrides() {
  // Worked out afresh at each call, so the preload on entry and the load after the reveal both
  // follow the override in force at that moment. Without a handler the stage is StageToLoad
  // itself.
  const EventCustomVisualHandler* visuals = EventCustomVisualHandler::Get();
  return visuals != nullptr ? visuals->ComputeStageOverrides(UIMatchMakingPage::StageToLoad, false)
                            : UIMatchMakingPage::StageToLoad;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

// Whole numbers with group separators: "12,500".
std::string Grouped(int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(negative ? -value : value);
  // Works from the right, so an inserted comma does not shift the places still to come: 1234567
  // becomes 1234,567 and then 1,234,567. The sign is taken off first, or it would count as a
  // digit.
  for (int32_t at = static_cast<int32_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return negative ? "-" + digits : digits;
}

// An unset hook answers with the given fallback, which lets the page run without the systems
// behind the hooks.
bool HookSays(const std::function<bool()>& hook, bool fallback) { return hook ? hook() : fallback; }

bool HasActiveEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  return events != nullptr && events->HasActiveEvent();
}

// Both parts are needed: the mode can still be on after its event has ended, and the page then
// falls back to its ordinary behaviour.
bool InEventWithActiveEvent() { return GameManager::isInSpecialEventMode && HasActiveEvent(); }

// A career stage of the single type shows no opponent's club and no compared statistics.
bool InCareerSingleStage() {
  const GameManager* game = GameManager::Instance();
  return GameManager::isInCareerMode && game != nullptr && game->CurrentCareerStageData &&
         game->CurrentCareerStageData->stageType == Rerora::CareerStageTypes::single;
}

// The bar the page drives while the fee flies: it does not follow the wallet meanwhile.
UICurrencyBar* PageCurrencyBar() {
  CurrencyBarManager* bars = CurrencyBarManager::Instance();
  return bars != nullptr ? bars->CurrencyBar() : nullptr;
}

void ShowCoins(int64_t coins) {
  // Clamped at zero before the cast, since a negative amount would turn into a huge unsigned
  // number.
  if (UICurrencyBar* bar = PageCurrencyBar()) bar->SetSoftCurrencyValue(static_cast<uint64_t>(std::max<int64_t>(0, coins)));
}

// Back from an event's queue: its progress page while it goes on, its
// waiting-for-results page once it is over in the interface.
std::string EventBackPage() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active == nullptr) return "MainPage";
  const std::string tag = active->thisEvent != nullptr ? active->thisEvent->customEventTag.value_or("") : std::string();
  std::string page;
  if (active->IsInUIEndedState()) {
    page = CustomViewManager::GetSpecialEventBufferRewardPageName(tag);
  } else {
    // Switched off only on the way to the progress page, which is then shown without its entrance.
    UISpecialEventProgressPage::AnimateEntrance = false;
    page = CustomViewManager::GetSpecialEventProgressPageName(tag);
  }
  // An event whose views name no page still needs somewhere to go back to.
  return page.empty() ? "MainPage" : page;
}

bool OpponentEmotesReady() { return HookSays(UIMatchMakingPage::hooks().opponentEmotesReady, true); }

void Report(const std::string& result, const std::string& matchId) {
  if (UIMatchMakingPage::hooks().onMatchmakingEnd) UIMatchMakingPage::hooks().onMatchmakingEnd(result, matchId);
}

// A matchmaking emote's longest clip, or none for the default emote (logged
// when the player has none at all).
std::optional<float> MatchmakingClip(EmoteSystem::EmotePlayer player, const char* logName) {
  const auto emote = EmoteSystem::Instance().GetNextEmotesToBePlayedBundle(player, EmoteSystem::EmoteType::MatchMaking);
  if (emote == nullptr) {
    engine::Debug::Log(std::string(logName) + " is null, fallback");
    return std::nullopt;
  }
  // A default emote counts as no clip, so the wait falls back to its fixed minimum.
  if (emote->isDefault) return std::nullopt;
  return emote->ClipLengthMax();
}

bool OpponentUsesDefaultMatchmakingEmote() {
  const auto emote = EmoteSystem::Instance().GetNextEmotesToBePlayedBundle(EmoteSystem::EmotePlayer::Opponent,
                                                                          EmoteSystem::EmoteType::MatchMaking);
  // No emote, the default mark and the default id are treated alike. The answer decides in
  // EvaluateEmoteWaitTime whether the player's clip gets the extra delay.
  return emote == nullptr || emote->isDefault ||
         emote->id == std::to_string(EmoteSystem::kDefaultMatchMakingEmoteId);
}

}  // namespace

// Created at first use, so other code may set hooks before a page exists; the engine reset empties
// them again.
UIMatchMakingPage::Hooks& UIMatchMakingPage::hooks() {
  static Hooks h;
  return h;
}

// Hashed once, with the layer name in front because it is compared with the animator's full path
// hash.
int32_t UIMatchMakingPage::pageEnterId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.MatchMakingEnter");
  return id;
}

int32_t UIMatchMakingPage::pageFeeId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.MatchMakingFee");
  return id;
}

UIMatchMakingPage* UIMatchMakingPage::Instance() { return g_instance.get(); }

bool UIMatchMakingPage::LoadStage() { return Rerora::GameplayManager::LoadMatchScene(); }

bool UIMatchMakingPage::StageComing() { return Rerora::GameplayManager::MatchSceneComing(); }

// The page's enter and exit events drive the show and hide methods. Their handlers capture this
// object, so the tokens are kept and OnDestroy has to give them back.
void UIMatchMakingPage::Awake() {
  g_instance = engine::Ref<UIMatchMakingPage>(this);
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
}

void UIMatchMakingPage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  UnsubscribeBadges();
  // Cleared only when it still points here: a newer page may have registered itself before the old
  // one is destroyed.
  if (g_instance.get() == this) g_instance = {};
}

// ---------------------------------------------------------------- show and hide

void UIMatchMakingPage::Signal_OnShow(UIPage* /*page*/) {
  // The same component serves one visit after another, so whatever the last one left has to be put
  // back here: texts, timers, the animator's flags and the sound of the searching slot.
  if (engine::ui::CanvasGroup* stats = statsGroup.get()) stats->SetAlpha(0.0f);
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true))
    states->ChangeState(StateManagement::State::MatchMakingPage, std::string("WaitingForOpponent"));
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const float loadLimit = config != nullptr ? config->GetGeneralParameter("loadInRamMaxTimeMatchMaking", 4.0f) : 4.0f;
  // A configured limit of zero or less is ignored and the present value stays. Update uses the
  // limit to reveal an opponent whose items are still loading.
  if (loadLimit > 0) maxTimeToWaitForLoadInRamOfItems = loadLimit;
  UIRoot::RemoveAllPanels();
  if (UIManager* pages = UIManager::Instance()) pages->ClearPopups();
  SetShown(opponentBadge, false);
  // A friend's challenge can arrive while the career is open. The career mode is dropped before
  // anything below asks for it, above all before the fee is read.
  if (PlayWithFriendsManager::Instance().ChallengeActive) LeaveCareerForChallenge();
  if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) gm->QuitGame(false);
  justExitFromMatchMaking = false;
  MatchingAborted = false;
  GameManager* game = GameManager::Instance();
  if (game != nullptr) game->SetupForOffgame(true, false);
  const PlayerData* player = PlayerData::Instance();
  // The bar is shown without buttons, without its own counting and without following the wallet,
  // because the coin flight writes its figure through ShowCoins. Signal_OnHide switches the
  // following on again.
  if (CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate(); bars != nullptr && currencyBarPlaceholder) {
    bars->ShowCurrencyBar(currencyBarPlaceholder->transform(), true)
        ->SetButtonActiveForBoth(false)
        ->SetLerpingActiveForBoth(false)
        ->SetUpdateInterfaceEnabled(false);
  }
  // Taken before any fee is paid. OnOpponentChoosen spends the fee at once, while the bar still
  // counts down visibly from this amount.
  coinsOnEnter = player != nullptr ? player->userData.softCurrency : 0;
  SetShown(backButton, true);
  if (engine::ui::Text* error = tfError.get()) error->gameObject()->SetActive(false);
  SetupPlayerClub();
  if (UI3DManager* menus = UI3DManager::Get()) {
    PlayerCustomizationDataHolder* slots = PlayerCustomizationDataHolder::Get();
    // With slot 4 active the female character and her variant are chosen, otherwise the male tag
    // alone. This happens before ShowScene, so the scene comes up with the right figure.
    if (slots != nullptr && slots->IsSlotActiveForPlayer(4)) {
      menus->DefineTag("Player_Female");
      menus->AddVariant("LFemale");
    } else {
      menus->DefineTag("Player_Male");
    }
    menus->ShowScene("MatchMaking", true, false);
  }
  // A match left early may have left emote clips in the characters' controllers.
  EmoteUtils::RemoveAllOverrides();
  if (engine::ui::Text* eligible = tfEligibleForLeaderboardWinnings.get()) {
    eligible->SetText(UIDynamic::LocalizedText("matchmaking_eligible_for_leaderboards"));
    eligible->gameObject()->SetActive(false);
  }
  SetupLevelVisibility(config == nullptr || config->GetGeneralParameter("playerLevelInMatchMaking", true));
  // Until the user's data has arrived the name and level are dashes and the badge's frame is
  // hidden.
  if (player != nullptr && player->userInfoReady) {
    SetText(tfPlayerName, player->userData.diplay_name);
    SetText(tfPlayerLevel, std::to_string(player->userData.level()));
    SetupPlayerBadgeLogo();
  } else {
    SetText(tfPlayerName, "---");
    SetText(tfPlayerLevel, "-");
    if (engine::ui::Image* badge = badgeLogoPlayer.get(); badge != nullptr && badge->transform()->parent() != nullptr)
      badge->transform()->parent()->gameObject()->SetActive(false);
  }
  SetupAvatarImage(player != nullptr && player->userData.avatar ? player->userData.avatar : DefaultAvatar());
  // -1 is idle for these times, and the checks in Update look for values above zero. A time left
  // from the last visit would fire at once.
  coinsAnimStartTime = opponentAvatarRequestTime = loadStadiumCountdown = -1;
  feeStart = coinsAnimStarted = false;
  matchedOpponent = false;
  // Allows one new field-ready report for this visit.
  fieldReadySent = 0;
  stadiumWaitStart_ = -1;
  opponentAvatarUrl_.clear();
  // In a rematch the opponent is already known, so the card is filled from the stored data and the
  // searching loop and its sound are not started. Otherwise the card shows dashes and the default
  // picture until a pairing comes.
  if (isRematching) {
    const OtherUserDataStorage& opponent = OtherUserDataStorage::Instance();
    SetupOpponentName(opponent.GetOpponentDisplayName());
    SetupOpponentLevel(opponent.GetRealOpponentId(), opponent.GetOpponentLevel());
    const TurnManager* turns = TurnManager::Instance();
    SetupOpponentAvatarImage(turns != nullptr && turns->OpponentAvatarSprite ? turns->OpponentAvatarSprite
                                                                              : DefaultAvatar());
  } else {
    SetText(tfOpponentName, "---");
    SetText(tfOpponentLevel, "-");
    SetupOpponentAvatarImage(DefaultAvatar());
    if (engine::Animation* slot = opponentPanelAnim.get()) {
      // The loop starts from its first frame at three times its speed; Update slows it to normal
      // speed as the reveal comes closer.
      if (engine::AnimationState* loop = slot->GetState(kLoopClip)) {
        loop->SetNormalizedTime(0.0f);
        loop->speed = 3.0f;
      }
      slot->Play(kLoopClip);
    }
    LoopSound("menu_slot_opponent");
  }
  tierData = game != nullptr ? game->CurrentTierData : nullptr;
  // Event mode can outlast its event. The configured tier with the same id then replaces the
  // current one, so the ordinary fee and prize apply again.
  if (GameManager::isInSpecialEventMode && !HasActiveEvent() && tierData && config != nullptr) {
    if (auto configured = config->GetTierData(tierData->id)) tierData = configured;
  }
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    if (engine::GameObject* shared = background->matchmakingElementsGO.get()) {
      shared->SetActive(true);
      if (engine::Transform* title = shared->transform()->Find("title/tfTitle"))
        if (auto* text = title->gameObject()->GetComponent<engine::ui::Text>())
          text->SetText(UIDynamic::LocalizedText(tierData && tierData->gameplayType == GameManager::GameplayTypes::TargetRace
                                                     ? "menu_shooting_race"
                                                     : "menu_free_kicks"));
    }
    // An active event keeps its own background material; otherwise the standard one is put back.
    if (!InEventWithActiveEvent()) background->SetStandardMaterial();
    // Looked up only while the reference is empty, and kept for later visits.
    if (!matchSharedElements)
      if (engine::GameObject* shared = background->matchSharedElementsGO.get())
        matchSharedElements = shared->GetComponent<UIMatchSharedElements>();
    if (UIMatchSharedElements* shared = matchSharedElements.get()) shared->gameObject()->SetActive(true);
  }
  // Fee reads tierData, so the tier has to be settled above before the amounts are written.
  const int64_t fee = Fee();
  SetText(tfPlayerFee, Grouped(fee));
  SetText(tfOpponentFee, Grouped(fee));
  SetupFeeLayout(fee);
  SetupEventLayout();
  SetText(tfJackpot, "0");
  SetText(tfJackpotWithStats, "0");
  if (engine::Animation* j = jackpotCoinsAnim.get()) j->Stop();
  if (engine::Animation* j = jackpotCoinsAnimWithStats.get()) j->Stop();
  if (engine::Animator* a = anim.get()) {
    // Played from time 0 so that the entrance runs again on each visit; the rematch rule in Update
    // waits for it to finish. Both flags are cleared, or the animator could run on into the later
    // stages at once.
    a->Play("MatchMakingEnter", 0, 0.0f);
    a->SetBool("matchMade", false);
    a->SetBool("feeDone", false);
  }
  opponentDataReceivedTime = startMatchTimer = -1;
  SetupTierLogo();
  // Begins loading early if this stage has never been loaded, since the real load starts only
  // after the reveal.
  if (!StageToLoad.empty())
    if (StageGraphicManager* stages = StageGraphicManager::Instance()) stages->PreloadStageIfNeverLoaded(StageAfterOverrides());
  Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(false);
  if (FrameplaySDK::FrameplayManager* stadiumAds = FrameplaySDK::FrameplayManager::Get()) stadiumAds->RefreshAllAds();
  SetupStadiumBadge(true);
  SetupStatsGroups();
}

void UIMatchMakingPage::LeaveCareerForChallenge() {
  if (GameManager::isInCareerMode) {
    // BackToCareer remembers the origin after the career mode is switched off: the back button
    // then still leads to the career page.
    BackToCareer = true;
    // The career page is left as its back button leaves it: no stage takes a tap meanwhile.
    if (UICareer3DPage* career = UICareer3DPage::Current()) career->backButtonPressed = true;
    GameManager::wasInCareerModeBefore = true;
    GameManager::isInCareerMode = false;
  }
  // Switched off for a challenge from anywhere, not just from the career, so no event fee, look or
  // back page applies to it.
  GameManager::isInSpecialEventMode = false;
}

void UIMatchMakingPage::Signal_OnHide(UIPage* /*page*/) {
  // Released first, so the handler for a missing match start cannot act on a page that has been
  // left.
  startWait_.Release();
  // The rematch flag lasts for one visit. Whoever wants a rematch has to set it before the page is
  // shown.
  BackToCareer = BackButton_GoToMainPage = isRematching = false;
  // The next page's bar follows the wallet again.
  if (CurrencyBarManager* bars = CurrencyBarManager::Instance()) bars->SetUpdateInterfaceEnabled(true);
  // Both loops are stopped whatever stage the page was in, since it can be left during the search
  // as well as during the coin flight.
  StopSound("menu_slot_opponent");
  StopSound("menu_money_out");
  if (UI3DManager* menus = UI3DManager::Get()) {
    menus->HideScene(true);
    menus->ClearTags();
    menus->ResetVariants();
  }
  HideEventParticles();
  UnsubscribeBadges();
  DestroyEventProgressPanel();
  if (UIBackgroundController* background = UIBackgroundController::Instance()) SetShown(background->matchmakingElementsGO, false);
  SetShown(tierPanelRoot, false);
  SetShown(tierPanelForEventsRoot, false);
  if (UIMatchSharedElements* shared = matchSharedElements.get()) {
    shared->SetupEventStageName(false, "");
    shared->gameObject()->SetActive(false);
  }
  MatchingAborted = false;
}

// ---------------------------------------------------------------- the opponent

void UIMatchMakingPage::OnOpponentChoosen(const protocol::game_starting& data) {
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true))
    states->ChangeState(StateManagement::State::MatchMakingPage, std::string("OpponentFound"));
  // Opens the reveal in Update for this opponent; a value left true would skip the reveal and with
  // it the fee and the start.
  matchedOpponent = false;
  Report("success", data.match_id());
  // The stored record holds a borrowed identity's name and level; the message only the real ones.
  const OtherUserDataStorage& stored = OtherUserDataStorage::Instance();
  const std::string storedName = stored.GetOpponentDisplayName();
  const std::string storedId = stored.GetRealOpponentId();
  // The stored name wins and the message fills in only when it is empty. The id and the level
  // follow the same rule, a stored level of 0 counting as missing.
  SetupOpponentName(storedName.empty() ? data.opponent_display_name() : storedName);
  SetupOpponentLevel(storedId.empty() ? data.opponent_id() : storedId,
                     stored.GetOpponentLevel() > 0 ? stored.GetOpponentLevel() : data.opponent_level());
  SetupOpponentBadgeLogo();
  // From here on the back button is hidden, and Signal_OnBackRelease refuses while it is, so a
  // player who has been paired cannot leave by it.
  SetShown(backButton, false);
  opponentAvatarRequestTime = -1;
  RequestOpponentAvatar();
  if (data.game_metadata().has_tier_id() && (tierData == nullptr || tierData->id != data.game_metadata().tier_id()))
    AdjustPageForDifferentTier(data.game_metadata().tier_id());
  // Read after the tier may have changed, so the amount paid is the one the page shows. The wallet
  // is charged now, well before the coins are seen to fly.
  const int32_t fee = Fee();
  if (fee > 0)
    if (PlayerData* player = PlayerData::Instance()) player->SpendSoftCurrency(fee, false);
  // Stops a stadium countdown that is still running; the reveal starts a new one.
  loadStadiumCountdown = -1;
  pendingTierId = data.game_metadata().tier_id();
  // A single career stage has no club or statistics to compare, so only the club logo is dealt
  // with, by hiding it.
  if (!InCareerSingleStage()) {
    if (hooks().fillStatsCompare)
      hooks().fillStatsCompare({data.opponent_stats().begin(), data.opponent_stats().end()});
    SetupOpponentClub(data);
  } else {
    SetShown(clubLogoOpponentGO, false);
  }
}

// Runs at the moment of the reveal. The tag and variant are set before the entrance plays, by the
// same slot rule that Signal_OnShow uses for the player.
void UIMatchMakingPage::OpponentCharacterEnters() {
  UI3DManager* menus = UI3DManager::Get();
  if (menus == nullptr) return;
  PlayerCustomizationDataHolder* slots = PlayerCustomizationDataHolder::Get();
  if (slots != nullptr && slots->IsSlotActiveForOpponent(4)) {
    menus->DefineTag("Opp_Female");
    menus->AddVariant("RFemale");
  } else {
    menus->DefineTag("Opp_Male");
  }
  menus->PlayAnimation("otherstriker_enter", false);
}

void UIMatchMakingPage::AdjustPageForDifferentTier(int32_t tierId) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The server may name a tier that this configuration does not have. The page then keeps its
  // tier, fee and logo and logs the mismatch.
  std::shared_ptr<Rerora::TierData> named = config != nullptr ? config->GetTierData(tierId) : nullptr;
  if (!named) {
    engine::Debug::LogWarning("UIMatchMakingPage: the pairing names tier " + std::to_string(tierId) +
                              ", which is not configured; the page keeps its tier");
    return;
  }
  if (GameManager* game = GameManager::Instance()) game->CurrentTierId = tierId;
  // Replaced before Fee is asked, which reads it. In the career the fee comes from the stage and
  // does not change here.
  tierData = named;
  const int64_t fee = Fee();
  SetText(tfPlayerFee, Grouped(fee));
  SetText(tfOpponentFee, Grouped(fee));
  SetupFeeLayout(fee);
  SetupTierLogo();
}

// A career stage comes before the tier, and without either the fee is 0. The texts, the payment
// and the coin flight all ask this method, so they agree.
int32_t UIMatchMakingPage::Fee() const {
  const GameManager* game = GameManager::Instance();
  if (GameManager::isInCareerMode && game != nullptr && game->CurrentCareerStageData)
    return game->CurrentCareerStageData->entryFee();
  return tierData ? tierData->entryFee : 0;
}

// Chooses between stage and tier as Fee does, so the jackpot and the fee come from the same
// source.
int64_t UIMatchMakingPage::Prize() const {
  const GameManager* game = GameManager::Instance();
  if (GameManager::isInCareerMode && game != nullptr && game->CurrentCareerStageData)
    return game->CurrentCareerStageData->winPrize();
  return tierData ? tierData->GetTierPrizeWithTaxes() : 0;
}

// Fee: the coins fly. No fee in an event: the event rule schedules the start.
// No fee otherwise: the start falls due after the emotes, as after a fee.
void UIMatchMakingPage::FeeDecision() {
  // With a fee no start is scheduled yet: UpdateCoinsFlight waits for the fee state of the
  // animator to play out, lets the coins fly and sets the start time afterwards.
  if (tierData && tierData->entryFee != 0) {
    feeStart = true;
    coinsAnimStarted = false;
    if (engine::Animator* a = anim.get()) a->SetBool("matchMade", true);
  } else if (InEventWithActiveEvent()) {
    // Left idle on purpose: the event rule at the end of UpdateCoinsFlight acts only while this is
    // below zero.
    startMatchTimer = -1;
  } else {
    startMatchTimer = Now() + EvaluateEmoteWaitTime();
  }
}

// ---------------------------------------------------------------- per frame

void UIMatchMakingPage::Update() {
  // Read once, so the steps of a frame agree on the time. They run in the order of the story, and
  // a step can set up the next one within the same frame.
  const float now = Now();
  UpdateCards(now);
  // Avatar time-out: the default avatar stands in, as if it had been received.
  if (opponentAvatarRequestTime > 0 && now - opponentAvatarRequestTime > MaxOpponentAvatarRequestTime) {
    // Cleared first, so the time-out happens once for each request.
    opponentAvatarRequestTime = -1;
    if (isRematching) {
      // The picture on the card was already set on entry, so a rematch needs only the arrival
      // time, from which the reveal is counted.
      opponentDataReceivedTime = now;
    } else {
      // A late picture of this opponent still takes its place on the card.
      const std::string pending = opponentAvatarUrl_;
      OnOpponentImageReceived(DefaultAvatar(), pending);
      // Makes sure the reveal can begin even when taking the default picture did not note an
      // arrival time.
      if (opponentDataReceivedTime < 0) opponentDataReceivedTime = now;
    }
  }
  // Reveal.
  if (!matchedOpponent && opponentDataReceivedTime > 0) {
    // The opponent's look and emotes must both be ready, or the loading limit must have passed
    // since the data came. Event visuals that are still waiting hold back both ways, so the limit
    // does not override them. Hooks that are not set count as ready.
    const Hooks& h = hooks();
    const bool eventWaiting = HookSays(h.eventVisualsWaiting, false);
    const bool looksReady = HookSays(h.opponentLooksReady, true);
    const bool emotesReady = OpponentEmotesReady();
    const bool ready = (looksReady && emotesReady && !eventWaiting) ||
                       (now - opponentDataReceivedTime > maxTimeToWaitForLoadInRamOfItems && !eventWaiting);
    if (ready) {
      // Grows from 0 to 1 in two thirds of a second after the data came. At 0.4 s it is 0.6 and
      // the loop runs at 3 - 1.2 = 1.8. When readiness comes later than that, the value is above 1
      // at once and the reveal happens in the same frame.
      float p = 1.5f * (now - opponentDataReceivedTime);
      if (p > 1.0f) {
        // Both are set before the rest, so the block cannot run a second time for this opponent.
        matchedOpponent = true;
        opponentDataReceivedTime = -1;
        // Reached with something unready only when the limit ran out. The look is then completed
        // by force and the opponent's emotes are emptied, before FeeDecision may work out a wait
        // from them.
        if (!looksReady && h.completeOpponentLooks) h.completeOpponentLooks();
        if (!emotesReady) EmoteSystem::Instance().SetOpponentNextEmotes({});
        StopSound("menu_slot_opponent");
        Sound("menu_selected_opponent");
        if (engine::Animation* slot = opponentPanelAnim.get()) slot->Play(kFlashClip);
        SetupOpponentBadgeLogo();
        OpponentCharacterEnters();
        FeeDecision();
        // The stadium begins to load a quarter of a second after the reveal, alongside the fee
        // stage.
        loadStadiumCountdown = 0.25f;
        // Capped at 1, or a late frame would push the loop's speed below 1.
        p = 1.0f;
      }
      if (engine::Animation* slot = opponentPanelAnim.get())
        if (engine::AnimationState* loop = slot->GetState(kLoopClip)) loop->speed = 3.0f - 2.0f * p;
    }
  }
  // Stadium.
  if (loadStadiumCountdown > 0) {
    loadStadiumCountdown -= TimeManager::deltaTime();
    if (loadStadiumCountdown <= 0) {
      // Back to idle, so the load is asked for once.
      loadStadiumCountdown = -1;
      if (!StageToLoad.empty())
        if (StageGraphicManager* stages = StageGraphicManager::Instance())
          stages->LoadStage(StageAfterOverrides(), false, false, nullptr);
    }
  }
  // Rematch entry: the fee decision once the entrance has played.
  if (isRematching && !feeStart && startMatchTimer < 0 && fieldReadySent == 0)
    if (const engine::Animator* a = anim.get()) {
      // Waits for the entrance state itself to have played through, not just for time to pass. The
      // checks above stop a second decision once the coins are due, a start is scheduled or the
      // report has gone out.
      const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
      if (info.fullPathHash == pageEnterId() && info.normalizedTime >= 1.0f) FeeDecision();
    }
  UpdateCoinsFlight(now);
  UpdateStart(now);
}

void UIMatchMakingPage::UpdateCoinsFlight(float now) {
  // First stage: waits for the fee animation to end, then starts the coins once. Without an
  // animator there is nothing to wait for and they start at once.
  if (feeStart && !coinsAnimStarted) {
    const engine::Animator* a = anim.get();
    const engine::AnimatorStateInfo info =
        a != nullptr ? a->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
    if (a != nullptr && !(info.fullPathHash == pageFeeId() && info.normalizedTime >= 1.0f)) return;
    coinsAnimStarted = true;
    // Zero would read as idle in the check below, so a flight that begins at time 0 gets a tiny
    // positive start.
    coinsAnimStartTime = now > 0 ? now : 1e-6f;
    LoopSound("menu_money_out");
    if (UIFloatingImageController* c = playerCoinsAnim.get()) c->StartSpawn();
    if (UIFloatingImageController* c = opponentCoinsAnim.get()) c->StartSpawn();
  }
  if (coinsAnimStartTime > 0) {
    const float t = now - coinsAnimStartTime;
    // The jackpot's coins join after half a second. There are two layouts, with and without
    // statistics, and only the one on show plays.
    if (t > 0.5f) {
      if (engine::Animation* j = jackpotCoinsAnim.get())
        if (!j->isPlaying() && jackPot && jackPot->activeSelf()) j->Play();
      if (engine::Animation* j = jackpotCoinsAnimWithStats.get())
        if (!j->isPlaying() && jackPotWithStats && jackPotWithStats->activeSelf()) j->Play();
    }
    // The share of the fee moved so far: 0 up to 0.25 s, then rising evenly to 1 at 1.5 s. At
    // 0.875 s it is 0.5, so a fee of 100 and a prize of 180 show 50 left on each side and 90 in
    // the jackpot, with the bar 50 below its entry amount.
    const float k = std::clamp((t - 0.25f) / 1.25f, 0.0f, 1.0f);
    const int64_t fee = Fee();
    const std::string jackpot = Grouped(static_cast<int64_t>(std::floor(static_cast<double>(Prize()) * k)));
    SetText(tfJackpot, jackpot);
    SetText(tfJackpotWithStats, jackpot);
    const std::string feeLeft = Grouped(static_cast<int64_t>(std::floor(static_cast<double>(fee) * (1.0f - k))));
    SetText(tfPlayerFee, feeLeft);
    SetText(tfOpponentFee, feeLeft);
    ShowCoins(static_cast<int64_t>(coinsOnEnter) - static_cast<int64_t>(std::floor(static_cast<double>(fee) * k)));
    // The figures are final after 1.5 s, but the stage stays open until the opponent's emotes are
    // ready, because the wait worked out below depends on them.
    if (t > 1.5f && OpponentEmotesReady()) {
      coinsAnimStartTime = -1;
      if (engine::Animator* a = anim.get()) a->SetBool("feeDone", true);
      StopCoinsFlight();
      // Writes the exact end amount, whichever frame the flight happened to end on.
      ShowCoins(static_cast<int64_t>(coinsOnEnter) - fee);
      // feeStart stays true, so neither the event rule below nor the rematch rule in Update
      // schedules the start again.
      startMatchTimer = now + EvaluateEmoteWaitTime();
    }
  } else if (matchedOpponent && startMatchTimer < 0 && fieldReadySent == 0 && !feeStart && InEventWithActiveEvent() &&
             OpponentEmotesReady()) {
    // An event match without a fee animation: counted from the reveal, once.
    startMatchTimer = now + 3.0f + EvaluateEmoteWaitTime();
  }
}

void UIMatchMakingPage::UpdateStart(float now) {
  // Nothing is due while the time is idle or still ahead. Once it has passed, this runs every
  // frame until the stadium is there or the wait is given up.
  if (startMatchTimer <= 0 || now <= startMatchTimer) return;
  if (StageReady()) {
    // Cleared before the report, so a start is tried once for each schedule.
    startMatchTimer = -1;
    stadiumWaitStart_ = -1;
    StartMatch();
    return;
  }
  // The stadium must come within its limit, or the wait ends with an error.
  if (stadiumWaitStart_ < 0) stadiumWaitStart_ = now;
  // The limit counts from the first frame on which the match was due and the stadium missing, not
  // from the start of the load.
  if (now - stadiumWaitStart_ <= maxStadiumWaitTime) return;
  engine::Debug::LogError("UIMatchMakingPage: the stadium did not load within " + std::to_string(maxStadiumWaitTime) +
                          " s; the queue is left");
  // Both go idle before the queue is left, so the error is shown once.
  startMatchTimer = stadiumWaitStart_ = -1;
  AbandonStart();
}

// The shared way out when a start fails, used when the stadium is too late and when the server
// never answers the report. The player sees an error, the server is told of the quit, and only
// then is the queue left for the career or main page.
void UIMatchMakingPage::AbandonStart() {
  startWait_.Release();
  UIRoot::ShowFeedbackNegativeMessage(UIDynamic::LocalizedText("feedback_error"));
  if (ServerConnection* connection = ServerConnection::Instance()) {
    connection->SendQuitGameFromMatchMaking();
    connection->LeaveGameQueue(GameManager::isInCareerMode ? "Career3DPage" : "MainPage", false);
  }
}

bool UIMatchMakingPage::StageReady() const {
  // Without the manager the match scene is not there yet, so no stage counts as ready. An empty
  // stage name asks for no particular stadium.
  if (Rerora::GameplayManager::Get() == nullptr) return false;
  if (StageToLoad.empty()) return true;
  const StageGraphicManager* stages = StageGraphicManager::Instance();
  // A stage the configuration does not list never loads: the match plays in the stadium already there.
  return stages == nullptr || stages->IsLoaded() || stages->GetStageConfig(StageToLoad) == nullptr;
}

// Ends the spawning of coins, both jackpot animations and the money sound together, for a finished
// flight as well as an aborted one.
void UIMatchMakingPage::StopCoinsFlight() {
  if (UIFloatingImageController* c = playerCoinsAnim.get()) c->StopSpawn();
  if (UIFloatingImageController* c = opponentCoinsAnim.get()) c->StopSpawn();
  if (engine::Animation* j = jackpotCoinsAnim.get()) j->Stop();
  if (engine::Animation* j = jackpotCoinsAnimWithStats.get()) j->Stop();
  StopSound("menu_money_out");
}

// ---------------------------------------------------------------- the start

void UIMatchMakingPage::StartMatch() {
  // One field-ready report a match, whatever schedules it again; one that
  // went nowhere does not count, so that it can be scheduled again.
  if (fieldReadySent > 0) return;
  // The reward page's experience bar starts from where the player stood when the match began.
  if (PlayerData* player = PlayerData::Instance()) player->CacheExpData();
  ServerConnection* connection = ServerConnection::Instance();
  // Returns without counting a report, so a later schedule can still send one.
  if (connection == nullptr) {
    engine::Debug::LogWarning("UIMatchMakingPage: no server connection to report the field ready to");
    return;
  }
  protocol::req ready;
  ready.set_type(protocol::req::FieldReady);
  // Only a request that was accepted for sending is counted and starts the wait for an answer. On
  // a failed send nothing is held.
  if (connection->SendRequest(ready, false, false)) {
    ++fieldReadySent;
    // The server answers with the start once both fields are ready; while the
    // connection lives nothing else would end this wait.
    startWait_.Hold("matchmaking: the match start after the field-ready report", [this] {
      engine::Debug::LogError("UIMatchMakingPage: no match start came after the field-ready report; the queue is left");
      AbandonStart();
    });
  } else {
    engine::Debug::LogWarning("UIMatchMakingPage: the field-ready report could not be sent");
  }
}

// The longest of the fixed minimum and the two clips, each cut by 0.8 s and the player's
// lengthened by the delay. Clips of 3 s and 2 s with a delay of 0.3 give 2.5 and 1.2, so the wait
// is 2.5 s. Without clips it is 1.6 s, and the delay alone adds nothing.
float UIMatchMakingPage::EmoteWaitTime(std::optional<float> playerClip, std::optional<float> opponentClip,
                                       float playerDelay) {
  const float a = playerClip ? std::max(0.0f, *playerClip - 0.8f + playerDelay) : 0.0f;
  const float b = opponentClip ? std::max(0.0f, *opponentClip - 0.8f) : 0.0f;
  return std::max({kDefaultEmoteWait, a, b});
}

// Not a plain calculation although it is const: it also starts the opponent's emote state. It is
// therefore called at the moment a start is scheduled and not merely to look the value up.
float UIMatchMakingPage::EvaluateEmoteWaitTime() const {
  EmoteSystem& emotes = EmoteSystem::Instance();
  engine::Debug::Log(
      "[journey] matchmaking emotes: player " +
      std::to_string(emotes.GetNextEmotesToBePlayedID(EmoteSystem::EmotePlayer::Local, EmoteSystem::EmoteType::MatchMaking)) +
      ", opponent " +
      std::to_string(emotes.GetNextEmotesToBePlayedID(EmoteSystem::EmotePlayer::Opponent, EmoteSystem::EmoteType::MatchMaking)));
  const std::optional<float> player = MatchmakingClip(EmoteSystem::EmotePlayer::Local, "emoteMatchmakingPlayer");
  const std::optional<float> opponent = MatchmakingClip(EmoteSystem::EmotePlayer::Opponent, "emoteMatchmakingOpponent");
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The delay applies only when the opponent has an emote of their own; against a default emote
  // the player's clip is counted without it.
  const float delay = OpponentUsesDefaultMatchmakingEmote()
                          ? 0.0f
                          : (config != nullptr ? config->GetGeneralParameter("matchmakingEmoteDelay", 0.3f) : 0.3f);
  EmoteUtils::PlayOpponentEmoteState();
  return EmoteWaitTime(player, opponent, delay);
}

// ---------------------------------------------------------------- back and abort

float UIMatchMakingPage::BackDelay(float roundTripMs, float maxWait) {
  // Turns a round trip in milliseconds into seconds within 0 and the limit: with a limit of 0.5,
  // 120 ms gives 0.12 s and 900 ms gives 0.5 s. A negative reading counts as 0.
  return std::min(0.001f * std::max(0.0f, roundTripMs), maxWait);
}

bool UIMatchMakingPage::BackButtonShown() const { return backButton && backButton->activeSelf(); }

void UIMatchMakingPage::Signal_OnBackRelease() {
  // Refuses a call while the button is hidden, which covers a second tap and a pairing that has
  // already come in.
  if (!BackButtonShown()) return;
  // Below zero means not read yet; the configured value is fetched once and kept.
  if (maxWaitExitTime < 0) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    maxWaitExitTime = config != nullptr ? config->GetGeneralParameter("maxExitTierTime", 0.5f) : 0.5f;
  }
  ServerConnection* connection = ServerConnection::Instance();
  const float delay = BackDelay(connection != nullptr ? connection->GetRTT() : 0.0f, maxWaitExitTime);
  SetShown(backButton, false);
  Sound("click");
  // The server is told first, and the page is left only after about one round trip. In that time a
  // match start that crossed the request can still arrive.
  if (connection != nullptr) connection->SendLeaveGameQueue();
  Report("back_button", "");
  StartRoutine(Signal_OnBackReleaseDelayed(delay));
}

engine::Routine UIMatchMakingPage::Signal_OnBackReleaseDelayed(float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  // Looked up after the wait and not carried across it. If the match has begun meanwhile, the
  // player stays in it and no page changes.
  ServerConnection* connection = ServerConnection::Instance();
  if (connection != nullptr && connection->CurrentState() == ClientState::Playing) co_return;
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // The player left the queue: the challenge's deadline must not later quit
  // whatever queue or page came next.
  friends.OnMatchAcceptedOrDeclined();
  if (friends.ChallengeActive) {
    friends.ChallengeActive = false;
    // A match the server had already made with the friend still counts as the challenge.
    friends.OnBackFromMatchMaking();
    BackButton_GoToMainPage = true;
  }
  // Noted before the tutorial rule may set the same flag, so that the loader below appears for a
  // finished challenge and not for the tutorial.
  const bool challengeEnded = BackButton_GoToMainPage;
  if (HookSays(hooks().inBotMatchTutorial, false)) BackButton_GoToMainPage = true;
  std::string page;
  // The career comes first, then a running event, then the main or tiers page. A challenge taken
  // up from the career has both BackToCareer and the main page flag set, and it goes to the
  // career.
  if (GameManager::isInCareerMode || BackToCareer) {
    page = "Career3DPage";
    // The career map takes a while to come back after a friend's challenge.
    if (challengeEnded)
      if (UILoader* loader = UILoader::Instance()) loader->LoadingStart(false, true);
  } else if (InEventWithActiveEvent()) {
    page = EventBackPage();
  } else {
    page = BackButton_GoToMainPage ? "MainPage" : "TiersPage";
  }
  if (connection != nullptr) {
    // With a connection, leaving the queue also brings up the page; only without one does the page
    // change directly.
    connection->LeaveGameQueue(page, true);
  } else {
    GoToPageInternal(page);
  }
  HideEventParticles();
  BackButton_GoToMainPage = false;
}

// Called when the opponent goes away before the start. It turns every stage off and shows a
// notice, and the page itself is left only when that notice is answered.
void UIMatchMakingPage::AbortMatching() {
  // No match was played: the reward page must not read the last one's result.
  if (ServerConnection* connection = ServerConnection::Instance()) connection->CurrentEndGameStatus = {};
  if (GameManager* game = GameManager::Instance()) game->PlayerHits = game->OpponentHits = 0;
  // No start comes now; the notice below is the way out.
  startWait_.Release();
  // The fee stays spent, when it was: the wallet has it.
  if (const PlayerData* player = PlayerData::Instance()) ShowCoins(static_cast<int64_t>(player->userData.softCurrency));
  // Challenges are kept away while the notice is up; AbortMatchingCallback allows them again.
  UIRoot::SetAvoidChallenges(true);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UIFeedbackMessage* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessage>() : nullptr) {
    message->Setup(UIDynamic::LocalizedText("gameend_opponent_left_title"),
                   UIDynamic::LocalizedText("gameend_opponent_left_descr"), 0.58f, [this] { AbortMatchingCallback(); },
                   false, false, "menu_continue");
  } else {
    engine::Debug::LogWarning("UIMatchMakingPage: no feedback message to tell of the opponent leaving");
  }
  if (ServerConnection* connection = ServerConnection::Instance()) connection->OpponentDisconnect = true;
  MatchingAborted = true;
  // Tested before the time is cleared below, since that time is what tells whether coins are
  // flying.
  if (coinsAnimStartTime > 0) StopCoinsFlight();
  coinsAnimStartTime = -1;
  // With all of these idle, Update can no longer reveal the opponent, load the stadium or schedule
  // a start behind the notice.
  opponentAvatarRequestTime = opponentDataReceivedTime = loadStadiumCountdown = startMatchTimer = -1;
  // Both are cleared as well, or the fee stage or the rematch rule would set the sequence going
  // again.
  isRematching = feeStart = false;
}

// Runs when the player answers the notice and leads to the reward page, through the queue when
// there is a connection.
void UIMatchMakingPage::AbortMatchingCallback() {
  UIRoot::SetAvoidChallenges(false);
  if (ServerConnection* connection = ServerConnection::Instance()) {
    connection->LeaveGameQueue("RewardPage", false);
  } else {
    GoToPageInternal("RewardPage");
  }
}

// ---------------------------------------------------------------- the rest

void UIMatchMakingPage::ForceClose() {
  ++forcedCloses;
  // A forced close must not leave the wait for a match start running.
  startWait_.Release();
  HideEventParticles();
}

void UIMatchMakingPage::HideEventParticles() {
  if (engine::GameObject* effect = eventParticleEffect.get()) engine::Destroy(effect);
  // Emptied at once, so a second call, as from the hide that follows the back button, finds
  // nothing to destroy.
  eventParticleEffect = {};
}

void UIMatchMakingPage::SetErrorText(const std::string& text, engine::Color textColor, bool /*loadingVisible*/) {
  if (engine::ui::Text* error = tfError.get()) {
    error->SetText(text);
    error->SetColor(textColor);
    error->gameObject()->SetActive(true);
  }
  // The error takes over from the line about leaderboard winnings, so the two are not shown
  // together.
  if (engine::ui::Text* eligible = tfEligibleForLeaderboardWinnings.get()) eligible->gameObject()->SetActive(false);
}

void UIMatchMakingPage::GoToPageInternal(const std::string& pageName) {
  // The game is told of the change before the page is switched.
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(pageName, false);
  UIManager::GoToPage(pageName);
}

// Opens the shop as a popup over this page, so the search goes on underneath.
void UIMatchMakingPage::OnSoftCurrencyPlusRelease() {
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

// Both plus buttons lead to the same shop popup.
void UIMatchMakingPage::OnHardCurrencyPlusRelease() { OnSoftCurrencyPlusRelease(); }

// Pairs each member with the name a visitor knows it by. A renamed string no longer matches data
// stored under the old name, and a member left out is not reached by a visitor.
void UIMatchMakingPage::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("maxTimeToWaitForLoadInRamOfItems", maxTimeToWaitForLoadInRamOfItems);
  visitor.Field("MaxOpponentAvatarRequestTime", MaxOpponentAvatarRequestTime);
  visitor.Field("maxStadiumWaitTime", maxStadiumWaitTime);
  visitor.Field("anim", anim);
  visitor.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  visitor.Field("opponentPanelAnim", opponentPanelAnim);
  visitor.Field("playerCoinsAnim", playerCoinsAnim);
  visitor.Field("opponentCoinsAnim", opponentCoinsAnim);
  visitor.Field("jackpotCoinsAnim", jackpotCoinsAnim);
  visitor.Field("jackpotCoinsAnimWithStats", jackpotCoinsAnimWithStats);
  visitor.Field("tfError", tfError);
  visitor.Field("tfJackpot", tfJackpot);
  visitor.Field("tfJackpotWithStats", tfJackpotWithStats);
  visitor.Field("tfPlayerFee", tfPlayerFee);
  visitor.Field("tfOpponentFee", tfOpponentFee);
  visitor.Field("tfEligibleForLeaderboardWinnings", tfEligibleForLeaderboardWinnings);
  visitor.Field("tfPlayerName", tfPlayerName);
  visitor.Field("tfPlayerLevel", tfPlayerLevel);
  visitor.Field("tfOpponentName", tfOpponentName);
  visitor.Field("tfOpponentLevel", tfOpponentLevel);
  visitor.Field("backButton", backButton);
  visitor.Field("jackPot", jackPot);
  visitor.Field("jackPotWithStats", jackPotWithStats);
  visitor.Field("statsGO", statsGO);
  visitor.Field("statsGroup", statsGroup);
  visitor.Field("opponentBadge", opponentBadge);
  visitor.Field("badgeLogoPlayer", badgeLogoPlayer);
  visitor.Field("badgeLogoOpponent", badgeLogoOpponent);
  visitor.Field("avatarImage", avatarImage);
  visitor.Field("avatarImageOpponent", avatarImageOpponent);
  visitor.Field("PlayerStar", PlayerStar);
  visitor.Field("OpponentStar", OpponentStar);
  visitor.Field("tierPanelRoot", tierPanelRoot);
  visitor.Field("tierImageName", tierImageName);
  visitor.Field("tierImageBgLeft", tierImageBgLeft);
  visitor.Field("tierImageBgRight", tierImageBgRight);
  visitor.Field("clubLogoPlayerGO", clubLogoPlayerGO);
  visitor.Field("clubLogoOpponentGO", clubLogoOpponentGO);
  visitor.Field("feePlayerCoinsTransform", feePlayerCoinsTransform);
  visitor.Field("feePlayerCoinsValue", feePlayerCoinsValue);
  visitor.Field("feeOpponentCoinsTransform", feeOpponentCoinsTransform);
  visitor.Field("feeOpponentCoinsValue", feeOpponentCoinsValue);
  visitor.Field("tierImageCareer", tierImageCareer);
  visitor.Field("tierPanelForEventsRoot", tierPanelForEventsRoot);
  visitor.Field("progressPanelContainer", progressPanelContainer);
  visitor.Field("eventImageLogo", eventImageLogo);
  visitor.Field("eventImageBgLeft", eventImageBgLeft);
  visitor.Field("eventImageBgRight", eventImageBgRight);
  visitor.Field("wcSprite", wcSprite);
  visitor.Field("particleEventPlaceholder", particleEventPlaceholder);
  visitor.Field("specialStadiumBadge", specialStadiumBadge);
  visitor.Field("specialStadiumLogo", specialStadiumLogo);
  visitor.Field("clubLogoPlayer", clubLogoPlayer);
  visitor.Field("clubLogoOpponent", clubLogoOpponent);
  visitor.Field("textClubNamePlayer", textClubNamePlayer);
  visitor.Field("textClubNameOpponent", textClubNameOpponent);
  visitor.Field("yOffsetStandard", yOffsetStandard);
  visitor.Field("yOffsetEvents", yOffsetEvents);
}

// Lists the methods that can be called by name, on top of the base class's own. The table is built
// once and shared. The show and hide methods are not in it because Awake subscribes them to the
// page's events.
const engine::MessageTable& UIMatchMakingPage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnBackRelease", &UIMatchMakingPage::Signal_OnBackRelease),
       engine::Message("AbortMatching", &UIMatchMakingPage::AbortMatching),
       engine::Message("OnPlayerAvatarReceived", &UIMatchMakingPage::OnPlayerAvatarReceived),
       engine::Message("OnSoftCurrencyPlusRelease", &UIMatchMakingPage::OnSoftCurrencyPlusRelease),
       engine::Message("OnHardCurrencyPlusRelease", &UIMatchMakingPage::OnHardCurrencyPlusRelease)});
  return table;
}
