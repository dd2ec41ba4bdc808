// Leaving the reward page: back, home, the footer, the exit handler, and the
// calls other parts make on the page while it shows.

#include <string>
#include <vector>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "customization/page/UICustomizePage.h"
#include "engine/Application.h"
#include "events/SpecialEventsManager.h"
#include "match/bots/BotProfileCreator.h"
#include "social/ReroraFacebook.h"
#include "engine/Debug.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Selectable.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "config/records/BagData.h"
#include "rewards/TimedBag.h"
#include "config/records/TimedBagData.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/page/UIRewardElements.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIFeedbackMessageDoubleLine.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "match_ui/pause/UIMatchSharedElements.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/UIFloatingImageController.h"

namespace {

using Quillon::BehaviourTree::Value;

// Does nothing when no audio manager exists, so callers can play a click without checking for one
// first.
void Sound(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void StopSound(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound(name);
}

void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
  if (engine::GameObject* g = go.get()) g->SetActive(visible);
}

// A property holding anything other than a bool reads as false, so the guards below treat such a
// flag as not set.
bool ReadBool(Quillon::BehaviourTree::BlackBoard& board, const char* key) {
  const Value value = board.ReadProperty(key);
  const bool* flag = std::get_if<bool>(&value);
  return flag != nullptr && *flag;
}

// Without a test instance the player counts as being in none of the groups, and the caller takes
// its default path.
bool InGroups(const std::string& test, const std::vector<std::string>& groups) {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(test, groups);
}

// Shared way out for most of the page's buttons. When the hook is set it takes over the whole
// navigation and nothing below it runs. Only the hook receives isBackButton; the fallback ignores
// it.
void GoThroughAdBreak(const std::string& page, bool isBackButton) {
  if (UIRewardPage::hooks().showAdBreakOrGoToPage) {
    UIRewardPage::hooks().showAdBreakOrGoToPage(page, isBackButton);
    return;
  }
  // The shop is pushed as a popup instead of replacing the page, so OnChangingToPage is not called
  // for it.
  if (page == "ShopScrollerPage") {
    if (UIManager* pages = UIManager::Instance()) pages->PushPopup(page);
    return;
  }
  // The game manager hears of the change before the page switch starts.
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
  UIManager::GoToPage(page);
}

}  // namespace

// ---------------------------------------------------------------- guards

bool UIRewardPage::LevelUpGuard() {
  // True from the moment the board records a level up until it also records that the popup was
  // shown. While true, back, home, friends, customize and shop taps from the footer are held.
  Quillon::BehaviourTree::BlackBoard& board = *Blackboard();
  return ReadBool(board, Keys::levelUp) && !ReadBool(board, Keys::levelUpPopupShown);
}

// Works like LevelUpGuard on its own pair of flags. ExtraLifeInTournamentPopupShown writes the
// second flag, which releases the back button.
bool UIRewardPage::ExtraLifeGuard() {
  Quillon::BehaviourTree::BlackBoard& board = *Blackboard();
  return ReadBool(board, Keys::extraLifeInTournament) && !ReadBool(board, Keys::extraLifeInTournamentPopupShown);
}

// Mixes a page field with a board flag: shouldShowSpecial says a special step is due, and the
// board says whether it has been shown.
bool UIRewardPage::SpecialGuard() { return shouldShowSpecial && !ReadBool(*Blackboard(), Keys::specialShown); }

// A knockout cup's sequence keeps the player on the page until it has run.
bool UIRewardPage::KnockoutCupGuard() {
  if (!shouldShowSpecial) return false;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const Quillon::BehaviourTree::BehaviourTree* tree = bt.get();
  // All three conditions must hold, so the guard lets go as soon as the tree stops executing, even
  // if shouldShowSpecial is still true.
  return events != nullptr && events->ActiveEventIsKnockoutCup() && tree != nullptr && tree->Executing();
}

// ---------------------------------------------------------------- back and home

