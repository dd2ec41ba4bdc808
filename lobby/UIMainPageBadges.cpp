// The main page's logo, newsfeed button and level-change checks.

#include <algorithm>
#include <string>

#include "career/core/CareerManager.h"
#include "controller/TutorialManager.h"
#include "economy/CurrencyBarManager.h"
#include "engine/animation/Animation.h"
#include "lobby/SideBadgesHandler.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "seasonpass/UISeasonMainButton.h"
#include "ui/shell/UIFader.h"
#include "controller/GameManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIStartPageMenu.h"
#include "match/control/GameplayManager.h"
#include "match_ui/tutorial/TutorialItem.h"
#include "minigames/LuckyShotManager.h"
#include "net/ServerConnection.h"
#include "rewards/levelup/LevelUpPrize.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "services/rate/ReroraRateIt.h"

namespace {

// A null parent yields null, so lookups can be chained: UpdateNewsfeedButton searches for
// "tfValue" under a badge that may itself be absent.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  engine::Transform* child = parent->transform()->Find(name);
  return child != nullptr ? child->gameObject() : nullptr;
}

// -1 means there is no level to unlock at. CheckPlayerLevelChanges compares against a previous
// level of at least 1, so -1 can never count as passed.
int32_t CareerUnlockLevel() {
  const CareerManager* career = CareerManager::Instance();
  return career != nullptr && career->IsEnabled() ? career->CareerUnlockLevel() : -1;
}

// An unbound hook gives the same -1 as a feature that is switched off, so both drop out of the
// level check.
int32_t HookLevel(const std::function<int32_t()>& hook) { return hook ? hook() : -1; }

bool ClubsPopupAllowed() { return !GameManager::CompetitionAwardResultList && !GameManager::ShowLastCompetitionLeagueResult; }

}  // namespace

void UIMainPage::ActivateLogo(bool activate) {
  engine::GameObject* logo = LogoGO.get();
  if (logo == nullptr) return;
  // Only the switch is skipped when the state already matches. The alpha reset below still runs,
  // so an active logo left transparent by a fade becomes opaque again.
  if (logo->activeSelf() != activate) logo->SetActive(activate);
  if (!activate) return;
  engine::ui::Image* image = Logoimg ? Logoimg.get() : logo->GetComponent<engine::ui::Image>();
  if (image != nullptr) {
    engine::Color colour = image->color();
    colour.a = 1.0f;
    image->SetColor(colour);
  }
}

void UIMainPage::LogoImageAnimate(bool active) {
  if (engine::Animation* clips = LogoAnimation.get()) clips->Play(active ? "LogoFadeIn" : "LogoFadeOut");
  // The clips move no colours here: the logo ends where the fade would leave it.
  ActivateLogo(active);
}

void UIMainPage::ConfigureSeasonPassButton() {
  UISeasonMainButton* button = seasonPassButtonInstance.get();
  if (button == nullptr) return;
  // The button keeps listening to the season, hidden while none runs or the player is offline.
  button->Setup();
  // With a season shown, the logo is left as it is; this method never switches it off.
  if (!UISeasonMainButton::SeasonShown()) ActivateLogo(true);
}

bool UIMainPage::HasTrickshotsAndSpecialEventBadges() const {
  const SideBadgesHandler* badges = topBadgesHandler.get();
  return badges != nullptr && badges->IsBadgePresent("se_badge") && badges->IsBadgePresent("tricks_badge");
}

// checkUIElements adds only the tests for what is on the screen. Leaving the page, an unfinished
// bag lesson and a first look at a new season refuse the board either way. The result is the
// hook's own answer, false while it is unbound.
bool UIMainPage::CheckNewsFeedUrgent(bool checkUIElements) {
  if (exiting) return false;
  if (checkUIElements) {
    const UIRoot* root = UIRoot::Instance();
    const bool friendsShown = root != nullptr && root->PlayWithFriendsPage && root->PlayWithFriendsPage->activeInHierarchy();
    const UIManager* pages = UIManager::Instance();
    if (UIFader::IsActive() || friendsShown || UIRoot::IsPanelActive()) return false;
    if (pages != nullptr && const_cast<UIManager*>(pages)->FrontPopup() != nullptr) return false;
  }
  if (!TutorialManager::GetStateDone("OpenTimedBagsTutorial")) return false;
  // The season's welcome has the first look at a new season.
  if (const CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
      season != nullptr && season->State == RYSeasonPass::SeasonManager::SeasonState::ACTIVE && season->FirstTimeInSeason) {
    return false;
  }
  // Reached only after every guard has passed, and before the hook, so the button is current even
  // when no board opens.
  UpdateNewsfeedButton();
  const auto& urgent = hooks().checkNewsfeedUrgent;
  return urgent && urgent();
}

