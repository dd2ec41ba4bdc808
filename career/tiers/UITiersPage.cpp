/*
 * Runs the page of tier cards: each entry readies the bars, the strip, the mode icons and the
 * application state for the mode held by GameManager, and the buttons then ask for another page.
 * Leaving takes two steps that share pageToGo: GoToPageInternal stores the destination and starts
 * the exit animation, and Update changes the page once the animator has reached the exit state.
 * Entry and exit arrive as UIPage events subscribed in Awake, while achievements are followed from
 * the first entry until the page is destroyed. Work that belongs to other areas goes through
 * hooks, each tested before it is called.
 */
#include "career/tiers/UITiersPage.h"

#include "career/tiers/UIStadiumButton.h"
#include "career/tiers/UITierItem.h"
#include "career/tiers/UITiersScroller.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "missions/AchievementsManager.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(UITiersPage, engine::Component);

namespace {

using Kind = GameManager::GameplayTypes;

// Gives None when there is no game manager; the page then shows neither mode icon and leaves the
// application state alone.
Kind OffgameMode() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr ? game->GameplayTypeForOffgame() : Kind::None;
}

// Without the test manager the player counts as outside every group, so callers fall back to their
// ordinary behaviour.
bool InGroup(const std::string& test, const std::string& group) {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(test, {group});
}

void Click() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
}

// A button handler takes one input per frame.
bool Accept() {
  // The check comes before the sound, so a refused press stays silent.
  if (!UIRoot::IsInputValid()) return false;
  Click();
  return true;
}

}  // namespace

UITiersPage::Hooks& UITiersPage::hooks() {
  static Hooks h;
  return h;
}

// This is the state that Signal_OnShow plays on entry, so the animation starts and ends in the
// same place. The layer name is needed because the value is compared with a full path hash, while
// Play takes the short name.
int32_t UITiersPage::PageExitId() { return engine::Animator::StringToHash("Base Layer.TiersPageStart"); }

void UITiersPage::ShowForMode(int32_t gameplayType) {
  // The mode has to be set before the page changes, because Signal_OnShow reads it back to choose
  // the icons and the application state.
  if (GameManager* game = GameManager::Instance()) game->SetGameplayTypeForOffgame(static_cast<Kind>(gameplayType));
  UIManager::GoToPage("TiersPage");
}

// The entry and exit handlers hang on the UIPage of the same object; without one, neither is
// called through these events. They capture a bare this, which is why OnDestroy must take them off
// again.
void UITiersPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) { Signal_OnHide(left); });
  }
}

void UITiersPage::OnDestroy() {
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  // The token is valid only after a first show, so a page that was never entered has nothing to
  // take off here.
  if (subscribedToAchievements) AchievementsManager::Instance().OnAchievementLeveledUp.Unsubscribe(achievementsToken_);
}

// A missing connection counts as offline, but a missing player record does not: only a record with
// offlineMode set overrules a live connection.
bool UITiersPage::Online() {
  const ServerConnection* connection = ServerConnection::Instance();
  const PlayerData* player = PlayerData::Instance();
  return connection != nullptr && connection->IsConnected() && (player == nullptr || !player->loginData.offlineMode);
}

// Hides what the shop popup covers once it has appeared and brings it back when the popup starts
// to leave. Empty references in the list are skipped.
void UITiersPage::SetCoveredElementsShown(bool shown) {
  for (const auto& element : disactivablesElements) {
    if (engine::GameObject* go = element.get()) go->SetActive(shown);
  }
}