void UIRewardPage::Signal_OnBackReleaseNew() {
  // Chooses the target in order: career first, then special event, then the main page. Either
  // guard swallows the press before any state changes.
  if (!UIRoot::IsInputValid()) return;
  if (LevelUpGuard() || ExtraLifeGuard()) return;
  // Signal_OnHide reads this flag to decide whether to offer coins, so it has to be set before
  // navigation starts.
  exitFromBackButton = true;
  Sound("click");
  std::string target = "MainPage";
  if (GameManager::isInCareerMode || GameManager::wasInCareerModeBefore) {
    ServerConnection* connection = ServerConnection::Instance();
    // After a caught connection exception the press starts a new login and the player stays on
    // this page.
    if (connection != nullptr && connection->ExceptionCatched()) {
      connection->LoginToServer();
      return;
    }
    // This branch is also entered when only wasInCareerModeBefore is true, so the current flag is
    // set again before going to the career page.
    GameManager::isInCareerMode = true;
    target = "Career3DPage";
  } else if (GameManager::isInSpecialEventMode && hooks().specialEventBackTarget) {
    // The hook has three answers: no value means stay here, an empty string keeps "MainPage", and
    // any other string becomes the target.
    const std::optional<std::string> page = hooks().specialEventBackTarget(won, SpecialGuard());
    if (!page) return;
    if (!page->empty()) target = *page;
  }
  GoThroughAdBreak(target, true);
}

// Leaves exitFromBackButton alone, so going home does not by itself lead to the coin offer in
// Signal_OnHide.
void UIRewardPage::Signal_OnHomeRelease() {
  if (!UIRoot::IsInputValid()) return;
  if (LevelUpGuard()) return;
  Sound("click");
  GoThroughAdBreak("MainPage", false);
}

// ---------------------------------------------------------------- footer

void UIRewardPage::Setup() {
  FooterBar::FooterStatus status = FooterBar::FooterStatus::otherPage;
  const PlayerData* player = PlayerData::Instance();
  // Without the hook the level is -1, which the clubsLevel >= 0 test below rejects, so the footer
  // keeps the otherPage status.
  const int32_t clubsLevel = hooks().clubsUnlockLevel ? hooks().clubsUnlockLevel() : -1;
  // Compares the level after the stored one. With clubs unlocking at 5, a level up and level() at
  // 4, 4 + 1 equals 5 and the footer gets rewardPageIgnoreClubs; at level() 3 it gets otherPage.
  if (levelUp && player != nullptr && clubsLevel >= 0 && player->userData.level() + 1 == clubsLevel)
    status = FooterBar::FooterStatus::rewardPageIgnoreClubs;
  if (FooterManager* footer = FooterManager::Instance()) {
    footer->Setup(gameObject(), status);
    // Read only after Setup has run on the footer manager; if there is still no footer,
    // FooterBarStandard keeps its previous value.
    if (footer->Footer) FooterBarStandard = footer->Footer->gameObject();
  }
}

void UIRewardPage::OnHide() {
  if (FooterManager* footer = FooterManager::Instance()) footer->HideBar();
}

void UIRewardPage::OnHomeClick(engine::Object* /*sender*/) {
  // The order matters: a tap held by the knockout cup changes nothing, while one held by the
  // level-up or special guard has already cleared ChallengeActive. The friend, customize and shop
  // handlers follow the same order.
  if (KnockoutCupGuard()) return;
  PlayWithFriendsManager::Instance().ChallengeActive = false;
  if (LevelUpGuard() || SpecialGuard()) return;
  Signal_OnHomeRelease();
}

void UIRewardPage::OnFriendClick(engine::Object* /*sender*/) {
  if (KnockoutCupGuard()) return;
  PlayWithFriendsManager::Instance().ChallengeActive = false;
  if (LevelUpGuard() || SpecialGuard()) return;
  Signal_OnFriendRelease();
}

void UIRewardPage::OnCustomizeClick(engine::Object* /*sender*/) {
  if (KnockoutCupGuard()) return;
  PlayWithFriendsManager::Instance().ChallengeActive = false;
  if (LevelUpGuard() || SpecialGuard()) return;
  Signal_OnCustomizeRelease();
}

void UIRewardPage::OnShopClick(engine::Object* /*sender*/) {
  if (KnockoutCupGuard()) return;
  PlayWithFriendsManager::Instance().ChallengeActive = false;
  if (LevelUpGuard() || SpecialGuard()) return;
  // Skipped when a career retry or a bag opening is under way. Signal_OnHide applies the same test
  // when the page hides.
  if (!careerTriedAgain && !isOpeningBagPage) DeclineRematchIfPending();
  Signal_OnShopRelease();
}

void UIRewardPage::OnLeaderboardClick(engine::Object* /*sender*/) {
  if (!KnockoutCupGuard()) Signal_OnLeaderboardRelease();
}
void UIRewardPage::OnClubsClick(engine::Object* /*sender*/) {
  if (!KnockoutCupGuard()) Signal_OnClubsRelease();
}

