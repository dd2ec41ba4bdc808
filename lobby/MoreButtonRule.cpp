/*
 * Works out the state of a "more" button from the free spin, the free lucky shot and the player's
 * remaining tries. Evaluate turns these into a status with its texts, and Press takes such a
 * status and opens the matching game or popup. The two are linked by static flags on
 * UIStartPageMenu: Evaluate can set spinDeclined, and Press clears the flag of the game it opens.
 * ShowBadge joins BadgeCount, which says how many tries are left, with BadgeAllowed, which says
 * whether the player may see them yet.
 */
#include "lobby/MoreButtonRule.h"

#include <cmath>
#include <limits>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "lobby/UIMainPage.h"
#include "lobby/UIStartPageMenu.h"
#include "match_ui/tutorial/TutorialItem.h"
#include "controller/TutorialManager.h"
#include "minigames/LuckyShotManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace lobby {

namespace {

bool FreeShot(bool luckyShotEnabled) {
  const LuckyShotManager* lucky = LuckyShotManager::Instance();
  return lucky != nullptr && lucky->freeShotAvailable && luckyShotEnabled;
}

// Null when no page is active or the active one has no UIMainPage, so callers must check.
UIMainPage* ActiveMainPage() {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  return page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
}

}  // namespace

bool MoreButtonRule::SpinEnabled() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr && config->SpinAndWinIsEnabled();
}

bool MoreButtonRule::LuckyShotEnabled() {
  const GameManager* controller = GameManager::Instance();
  return controller != nullptr && controller->CanSeeLuckyShot();
}

bool MoreButtonRule::ConnectedAndReachable() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->IsConnected() &&
         engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

int32_t MoreButtonRule::GamesBeforeNotice() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr ? config->GetGeneralParameter("gamesBeforeShowMoreNotice", 3) : 3;
}

std::string MoreButtonRule::Wait(float seconds) {
  // 12.7 becomes 12 and -3 becomes 0. Infinity, which Evaluate uses for an unknown wait, also
  // becomes 0 and never reaches the time conversion.
  const double whole = std::isfinite(seconds) ? std::max(0.0, std::floor(static_cast<double>(seconds))) : 0.0;
  return GameManager::GetTimeString(platform::TimeSpan::FromSeconds(whole), true);
}

// Not a pure query: it may set spinDeclined, and it never clears it.
MoreButtonStatus MoreButtonRule::Evaluate(bool spinEnabled, bool luckyShotEnabled, bool newKeys) {
  auto key = [newKeys](const char* base) { return newKeys ? std::string("new_") + base : std::string(base); };
  const bool freeShot = FreeShot(luckyShotEnabled);
  const bool freeSpin = GameManager::FreeSpinAvailable && spinEnabled;
  // Once set here, the flag stays set when a spin becomes free later, so that spin is mentioned
  // but not featured until the flag is cleared elsewhere.
  if (!freeSpin) UIStartPageMenu::spinDeclined = true;
  // The wheel is never featured in the first session.
  const GameManager* controller = GameManager::Instance();
  // Runs only while the flag is false, so a later session cannot overwrite an earlier decline.
  if (!UIStartPageMenu::spinDeclined) UIStartPageMenu::spinDeclined = controller != nullptr && controller->FirstSession;
  const bool shotFeatured = freeShot && !UIStartPageMenu::luckyShotDeclined;
  const bool spinFeatured = freeSpin && !UIStartPageMenu::spinDeclined;

  constexpr float kNever = std::numeric_limits<float>::infinity();
  const LuckyShotManager* lucky = LuckyShotManager::Instance();
  const float shotWait = luckyShotEnabled && lucky != nullptr ? lucky->remainingTime : kNever;
  const float spinWait = spinEnabled && controller != nullptr ? controller->TimeToNextFreeSpin() : kNever;

  MoreButtonStatus out;
  // This exit comes after the flag updates above, so spinDeclined is kept current even when only
  // the plain title is shown.
  if (lucky == nullptr || !lucky->MainMoreComplexFlow) {
    out.titleKey = key("menu_extra");
    return out;
  }
  // Nothing is featured, but a declined free game is still named in the subtitle. The shot goes
  // before the spin, and waits are shown only when neither is free.
  if (!shotFeatured && !spinFeatured) {
    out.titleKey = key("menu_extra");
    if (freeShot) {
      out.subtitle = Localized(key("lucky_shot_free_ready"));
    } else if (freeSpin) {
      out.subtitle = Localized(key("spin_minigames_free_spin_available"));
    } else if (luckyShotEnabled) {
      out.subtitle = newKeys ? Wait(shotWait) : Localized("lucky_shot_free_in") + "\n" + Wait(shotWait);
    } else if (spinEnabled) {
      out.subtitle = newKeys ? Wait(spinWait)
                             : ReplacedAll(Localized("spin_minigames_free_spin_not_available"), "$", "\n" + Wait(spinWait));
    }
    return out;
  }
  // The wheel is featured only when the shot is not; with both available the code falls through to
  // status 2.
  if (spinFeatured && !shotFeatured) {
    out.status = 1;
    out.titleKey = key("minigames_spin_title");
    out.subtitle = Localized(key("spin_minigames_free_spin_available"));
    return out;
  }
  out.status = 2;
  out.titleKey = key("lucky_shot");
  out.subtitle = Localized(key("lucky_shot_free_ready"));
  return out;
}

