// The headless player's visit to the prize wheel: from the main page it
// opens the wheel, looks at its prize list, spins the free wheel once, writes the prize to the
// journey, collects it (or opens its bag) and goes back.

#include <string>

#include "app/HeadlessPlayer.h"
#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "lobby/UIMainPage.h"
#include "rewards/panels/UIInfoWheelPanel.h"
#include "rewards/panels/UIWheelPanel.h"
#include "rewards/wheel/UISpinAndWinWheel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

// Game-clock seconds the whole visit may take: the spin's own time-out is 10 s.
constexpr float kWheelPatience = 40.0f;
// Compared with wheelWait_, the time of the visit so far, not with the time spent in one step.
// That is why closing the prize list asks for twice this value: one second before the info button
// is tapped, two before its continue button is.
constexpr float kWheelLookSeconds = 1.0f;
// How long the main page's own wheel offer may take to come up before the player opens the wheel itself.
constexpr float kWheelOfferSeconds = 3.0f;

// Looked up again on each call, so no pointer to the panel is kept from frame to frame. A missing
// root, a missing panel and a hidden one all give null, which the steps below read as "not on
// screen".
UIWheelPanel* ShownWheel() {
  const UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->wheelPanel.get() : nullptr;
  return go != nullptr && go->activeInHierarchy() ? go->GetComponent<UIWheelPanel>() : nullptr;
}

// The path is relative to the wheel's own transform. A null wheel or a path that finds nothing
// gives null.
engine::GameObject* Part(UIWheelPanel* wheel, const char* path) {
  engine::Transform* t = wheel != nullptr ? wheel->transform()->Find(path) : nullptr;
  return t != nullptr ? t->gameObject() : nullptr;
}

}  // namespace

bool HeadlessPlayer::WheelShown() { return ShownWheel() != nullptr; }