void UIRewardPage::Signal_OnFriendRelease() {
  if (!UIRoot::IsInputValid()) return;
  const PlayerData* player = PlayerData::Instance();
  // Only players logged in through Facebook reach the friends page; everyone else gets the invite
  // and login panel.
  if (player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook) {
    // Friends need the network's permission; without it the player is asked and presses again.
    ReroraFacebook* facebook = ReroraFacebook::Instance();
    if (facebook != nullptr && !facebook->CheckPermission("user_friends")) {
      // The callback is empty, so granting the permission does not continue to the friends page by
      // itself.
      facebook->RequestPermission([](bool) {}, "user_friends");
      return;
    }
    Sound("click");
    GoThroughAdBreak("PlayWithFriendsPage", false);
    return;
  }
  UIRoot::ShowFacebookInviteLoginPanel(false);
  Sound("menu_click");
}

void UIRewardPage::Signal_OnCustomizeRelease() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click");
  UICustomizePage::prevPage = "RewardPage";
  GoThroughAdBreak("HubPage", false);
}

void UIRewardPage::Signal_OnShopRelease() {
  // Cuts the money sound before the shop appears, as Signal_OnHide does when the page goes away.
  StopSound("menu_money_out");
  UIShopScrollerPage::shopOpenedFromFooter = true;
  EnableCurrencyBar();
  GoThroughAdBreak("ShopScrollerPage", false);
}

void UIRewardPage::Signal_OnLeaderboardRelease() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  Sound("click");
  GoThroughAdBreak("LeaderboardPage", false);
}

void UIRewardPage::Signal_OnClubsRelease() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click");
  // Makes the page change directly instead of using GoThroughAdBreak, so the ad break hook is not
  // consulted for clubs.
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("ClubsPage", false);
  UIManager::GoToPage("ClubsPage");
}

void UIRewardPage::Signal_OnOpponentProfileRelease() {
  if (!rerora::BotProfileCreator::enableOpponentProfile) return;
  // Holds the profile until OnLevelUpCompleted has run; without a level up this test never blocks.
  if (levelUp && !levelUpCompleted) return;
  if (SpecialGuard()) return;
  const ServerConnection* connection = ServerConnection::Instance();
  // Needs both a reachable network and a connection able to send. If either is lacking, the game
  // manager handles it and the panel is not opened.
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable ||
      connection == nullptr || !connection->CanSendRequest()) {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
    return;
  }
  Sound("click");
  UIRoot::ShowUserInfoPanelForOpponent(true, true);
}

void UIRewardPage::Signal_OnOpponentInfoRelease() {
  if (levelUp && !levelUpCompleted) return;
  const ServerConnection* connection = ServerConnection::Instance();
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable &&
      connection != nullptr && connection->CanSendRequest()) {
    Sound("click");
  } else if (GameManager* game = GameManager::Instance()) {
    game->OnNetworkNotReachable();
  }
}

void UIRewardPage::Signal_OnTwitterShareRelease() {
  Sound("click");
  if (engine::ui::Button* button = shareOnTwitterBtn.get()) button->SetInteractable(false);
}

void UIRewardPage::Signal_OnLeaderboardMaxReached() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIFeedbackMessageDoubleLine* message = dynamic != nullptr ? dynamic->Show<UIFeedbackMessageDoubleLine>() : nullptr;
  if (message == nullptr) return;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // 200 is used both when there is no configuration and as the default passed for the parameter.
  const int32_t limit = config != nullptr ? config->GetGeneralParameter("maxWinsPerDayForLeaderboardEligibility", 200) : 200;
  std::string upper = UIDynamic::LocalizedText("leaderboard_limit_reached_up");
  // Only the first '$' is replaced. With a limit of 200, a text like "Limit: $" becomes "Limit:
  // 200"; a text without '$' is left as it is.
  if (const size_t at = upper.find('$'); at != std::string::npos) upper.replace(at, 1, std::to_string(limit));
  message->Setup(UIDynamic::LocalizedText("leaderboard_limit_reached_title"), upper,
                 UIDynamic::LocalizedText("leaderboard_limit_reached_down"), UIDynamic::LocalizedText("menu_ok"), "",
                 0.58f, nullptr, true, false, false);
}

// ---------------------------------------------------------------- leaving

// Only a person waits for an answer: a bot match, a gone opponent, or a match
// already playing again declines nothing.
void UIRewardPage::DeclineRematchIfPending() {
  ServerConnection* connection = ServerConnection::Instance();
  // Uses the page's own botMatch, which still tells the kind of match after EndGameplay has
  // cleared the bot switch.
  if (connection == nullptr || botMatch) return;
  if (connection->CurrentState() == ClientState::Playing || connection->OpponentDisconnect) return;
  connection->DeclineRematchRequest();
}

