// The headless player's visit to the free cash: from the main page's user
// panel it opens the free-cash popup, collects the free coins once they are
// due, watches the video ladder's first video, writes what it was paid to the
// journey and closes the popup.
//
// It waits for a main page of its own: no page popup, panel or dynamic
// popup in front, the special event started, and its enter popup, when it is
// about to open by itself, opened and visited first. The enter popup waits for
// no free-cash popup, but one that finds it in front gives up.

#include <memory>
#include <string>
#include <vector>

#include "ads/UIFreeCashPopup.h"
#include "ads/consent/UITargetAdsPanel.h"
#include "ads/ui/ProgressiveRewardAdContent.h"
#include "app/HeadlessPlayer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/badges/UISpecialEventBadgeBase.h"
#include "lobby/UIUserPanel.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

namespace {

// Game-clock seconds the visit may wait for the main page, and then take: the free coins are due within a
// few minutes of the session, which the first session outlasts.
constexpr float kFreeCashPatience = 60.0f;
constexpr float kFreeCashLookSeconds = 1.0f;

UIFreeCashPopup* ShownFreeCash() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr || !dynamic->IsElementActive<UIFreeCashPopup>()) return nullptr;
  UIFreeCashPopup* popup = dynamic->GetElement<UIFreeCashPopup>();
  return popup != nullptr && !popup->exiting ? popup : nullptr;
}

// The targeted-adverts question a first video asks before it plays, when it is up.
UITargetAdsPanel* ShownConsentQuestion() {
  const UIRoot* root = UIRoot::Instance();
  auto* panel = root != nullptr ? dynamic_cast<UITargetAdsPanel*>(root->targetAdsPanel.get()) : nullptr;
  return panel != nullptr && panel->gameObject()->activeInHierarchy() && !panel->exiting ? panel : nullptr;
}

uint64_t Coins() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.softCurrency : 0;
}

// What keeps the main page from being the player's own; empty when nothing does.
std::string InTheWay() {
  if (UIManager::ActivePageName() != "MainPage") return "page " + UIManager::ActivePageName();
  if (!UIRoot::InputsEnabled()) return "inputs off";
  if (UIManager* pages = UIManager::Instance(); pages != nullptr && pages->FrontPopup() != nullptr)
    return "popup " + pages->FrontPopup()->gameObject()->name();
  if (UIRoot::IsPanelActive()) {
    const auto panels = UIRoot::GetActivePanelList();
    return "panel " + (panels.empty() || panels.back() == nullptr ? std::string("?") : panels.back()->gameObject()->name());
  }
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    const std::vector<UIDynamic::UIElement*> stack = dynamic->ElementStack();
    // An element hidden through its own handle (the wheel's prize list, after its continue button)
    // keeps its entry in the stack: the front one shown is what the player sees.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      const UIDynamic::UIElement* element = *it;
      if (element == nullptr || !element->IsShown() || !element->gameObject()->activeInHierarchy()) continue;
      if (element->kind() != UIDynamic::UIElement::Kind::Page) return "element " + element->gameObject()->name();
      break;
    }
  }
  // The event's enter popup opens by itself once its badge has the event's art: about to open, it is
  // waited for. Without the art it waits on, and gives up if it finds the free-cash popup in front.
  if (const auto* badge = engine::FindObjectOfType<UISpecialEventBadgeBase>();
      badge != nullptr && badge->AutoTapRunning() && badge->IsReadyToShow())
    return "the event's popup coming";
  if (SpecialEventsManager* events = SpecialEventsManager::Get()) {
    const std::shared_ptr<ActiveEventState> event = events->GetActiveEvent(false);
    if (event != nullptr && event->IsInComingSoonState()) return "the event about to start";
  }
  return {};
}

}  // namespace

bool HeadlessPlayer::VisitFreeCash() {
  enum : int32_t { kOpen, kCollect, kCollecting, kWatch, kWatching, kClose, kDone = kFreeCashVisitDone };
  if (freeCashVisit_ == kDone) return false;
  if (freeCashVisit_ == kOpen) {
    freeCashWait_ += engine::Time::unscaledDeltaTime();
    // In the middle of the event's visit the player's hands are the event's.
    const std::string inTheWay = eventVisit_ > 0 && eventVisit_ < 4 ? std::string("the event's visit") : InTheWay();
    if (!inTheWay.empty()) {
      if (freeCashWait_ >= kFreeCashPatience) {
        GiveUp("free cash", "free cash: not opened, the main page was never free (" + inTheWay + ")");
        freeCashVisit_ = kDone;
      }
      return false;
    }
    UIUserPanel* panel = engine::FindObjectOfType<UIUserPanel>();
    if (panel == nullptr || !panel->FreecoinsButton || !panel->FreecoinsButton->gameObject()->activeInHierarchy()) {
      GiveUp("free cash", "free cash: no button on the user panel");
      freeCashVisit_ = kDone;
      return false;
    }
    panel->FreecoinsButton->onClick.Invoke();
    Record("free cash: opened from the user panel");
    freeCashVisit_ = kCollect;
    freeCashWait_ = 0;
    return true;
  }
  if (ReleaseHeldTap()) return true;
  freeCashWait_ += engine::Time::unscaledDeltaTime();
  UIFreeCashPopup* popup = ShownFreeCash();
  if (freeCashWait_ > kFreeCashPatience) {
    static const char* const kSteps[] = {"opening", "collecting", "collecting", "watching", "watching", "closing"};
    const std::string inTheWay = InTheWay();
    GiveUp("free cash", std::string("free cash: given up while ") + kSteps[freeCashVisit_] +
                            (inTheWay.empty() ? std::string() : " (" + inTheWay + ")"));
    if (popup != nullptr) popup->Signal_OnCloseRelease();
    freeCashVisit_ = kDone;
    return false;
  }
  switch (freeCashVisit_) {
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
      // The player keeps the targeted adverts, and the video plays.
      if (UITargetAdsPanel* question = ShownConsentQuestion()) {
        if (consentLook_ < kFreeCashLookSeconds) {
          consentLook_ += engine::Time::unscaledDeltaTime();
          return true;
        }
        engine::Transform* keep = question->transform()->Find("Root/KeepButton");
        TapObject(keep != nullptr ? keep->gameObject() : nullptr, "keep on the targeted adverts question");
        return true;
      }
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