// Runs one step per call and keeps its place in wheelVisit_. True means the visit still needs the
// player, false that it is over. A step that taps moves on only when TapObject reports success, so
// a tap that did not go through is tried again on a later call.
bool HeadlessPlayer::SpinTheWheel() {
  // The steps count from 0 (kOpen) to 6 (kBack). kWheelVisitDone has to stay outside that range,
  // or the check below would take a running step for a finished visit.
  enum : int32_t { kOpen, kInfo, kInfoClose, kSpin, kSpinning, kCollect, kBack, kDone = kWheelVisitDone };
  if (wheelVisit_ == kDone) return false;
  // A call spent on releasing a tap runs no step and adds nothing to wheelWait_.
  if (ReleaseHeldTap()) return true;
  wheelWait_ += engine::Time::unscaledDeltaTime();
  if (wheelWait_ > kWheelPatience) {
    GiveUp("wheel", "wheel: given up");
    wheelVisit_ = kDone;
    return false;
  }
  UIWheelPanel* wheel = ShownWheel();
  switch (wheelVisit_) {
    case kOpen: {
      if (wheel != nullptr) {
        Record("wheel: opened by the main page's offer");
        wheelVisit_ = kInfo;
        return true;
      }
      if (UIManager::ActivePageName() != "MainPage" || !UIRoot::InputsEnabled()) return wheelWait_ < kWheelPatience;
      if (!GameManager::FreeSpinAvailable) {
        Record("wheel: no free spin due");
        wheelVisit_ = kDone;
        return false;
      }
      // A tap while the offer is pending leaves it pending: the wheel would come back over later pages.
      if ((GameManager::CanShowFreeSpinAvailable || GameManager::freeSpinPopupOpening) &&
          (wheelOfferWait_ += engine::Time::unscaledDeltaTime()) < kWheelOfferSeconds)
        return true;
      // Reached with no offer pending, or once the offer has used up its time. The sum sits behind
      // the && above, so wheelOfferWait_ grows only while an offer is pending: with frames of 0.5
      // s, five calls wait (0.5 to 2.5) and the sixth, at 3.0, goes on.
      UIManager* pages = UIManager::Instance();
      UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
      UIMainPage* lobby = page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
      if (lobby == nullptr) return true;
      lobby->OnSpinWinClick();
      Record("wheel: opened from the main page");
      wheelVisit_ = kInfo;
      return true;
    }
    case kInfo:
      if (wheel == nullptr || wheelWait_ < kWheelLookSeconds) return true;
      if (TapObject(Part(wheel, "BtInfo"), "the wheel's info button")) wheelVisit_ = kInfoClose;
      return true;
    case kInfoClose: {
      auto* dynamic = UIDynamic::UIDynamicManager::Instance();
      UIInfoWheelPanel* info = dynamic != nullptr ? dynamic->GetElement<UIInfoWheelPanel>() : nullptr;
      if (info == nullptr || !info->IsShown()) {
        wheelVisit_ = kSpin;
        return true;
      }
      if (wheelWait_ < 2 * kWheelLookSeconds) return true;
      engine::Transform* button = info->transform()->Find("content/root/Continue");
      if (TapObject(button != nullptr ? button->gameObject() : nullptr, "continue on the wheel's prize list")) {
        Record("wheel: the info lists " + std::to_string(info->wheelInfoPrizeList.size()) + " prizes");
        wheelVisit_ = kSpin;
      }
      return true;
    }
    case kSpin:
      if (wheel == nullptr || wheelWait_ < kWheelLookSeconds) return true;
      if (TapObject(Part(wheel, wheel->freeSpin ? "BtSpinFree" : "BtSpinGold"), "the wheel's spin button"))
        wheelVisit_ = kSpinning;
      return true;
    case kSpinning: {
      if (wheel == nullptr) {
        wheelVisit_ = kDone;
        return false;
      }
      // Tested before the wheel's rest below, because a wheel that has stopped on its prize could
      // also look at rest and would then be written down as a spin that came to nothing.
      if (wheel->prizeFeedbackGo && wheel->prizeFeedbackGo->activeInHierarchy()) {
        const UIWheelPanel::Prize& prize = wheel->wantedSpinPrize;
        Record(std::string("wheel: ") + (wheel->isFreeSpin ? "free" : "gold") + " spin, won " +
               std::to_string(prize.amount) + " " + prize.type);
        wheelVisit_ = kCollect;
        return true;
      }
      // A refused or lost spin puts the wheel back at rest.
      if (!wheel->spinRequested && !wheel->spinAndWinWheel->IsRotating() && !wheel->IsSpinRoutineRunning()) {
        GiveUp("wheel", "wheel: the spin came to nothing");
        wheelVisit_ = kBack;
      }
      return true;
    }
    case kCollect: {
      // The wheel disappearing at this step is taken as the bag opening over it, so there is
      // nothing left to collect or go back from.
      if (wheel == nullptr) {
        Record("wheel: the bag's opening");
        wheelVisit_ = kDone;
        return false;
      }
      const bool bag = wheel->OpenBtn && wheel->OpenBtn->gameObject()->activeInHierarchy();
      if (TapObject(Part(wheel, bag ? "PrizeFeedback/OpenBtn" : "PrizeFeedback/CollectBtn/CollectLayer"),
                    bag ? "open on the wheel's bag" : "collect on the wheel's prize"))
        wheelVisit_ = kBack;
      return true;
    }
    case kBack:
      if (wheel == nullptr) {
        wheelVisit_ = kDone;
        return false;
      }
      // Back waits until the spin's routine and request have ended and the button accepts input;
      // until then the step repeats, at most until the visit's patience runs out.
      if (wheel->IsSpinRoutineRunning() || wheel->spinRequested || !wheel->btBack ||
          !wheel->btBack->interactable())
        return true;
      if (TapObject(wheel->btBack->gameObject(), "back on the wheel")) {
        Record("wheel: left");
        wheelVisit_ = kDone;
      }
      return true;
    default:
      return false;
  }
}

}  // namespace freekick::app