void UIRewardPage::Signal_OnHide(UIPage* /*page*/) {
  UIRoot::RemoveUserInfoPanel(false);
  // Called once and then cleared, so hiding the page again cannot stop the same watch twice.
  if (stopWatchingVipPass_) stopWatchingVipPass_();
  stopWatchingVipPass_ = nullptr;
  // Ends a pending event refresh started by the extra life or VIP pass handlers, which were given
  // this page to work on.
  StopAwaitingEventStatus();
  if (engine::ui::Button* button = opponentProfileButton.get()) button->SetInteractable(false);
  UIRoot::RemovePromoPopupPanel();
  // Ends the match's state (and clears the bot switch), so the decline
  // below reads the kind of match kept at opening.
  if (GameManager* game = GameManager::Instance()) game->EndGameplay(true);
  StopSound("menu_money_out");
  // GoToOpenBagPage sets isOpeningBagPage before it navigates, so opening a bag leaves the rematch
  // request unanswered here.
  if (!careerTriedAgain && !isOpeningBagPage) DeclineRematchIfPending();
  // Medals, the 3D scene and the footer.
  if (hooks().stopMedals) hooks().stopMedals(*this);
  if (UIRewardElements* elements = rewardElements.get()) elements->gameObject()->SetActive(false);
  if (UI3DManager* scenes = UI3DManager::Get()) {
    scenes->HideScene(false);
    scenes->ClearTags();
    scenes->ResetVariants();
  }
  OnHide();
  // The opponent's looks stay loaded for a rematch or a replay.
  if (!rematchStartRequested && !careerRetryRequested && CanUnloadBundles && hooks().unloadOpponentLooks)
    hooks().unloadOpponentLooks();
  Show(tierPanelRoot, false);
  Show(tierPanelForEventsRoot, false);
  DestroyEventParticles();
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    engine::GameObject* sharedGo = background->matchSharedElementsGO.get();
    // The stage name is emptied before the shared object is hidden, so it does not carry over to
    // the next time that object is shown.
    if (auto* shared = sharedGo != nullptr ? sharedGo->GetComponent<UIMatchSharedElements>() : nullptr)
      shared->SetupEventStageName(false, "");
    Show(background->matchSharedElementsGO, false);
  }
  EnableCurrencyBar();
  // Destroying the object and dropping the reference go together, so later code finds an empty
  // reference instead of a destroyed panel.
  if (engine::GameObject* panel = specialEventProgress.get()) engine::Object::Destroy(panel);
  specialEventProgress.Reset();
  Show(PromoDisplayGo, false);
  // Leaving without the coins for the same match again offers coins.
  const PlayerData* player = PlayerData::Instance();
  // Needs a back press, a known player and too few soft coins. If the same match costs 500 and the
  // player has 300, the offer is tried; leaving through home does not set the flag.
  if (exitFromBackButton && player != nullptr &&
      !player->CanAfford(PlayerData::CurrencyType::SoftCurrency, FeeOfSameMatch()))
    TryToTriggerOutOfCoins();
  if (GameManager* game = GameManager::Instance()) game->CheckFirstSessionGift();
  // Cleared after the coin check has read it, so a later exit by another button does not count as
  // a back press.
  exitFromBackButton = false;
}

// ---------------------------------------------------------------- calls from other parts

void UIRewardPage::OnLevelUpCompleted() {
  // The field and the board are updated together: the opponent buttons read the field, while the
  // board carries the value for the behaviour tree.
  levelUpCompleted = true;
  Blackboard()->WriteProperty(Keys::levelUpComplete, Value{true});
}

// Records the return in both the field and the board, then hides the flyers and resets the coin
// animation so that none of them stays on screen half finished.
void UIRewardPage::ResetComingBackFromShop() {
  returningFromShop = true;
  Blackboard()->WriteProperty(Keys::returningFromShop, Value{true});
  Show(flyerExp, false);
  Show(flyerLevelUp, false);
  if (UIFloatingImageController* coins = coinsAnim.get()) coins->ResetAll();
}

void UIRewardPage::ToggleLoading(bool value) { Show(loadingBG, value); }