void UITiersPage::Signal_OnShow(UIPage* /*page*/) {
  GameManager::isInSpecialEventMode = false;
  // Cleared on each entry and set when a match starts, so Signal_OnHide can tell a departure into
  // a match from any other.
  GoneInPlaying = false;
  if (hooks().footer) hooks().footer(true);
  // This method runs on every visit; without the flag each one would add a further handler, and a
  // level-up would refresh the panel several times.
  if (!subscribedToAchievements) {
    subscribedToAchievements = true;
    engine::Ref<UITiersPage> self(this);
    achievementsToken_ = AchievementsManager::Instance().OnAchievementLeveledUp.Subscribe(
        [self](const AchievementsManager::AchievementEventArgs&) {
          UITiersPage* me = self.get();
          // A hidden page can ignore the level-up, because the next entry refreshes the player
          // panel anyway.
          if (me != nullptr && me->gameObject()->activeInHierarchy()) me->UpdateInterface();
        });
  }

  if (topBarGo) topBarGo->SetActive(true);
  if (engine::ui::Text* t = tfMultiplayerFreeKicks.get()) t->SetText(LocalizationManager::Localized("menu_free_kicks"));
  if (engine::ui::Text* t = tfMultiplayerShootingRace.get()) t->SetText(LocalizationManager::Localized("menu_shooting_race"));
  // Brings the covered elements back on entry even if the page was left while the shop still had
  // them hidden.
  SetCoveredElementsShown(true);

  const bool online = Online();
  if (hooks().showCurrencyBar) hooks().showCurrencyBar(currencyBarPlaceholder.get(), online);
  if (hooks().showUserPanel) hooks().showUserPanel(userPanelPlaceholder.get());
  if (engine::MonoBehaviour* freeCash = btFreeCashButton.get()) {
    if (hooks().setUpFreeCashButton) hooks().setUpFreeCashButton(*freeCash, gameObject(), online);
    // Comes after the hook, so the button ends up hidden whatever the hook did to it.
    freeCash->gameObject()->SetActive(false);
  }

  if (UITiersScroller* scroller = tiersScroller.get()) {
    // The strip may still be hidden from the start of a match, so it is switched on before its
    // cards are set up.
    scroller->gameObject()->SetActive(true);
    if (const ConfigurationManager* config = ConfigurationManager::Get()) scroller->InitScroller(config->tiersData, IsFromSp);
  }

  if (engine::Animator* animator = anim.get()) {
    // Play at time 0 puts the animator in its start state wherever the last visit left it; only
    // then does "entering" let the entry animation run.
    animator->Play("TiersPageStart", 0, 0.0f);
    animator->SetBool("entering", true);
  }
  // A destination left over from an earlier visit would make GoToPageInternal refuse every new
  // request, so both exit marks are reset here.
  pageToGo.clear();
  exiting = false;

  const Kind mode = OffgameMode();
  // In group C of this test neither icon is shown, whatever the mode; otherwise only the icon of
  // the current mode is.
  const bool noRace = InGroup("sr_removal", "C");
  if (multiplayerAttackerDefenderIcon) multiplayerAttackerDefenderIcon->SetActive(mode == Kind::Penaltykick && !noRace);
  if (multiplayerShotsIcon) multiplayerShotsIcon->SetActive(mode == Kind::TargetRace && !noRace);

  if (UIStadiumButton* button = stadiumButton.get()) button->ActivateIfEventIsUp(false, false);

  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    // Only these two modes have a state of their own; any other leaves the application state as it
    // was.
    if (mode == Kind::TargetRace) states->ChangeState(StateManagement::State::TiersPage_ShootingRace, std::nullopt);
    if (mode == Kind::Penaltykick) states->ChangeState(StateManagement::State::TiersPage_FreeKicks, std::nullopt);
  }
  if (hooks().pageEntered) hooks().pageEntered(static_cast<int32_t>(mode));
}

void UITiersPage::Signal_OnHide(UIPage* /*page*/) {
  if (hooks().footer) hooks().footer(false);
  // The forced tier and the IsFromSp mark hold for one visit. They are static, so without this
  // reset they would carry over to the next one.
  ForceToTierId = -1;
  IsFromSp = false;
  // The strip's position is saved here only when the player leaves for something other than a
  // match.
  if (!GoneInPlaying) {
    if (UITiersScroller* scroller = tiersScroller.get()) scroller->SaveLastScrollerIdx();
  }
}

