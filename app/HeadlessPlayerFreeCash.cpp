// The headless player's visit to the free cash: from the main page's user
// panel it opens the free-cash popup, collects the free coins once they are
// due, watches the video ladder's first video, writes what it was paid to the
// journey and closes the popup.

#include <string>

#include "ads/UIFreeCashPopup.h"
#include "ads/ui/ProgressiveRewardAdContent.h"
#include "app/HeadlessPlayer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "lobby/UIUserPanel.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

// Game-clock seconds the visit may take: the free coins are due within a minute of the session.
constexpr float kFreeCashPatience = 60.0f;
constexpr float kFreeCashLookSeconds = 1.0f;

UIFreeCashPopup* ShownFreeCash() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr || !dynamic->IsElementActive<UIFreeCashPopup>()) return nullptr;
  UIFreeCashPopup* popup = dynamic->GetElement<UIFreeCashPopup>();
  return popup != nullptr && !popup->exiting ? popup : nullptr;
}

uint64_t Coins() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.softCurrency : 0;
}

}  // namespace

bool HeadlessPlayer::VisitFreeCash() {
  enum : int32_t { kOpen, kCollect, kCollecting, kWatch, kWatching, kClose, kDone = kFreeCashVisitDone };
  if (freeCashVisit_ == kDone) return false;
  if (freeCashVisit_ == kOpen) {
    // Only on a quiet main page, and not in the middle of the event's visit: the hands stay free till then.
    UIManager* pages = UIManager::Instance();
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    const bool quiet = pages != nullptr && UIManager::ActivePageName() == "MainPage" && UIRoot::InputsEnabled() &&
                       pages->FrontPopup() == nullptr && (dynamic == nullptr || !dynamic->PopupOrPanelOnTop());
    if (!quiet || (eventVisit_ > 0 && eventVisit_ < 4)) return false;
    freeCashWait_ = 0;
  }
  freeCashWait_ += engine::Time::unscaledDeltaTime();
  UIFreeCashPopup* popup = ShownFreeCash();
  if (freeCashWait_ > kFreeCashPatience) {
    static const char* const kSteps[] = {"opening", "collecting", "collecting", "watching", "watching", "closing"};
    Record(std::string("free cash: given up while ") + kSteps[freeCashVisit_]);
    if (popup != nullptr) popup->Signal_OnCloseRelease();
    freeCashVisit_ = kDone;
    return false;
  }
  switch (freeCashVisit_) {
    case kOpen: {
      UIUserPanel* panel = engine::FindObjectOfType<UIUserPanel>();
      if (panel == nullptr || !panel->FreecoinsButton || !panel->FreecoinsButton->gameObject()->activeInHierarchy()) {
        Record("free cash: no button on the user panel");
        freeCashVisit_ = kDone;
        return false;
      }
      panel->FreecoinsButton->onClick.Invoke();
      Record("free cash: opened from the user panel");
      freeCashVisit_ = kCollect;
      freeCashWait_ = 0;
      return true;
    }
    case kCollect:
      if (popup == nullptr || freeCashWait_ < kFreeCashLookSeconds) return true;
      // The free coins may still be a few seconds away.
      if (!popup->collectNowGo || !popup->collectNowGo->activeSelf()) return true;
      freeCashCoins_ = Coins();
      popup->Signal_OnCollectNowRelease();
      freeCashVisit_ = kCollecting;
      return true;
    case kCollecting:
      if (popup == nullptr || Coins() == freeCashCoins_) return true;
      freeCashVisit_ = kWatch;
      return true;
    case kWatch:
      if (popup == nullptr || popup->cells().empty() || !popup->cells()[0]) return true;
      if (popup->cells()[0]->currentState() != ProgressiveRewardAdContent::State::Idle) return true;
      freeCashCoins_ = Coins();
      popup->cells()[0]->Signal_OnCollectRelease();
      freeCashVisit_ = kWatching;
      return true;
    case kWatching: {
      if (popup == nullptr || popup->cells().empty() || !popup->cells()[0]) return true;
      if (popup->cells()[0]->currentState() != ProgressiveRewardAdContent::State::Collected) return true;
      Record("free cash: bonus collected, ladder prize 1 of " + std::to_string(popup->cells().size()) + " paid");
      freeCashVisit_ = kClose;
      freeCashWait_ = 0;
      return true;
    }
    case kClose:
      if (popup != nullptr) {
        if (freeCashWait_ < kFreeCashLookSeconds) return true;
        popup->Signal_OnCloseRelease();
        return true;
      }
      freeCashVisit_ = kDone;
      return false;
    default:
      return false;
  }
}

}  // namespace freekick::app