void UIRewardPage::GoToOpenBagPage(const TimedBag& slot) {
  // Must come before GoToPage, because Signal_OnHide and OnShopClick check it to avoid declining
  // the rematch.
  isOpeningBagPage = true;
  // A slot without data counts as timedCommon, and the tutorial category is mapped to timedCommon
  // as well.
  int32_t category = slot.data ? static_cast<int32_t>(slot.data->Category) : static_cast<int32_t>(BagData::BagCategory::timedCommon);
  if (category == static_cast<int32_t>(BagData::BagCategory::tutorial))
    category = static_cast<int32_t>(BagData::BagCategory::timedCommon);
  // These statics are how the choice reaches the bag page, so they are set before the page change.
  UIShopPopup::SelectedBagCategory = category;
  UIOpenBagPage::FromReward = true;
  UIOpenBagPage::SetOpenSingleBagMode();
  UIManager::GoToPage("OpenBagPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
}

void UIRewardPage::ShowBackBtn() {
  // In the BeforeTimedBagsTutorial state the button is hidden only for groups B and C of
  // "sr_removal"; career mode and the other two tutorial states hide it for everyone.
  const bool hidden = GameManager::isInCareerMode || TutorialManager::IsInState("FreeKicksUnlocked") ||
                      TutorialManager::IsInState("WaitForSecondMatchTutorial") ||
                      (TutorialManager::IsInState("BeforeTimedBagsTutorial") && InGroups("sr_removal", {"B", "C"}));
  if (engine::ui::Button* back = btBackStandard.get()) back->gameObject()->SetActive(!hidden);
  if (engine::Animation* animation = BackBtnAnimation.get()) {
    // Sets double speed and rewinds to the start, so calling this again replays the animation from
    // its first frame. The animation plays even when the standard button is hidden.
    if (engine::AnimationState* state = animation->GetState("reward_career_footerbar_back")) {
      state->speed = 2.0f;
      state->SetNormalizedTime(0.0f);
    }
    animation->Play("reward_career_footerbar_back");
  }
}

void UIRewardPage::OnPopupOpened() {
  // The reference is empty once DestroyEventParticles has run, so a popup that opens or closes
  // afterwards has no effect here.
  if (engine::GameObject* effect = eventParticleEffect.get()) effect->SetActive(false);
}

void UIRewardPage::OnPopupClosed() {
  if (engine::GameObject* effect = eventParticleEffect.get()) effect->SetActive(true);
}

void UIRewardPage::ExtraLifeInTournamentPopupShown() {
  Blackboard()->WriteProperty(Keys::extraLifeInTournamentPopupShown, Value{true});
}

void UIRewardPage::StopAwaitingEventStatus() {
  // Safe to call with nothing pending. Clearing the function after the call keeps a second call
  // from stopping the same wait again.
  if (stopAwaitingEventStatus_) stopAwaitingEventStatus_();
  stopAwaitingEventStatus_ = nullptr;
}

void UIRewardPage::ExtraLifeRewardSuccess() {
  if (!hooks().refreshEventAfterExtraLife) return;
  // The earlier wait is stopped before the new one is stored; overwriting it would lose the only
  // means of stopping it.
  StopAwaitingEventStatus();
  stopAwaitingEventStatus_ = hooks().refreshEventAfterExtraLife(*this);
}

void UIRewardPage::OnVipPassBought() {
  // The step's flag, not the page's own (which nothing sets): a pass bought
  // on the last life just lost makes the event playable again from here.
  if (ReadBool(*Blackboard(), Keys::eventJustLost) && hooks().refreshEventAfterVipPass) {
    StopAwaitingEventStatus();
    stopAwaitingEventStatus_ = hooks().refreshEventAfterVipPass(*this);
  }
  // Both animations run for every purchase, whether or not the event was just lost.
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->TriggerVipTournamentAnimation();
  if (hooks().playEventPanelVipAnimation) hooks().playEventPanelVipAnimation(*this);
}

void UIRewardPage::OnShowingChat() {
  // Both career buttons are disabled while the chat shows, and OnHidingChat enables them again
  // without restoring any earlier state.
  if (engine::ui::Button* b = btBackCareer.get()) b->SetInteractable(false);
  if (engine::ui::Button* b = continueCareerButton.get()) b->SetInteractable(false);
}

void UIRewardPage::OnHidingChat() {
  if (engine::ui::Button* b = btBackCareer.get()) b->SetInteractable(true);
  if (engine::ui::Button* b = continueCareerButton.get()) b->SetInteractable(true);
}

void UIRewardPage::DestroyEventParticles() {
  if (engine::GameObject* effect = eventParticleEffect.get()) engine::Object::Destroy(effect);
  eventParticleEffect.Reset();
}