void UITiersPage::GoToPageInternal(const std::string& name) {
  // Update empties pageToGo at the moment of the change, but exiting stays true until the next
  // entry, so the handlers that test exiting go on refusing after the destination has been taken.
  if (!pageToGo.empty()) return;
  pageToGo = name;
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (hooks().hideUserPanel) hooks().hideUserPanel();
  if (topBarGo) topBarGo->SetActive(false);
}

void UITiersPage::Update() {
  GameManager* game = GameManager::Instance();
  // The configuration check runs only while no exit is pending, so it is not called while a page
  // change is under way.
  if (pageToGo.empty()) {
    if (game != nullptr) game->CheckUpdateConfigDelay(2.0f);
    return;
  }
  const engine::Animator* animator = anim.get();
  // Waits, frame by frame, for the exit animation to get back to its start state. A page without
  // an animator has nothing to wait for and changes at once.
  if (animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).fullPathHash != PageExitId()) return;
  // The name is copied and the member emptied before any call goes out, so the change is made once
  // and the calls below find no exit pending.
  const std::string destination = pageToGo;
  pageToGo.clear();
  if (game != nullptr) game->OnChangingToPage(destination, false);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  // These two destinations are elements of the dynamic manager, the second under another name than
  // the one requested. Without that manager they go through GoToPage like the rest, under the
  // requested name.
  if (destination == "ClubsPage" && dynamic != nullptr) {
    dynamic->ShowElement("UIClubPage");
  } else if (destination == "ModeSelection" && dynamic != nullptr) {
    dynamic->ShowElement("UIModeSelectionPage");
  } else {
    UIManager::GoToPage(destination);
  }
}

// ---------------------------------------------------------------- buttons

void UITiersPage::Signal_OnMainPageRelease() {
  if (Accept()) GoToPageInternal("MainPage");
}

bool UITiersPage::ActualTiersInfoIsActive() const {
  const UITiersScroller* scroller = tiersScroller.get();
  return scroller != nullptr && scroller->CardShowingInfo() != nullptr;
}

void UITiersPage::CloseActualTiersInfo() {
  if (const UITiersScroller* scroller = tiersScroller.get()) scroller->CloseCardShowingInfo();
}

void UITiersPage::Signal_OnBackRelease() {
  // Players in group A go back to the mode selection; everyone else, also when the test manager is
  // missing, goes to the main page.
  if (Accept()) GoToPageInternal(InGroup("new_main_page", "A") ? "ModeSelection" : "MainPage");
}

void UITiersPage::Signal_OnFreeCoinsRelease() {
  if (Accept()) UIRoot::ShowFreeCashPopup(false);
}