// The counts are total, then unread. No counts or a total of 0 disables the button; (5, 0) leaves
// it tappable without a badge; (5, 2) writes "2" and turns button and badge on together, or both
// off when the server or the network is out of reach.
void UIMainPage::UpdateNewsfeedButton() {
  engine::GameObject* mail = btMail.get();
  if (mail == nullptr) return;
  auto* button = mail->GetComponent<engine::ui::Button>();
  engine::GameObject* badge = Child(mail, "badge");
  engine::GameObject* value = Child(badge, "tfValue");
  const auto& countsHook = hooks().newsCounts;
  const auto counts = countsHook ? countsHook() : std::nullopt;
  auto show = [&](bool interactable, bool badgeShown) {
    if (button != nullptr) button->SetInteractable(interactable);
    if (badge != nullptr) badge->SetActive(badgeShown);
  };
  if (!counts || counts->first <= 0) {
    show(false, false);
    return;
  }
  if (counts->second <= 0) {
    show(true, false);
    return;
  }
  if (auto* text = value != nullptr ? value->GetComponent<engine::ui::Text>() : nullptr) {
    // Written before the badge is switched on, so it does not appear with an earlier number.
    text->SetText(std::to_string(counts->second));
  }
  const ServerConnection* connection = ServerConnection::Instance();
  const bool reachable = connection != nullptr && connection->IsConnected() &&
                         engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
  show(reachable, reachable);
}

// Positions matter: CheckPlayerLevelChanges reads 0 as career, 1 as lucky shot, 2 as piggy bank
// and 3 as clubs. Reordering the list means changing those indices too.
std::vector<int32_t> UIMainPage::UnlockLevels() const {
  return {CareerUnlockLevel(), LuckyShotManager::LS_UNLOCK_LEVEL, HookLevel(hooks().piggyBankUnlockLevel),
          HookLevel(hooks().clubsUnlockLevel)};
}

// Works on the step from lastPlayerLevel to newLevel. The first call finds 0 there and just
// records the level; an equal or lower level triggers no popups or payment either.
void UIMainPage::CheckPlayerLevelChanges(int32_t newLevel) {
  ReroraRateIt* rate = ReroraRateIt::Instance();
  // Every call lifts the hold on the rating prompt, even without a level change. It must come
  // before the career branch, which may set the hold again until the next call.
  if (rate != nullptr) rate->UiFlowLocksRate(false);
  if (lastPlayerLevel >= 1 && lastPlayerLevel < newLevel) {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->SpecialEventStatusRequest();

    // A level-up noticed in a local match whose prize was not paid yet.
    auto* match = Rerora::GameplayManager::Get();
    // Without a match 0 stands in, which fails the test for at least 1 below.
    const int32_t notified = match != nullptr ? match->GetLastNotifiedLevelUp() : 0;
    if (match != nullptr && notified >= 1 && notified < newLevel && match->GetLastNotifiedMatchWasLocal()) {
      // A match page may have frozen the bar: it counts the prize in here.
      if (CurrencyBarManager* bars = CurrencyBarManager::Get()) {
        // Comes before the payment, so that the bar is already updating when the balance changes.
        bars->SetUpdateInterfaceEnabled(true)->SetLerpingActiveForBoth(true);
      }
      // Under the level's key: a popup that paid this level already leaves it paid once.
      LevelUpPrize::Pay(newLevel, LevelUpPrize::Of(newLevel));
      if (UIManager* pages = UIManager::Instance()) {
        // Sent after the payment so that the pages redraw with the new balance; objects without an
        // UpdateInterface handler are skipped without an error.
        pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
      }
      match->OnLevelUpNotified(newLevel);
    }

    // Only the unlock levels passed are visited (a server level can be huge), lowest first.
    const std::vector<int32_t> unlocks = UnlockLevels();
    std::vector<int32_t> passed;
    for (int32_t level : unlocks) {
      // The old level is excluded and the new one included. From 4 to 7 with unlocks {5, 6, 5, 9},
      // this collects 5, 6, 5.
      if (level > lastPlayerLevel && level <= newLevel) passed.push_back(level);
    }
    std::sort(passed.begin(), passed.end());
    // unique removes only neighbouring duplicates, hence the sort first: 5, 6, 5 becomes 5, 6.
    // Without it, level 5 would be visited twice and its popups requested twice.
    passed.erase(std::unique(passed.begin(), passed.end()), passed.end());
    for (int32_t level : passed) {
      // Separate tests rather than an else chain, because features may share a level: in that
      // example level 5 triggers both career and piggy bank.
      if (level == unlocks[0]) {
        if (hooks().showCareerUnlocked) hooks().showCareerUnlocked();
        GameManager::CanShowFreeSpinAvailable = false;
        // The career's popup has the moment; the rating prompt waits for the next level check.
        if (rate != nullptr) rate->UiFlowLocksRate(true);
        if (TutorialItem* item = careerBtn.get()) item->CheckUnlockState();
      }
      if (level == unlocks[1]) {
        // Only the button's unlock effect depends on the menu; the popup is requested without it
        // too.
        if (UIStartPageMenu* menu = startPageMenu ? startPageMenu->GetComponent<UIStartPageMenu>() : nullptr) {
          menu->PlaySpecialButtonUnlock();
        }
        UIRoot::ShowLuckyShotPopup(true);
        GameManager::CanShowFreeSpinAvailable = false;
      }
      if (level == unlocks[2] && hooks().showPiggyBankUnlock) hooks().showPiggyBankUnlock();
      // The clubs popup also gives way to weekly competition results, which the other three do not
      // check.
      if (level == unlocks[3] && ClubsPopupAllowed() && hooks().showClubsUnlock) hooks().showClubsUnlock();
    }
  }
  // Recorded on every path, including a drop in level, so the next call measures its step from
  // here and a repeat of the same level shows nothing twice.
  lastPlayerLevel = newLevel;
}