// Owned tries plus one for each free one: 2 spins with a free spin and 1 shot without a free shot
// give 4. A null item counts as open, and during the tutorial the result is 0.
int32_t MoreButtonRule::BadgeCount(bool spinEnabled, bool luckyShotEnabled, const TutorialItem* item) {
  const PlayerData* player = PlayerData::Instance();
  const int32_t spins = player != nullptr ? player->GetDailySpinLeft() : 0;
  const int32_t shots = player != nullptr ? player->GetPremiumLuckyShotOwned() : 0;
  const bool itemOpen = item == nullptr || item->usable || item->isUnlocking;
  const bool tutorial = TutorialManager::IsInTutorial();
  int32_t count = 0;
  if (spinEnabled && (GameManager::FreeSpinAvailable || spins >= 1) && !tutorial && itemOpen) {
    count += spins + (GameManager::FreeSpinAvailable ? 1 : 0);
  }
  // The lucky shot switch is tested on the next line, so it is passed as true here.
  const bool freeShot = FreeShot(true);
  if (luckyShotEnabled && (freeShot || shots > 0) && !tutorial && itemOpen) count += shots + (freeShot ? 1 : 0);
  return count;
}

bool MoreButtonRule::BadgeAllowed(int32_t gamesBeforeCanShowNotice) {
  const GameManager* controller = GameManager::Instance();
  const PlayerData* player = PlayerData::Instance();
  const int32_t games = player != nullptr ? player->userData.gamesPlayed : 0;
  // Strictly more: with a limit of 3 the badge is first allowed after the fourth game. A missing
  // player counts as 0 games.
  return !TutorialManager::IsInTutorial() && !(controller != nullptr && controller->FirstSession) &&
         games > gamesBeforeCanShowNotice;
}

void MoreButtonRule::ShowBadge(const Badge& badge, bool spinEnabled, bool luckyShotEnabled, const TutorialItem* item,
                               int32_t gamesBeforeCanShowNotice, bool isConnected) {
  if (badge.go == nullptr) return;
  const int32_t count = BadgeCount(spinEnabled, luckyShotEnabled, item);
  if (!BadgeAllowed(gamesBeforeCanShowNotice) || count <= 0) {
    badge.go->SetActive(false);
    return;
  }
  // The text is set even while disconnected, so the hidden badge already holds the current count.
  badge.go->SetActive(isConnected);
  if (badge.count != nullptr) badge.count->SetText(std::to_string(count));
}

void MoreButtonRule::Press(int32_t status) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  UIMainPage* page = ActiveMainPage();
  if (status == 2) {
    if (page != nullptr) page->OnLuckyShot();
    // The flags change even without a main page. luckyShotDeclined is cleared after the page call,
    // so false is the value that remains.
    UIStartPageMenu::canBeSetAsDeclined = true;
    UIStartPageMenu::luckyShotDeclined = false;
  } else if (status == 1) {
    if (page != nullptr) page->OnSpinWinClick();
    UIStartPageMenu::canBeSetAsDeclined = true;
    UIStartPageMenu::spinDeclined = false;
  } else {
    UIRoot::ShowMainMorePopup();
    UIStartPageMenu::canBeSetAsDeclined = false;
  }
}

}  // namespace lobby