void UITiersPage::Signal_OnShopRelease() {
  if (!Accept()) return;
  // Set before the push, so the mark is already there when the shop opens. The two plus buttons
  // below push the same popup without setting it.
  UIShopScrollerPage::shopOpenedFromFooter = true;
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UITiersPage::OnSoftCurrencyPlusRelease() {
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UITiersPage::OnHardCurrencyPlusRelease() {
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UITiersPage::Signal_OnCustomizeRelease() {
  if (Accept()) GoToPageInternal("HubPage");
}

void UITiersPage::Signal_OnLeaderboardRelease() {
  // The tests come before the click sound, so a press during the exit is neither heard nor acted
  // on. Unlike Accept, this one also asks whether inputs are enabled.
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled() || exiting) return;
  Click();
  GoToPageInternal("LeaderboardPage");
}

void UITiersPage::Signal_OnClubsRelease() {
  if (exiting || !UIRoot::IsInputValid()) return;
  Click();
  GoToPageInternal("ClubsPage");
}

void UITiersPage::PlayWithFriendsClick() {
  if (exiting) return;
  Click();
  const PlayerData* player = PlayerData::Instance();
  // A missing player record is treated like a player who is not signed in through Facebook: the
  // login panel opens and the hook is not called.
  if (player == nullptr || player->loginData.realm != PlayerData::Realm::Facebook) {
    UIRoot::ShowFacebookInviteLoginPanel(false);
    return;
  }
  if (hooks().playWithFriends) hooks().playWithFriends();
}

// ---------------------------------------------------------------- messages

void UITiersPage::OnLoadingPopupClose() {
  // Shows the strip again if it was hidden, for instance when a match was being started.
  if (UITiersScroller* scroller = tiersScroller.get()) scroller->gameObject()->SetActive(true);
}

void UITiersPage::OnShopPopupRemoved() {
  // The currency bar is shared, so it is claimed back for this page's placeholder once the shop is
  // gone, with the connection asked afresh.
  if (hooks().showCurrencyBar) hooks().showCurrencyBar(currencyBarPlaceholder.get(), Online());
}

void UITiersPage::UpdateInterface() {
  if (hooks().showUserPanel) hooks().showUserPanel(userPanelPlaceholder.get());
}

// The strings tie the members to the scene data, so a renamed member has to keep its string.
// Run-time state such as pageToGo and exiting is left out on purpose of this list: Signal_OnShow
// sets it.
void UITiersPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("userPanelPlaceholder", userPanelPlaceholder);
  v.Field("topBarGo", topBarGo);
  v.Field("btFreeCashButton", btFreeCashButton);
  v.Field("btBack", btBack);
  v.Field("anim", anim);
  v.Field("tiersScroller", tiersScroller);
  v.Field("multiplayerAttackerDefenderIcon", multiplayerAttackerDefenderIcon);
  v.Field("multiplayerShotsIcon", multiplayerShotsIcon);
  v.Field("tfMultiplayerFreeKicks", tfMultiplayerFreeKicks);
  v.Field("tfMultiplayerShootingRace", tfMultiplayerShootingRace);
  v.Field("friendsOnlineBadgeGo", friendsOnlineBadgeGo);
  v.Field("tfFriendOnlineBadge", tfFriendOnlineBadge);
  v.Field("disactivablesElements", disactivablesElements);
  v.Field("stadiumButton", stadiumButton);
  v.Field("stadiumToggle", stadiumToggle);
}

// The table is built once, at the first call, and shared by all instances, since it holds member
// pointers and no objects. It extends the base class's table; a handler that is to be reached by
// name needs an entry here.
const engine::MessageTable& UITiersPage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnMainPageRelease", &UITiersPage::Signal_OnMainPageRelease),
       engine::Message("Signal_OnBackRelease", &UITiersPage::Signal_OnBackRelease),
       engine::Message("PlayWithFriendsClick", &UITiersPage::PlayWithFriendsClick),
       engine::Message("Signal_OnFreeCoinsRelease", &UITiersPage::Signal_OnFreeCoinsRelease),
       engine::Message("Signal_OnShopRelease", &UITiersPage::Signal_OnShopRelease),
       engine::Message("Signal_OnCustomizeRelease", &UITiersPage::Signal_OnCustomizeRelease),
       engine::Message("Signal_OnLeaderboardRelease", &UITiersPage::Signal_OnLeaderboardRelease),
       engine::Message("Signal_OnClubsRelease", &UITiersPage::Signal_OnClubsRelease),
       engine::Message("OnSoftCurrencyPlusRelease", &UITiersPage::OnSoftCurrencyPlusRelease),
       engine::Message("OnHardCurrencyPlusRelease", &UITiersPage::OnHardCurrencyPlusRelease),
       engine::Message("OnLoadingPopupClose", &UITiersPage::OnLoadingPopupClose),
       engine::Message("OnShopPopupAppearing", &UITiersPage::OnShopPopupAppearing),
       engine::Message("OnShopPopupAppeared", &UITiersPage::OnShopPopupAppeared),
       engine::Message("OnStartRemoveShopPopup", &UITiersPage::OnStartRemoveShopPopup),
       engine::Message("OnShopPopupRemoved", &UITiersPage::OnShopPopupRemoved),
       engine::Message("OnUpdateUiForZoPromo", &UITiersPage::OnUpdateUiForZoPromo),
       engine::Message("UpdateInterface", &UITiersPage::UpdateInterface)});
  return table;
}
