/*
 * Shows one bag slot and turns its buttons into requests to the bag manager or the info panel.
 * Setup binds a bag, or none for a free slot, and hands over to SetupStatus, which rebuilds the
 * look from the bag's state: Collected is a locked bag, Waiting is one counting down, Ready can be
 * opened. UpdateTextOnOpening refreshes just the countdown and the price. The press handlers all
 * work on the bound bag and first pass AcceptsPress. Only one bag counts down at a time, so the
 * look of a locked slot also depends on the other slots.
 */
#include "rewards/timedbags/UITimedBagItem.h"

#include <string>

#include "config/ConfigurationManager.h"
#include "config/records/TimedBagData.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/BoostsHandler.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UITimedBagItem, engine::Component);

namespace {

using State = TimedBag::TimedBagState;
using engine::ui::Text;

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Overload for components: it switches the whole game object that carries the component, so
// children go with it. Empty references are ignored.
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

// Takes a localization key, whereas Write below puts its string on screen as it is. Numbers and
// times go through Write.
void Say(const engine::Ref<Text>& text, const std::string& key) {
  if (text) text->SetText(UIDynamic::LocalizedText(key));
}

void Write(const engine::Ref<Text>& text, const std::string& literal) {
  if (text) text->SetText(literal);
}

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

bool BoostRunning(BoostsHandler::Boosts kind) {
  const BoostsHandler* boosts = BoostsHandler::Instance();
  return boosts != nullptr && boosts->HasBoostActive(kind);
}

float AccelerationMultiplier() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  // The factor is 2 as well when there is no configuration.
  return config != nullptr ? config->GetGeneralParameter("bagAccelerationMultiplier", 2.0f) : 2.0f;
}

bool TapToUnlockAlwaysShown() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  return config != nullptr && config->GetGeneralParameter("tapToUnlockAlwayActive", false);
}

std::string TierLine(const TimedBag& bag) {
  // A bag without a data record is written as tier 0.
  return UIDynamic::LocalizedText("timed_bags_find_in_tier") + " " + std::to_string(bag.data ? bag.data->TierId : 0);
}


}  // namespace

void UITimedBagItem::Fields(engine::FieldVisitor& v) {
  v.Field("state", state);
  v.Field("placeholder", placeholder);
  v.Field("buttonFx", buttonFx);
  v.Field("readyParticles", readyParticles);
  v.Field("tfTitle", tfTitle);
  v.Field("tfFooter", tfFooter);
  v.Field("tfLocked", tfLocked);
  v.Field("tfInfo", tfInfo);
  v.Field("tfTimer", tfTimer);
  v.Field("tfTapToUnlock", tfTapToUnlock);
  v.Field("icoImage", icoImage);
  v.Field("currencyIcon", currencyIcon);
  v.Field("bg", bg);
  v.Field("tfUnlockButtonLabel", tfUnlockButtonLabel);
  v.Field("tfPayToOpenButtonCostValue", tfPayToOpenButtonCostValue);
  v.Field("readyFeedback", readyFeedback);
  v.Field("btUnlock", btUnlock);
  v.Field("btPayToOpen", btPayToOpen);
  v.Field("btOpen", btOpen);
  v.Field("btInfo", btInfo);
  v.Field("bgTimer", bgTimer);
  v.Field("TapToUnlockBalloon", TapToUnlockBalloon);
  v.Field("BgColorLock", BgColorLock);
  v.Field("BgColorOpening", BgColorOpening);
  v.Field("BgColorReady", BgColorReady);
  v.Field("TfColorReady", TfColorReady);
  v.Field("TfColorStrokeReady", TfColorStrokeReady);
  v.Field("TfColorLocked", TfColorLocked);
  v.Field("TfColorStrokeTimer", TfColorStrokeTimer);
  v.Field("boostOverlay", boostOverlay);
  v.Field("reducedTiming", reducedTiming);
  v.Field("standardIcon", standardIcon);
  v.Field("boostedIcon", boostedIcon);
  v.Field("tfBoostedTimer", tfBoostedTimer);
  v.Field("tfFullTime", tfFullTime);
  v.Field("tfHalvedTime", tfHalvedTime);
  v.Field("reducedTiming3h", reducedTiming3h);
  v.Field("tfFullTime3h", tfFullTime3h);
  v.Field("tfHalvedTime3h", tfHalvedTime3h);
  v.Field("UnlockedFeedback", UnlockedFeedback);
}

const engine::MessageTable& UITimedBagItem::Messages() const {
  // Built once on the first call and shared by all items, on top of the base class's messages.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnInfoRelease", &UITimedBagItem::Signal_OnInfoRelease),
       engine::Message("Signal_OnBagUnlockRelease", &UITimedBagItem::Signal_OnBagUnlockRelease),
       engine::Message("Signal_OnOpenCompleteBagRelease", &UITimedBagItem::Signal_OnOpenCompleteBagRelease),
       engine::Message("Signal_OnPayToOpenBagRelease", &UITimedBagItem::Signal_OnPayToOpenBagRelease),
       engine::Message("Signal_OnPlusOneCheatRelease", &UITimedBagItem::Signal_OnPlusOneCheatRelease),
       engine::Message("Signal_OnPlusFiveCheatRelease", &UITimedBagItem::Signal_OnPlusFiveCheatRelease)});
  return table;
}

// Exactly one of the two halves of the slot is shown: the free-slot placeholder or the bag's
// state.
void UITimedBagItem::ToggleVisibility(bool filled) {
  Show(placeholder, !filled);
  Show(state, filled);
  // The placeholder's title is translated again on each call for an empty slot, so a language
  // change reaches it too.
  if (filled || !placeholder) return;
  if (engine::Transform* title = placeholder->transform()->Find("bg/tfTitle")) {
    if (Text* text = title->gameObject()->GetComponent<Text>()) text->SetText(UIDynamic::LocalizedText("timed_bags_free_slot"));
  }
}

// Binds the slot to a bag; null means a free slot. The flag for a language refresh is passed on so
// that the ready sound does not play again.
void UITimedBagItem::Setup(const std::shared_ptr<TimedBag>& timedBag, bool updatingForLanguage) {
  ToggleVisibility(timedBag != nullptr);
  if (!timedBag) {
    // Dropping the old bag makes SetupStatus and the press handlers return early for a free slot.
    localTimedBag.reset();
    return;
  }
  boostActive = BoostRunning(BoostsHandler::Boosts::BagAcceleration);
  localTimedBag = timedBag;
  Show(buttonFx, false);
  Say(tfFooter, timedBag->state != State::Collected ? "timed_bag_open" : "menu_locked");
  Say(tfUnlockButtonLabel, "timed_bag_unlock");
  Write(tfPayToOpenButtonCostValue, std::to_string(timedBag->data ? timedBag->data->MaxPriceToOpen() : 0));
  Say(tfTitle, "timed_bag_ready");
  // Must come last: it reads localTimedBag and replaces the general texts set above with those of
  // the state, such as the title, which becomes a duration for a locked bag.
  SetupStatus(updatingForLanguage, true);
}

void UITimedBagItem::ShowBoostIcons() {
  // The season boost has its own decoration of the same acceleration.
  const bool season = BoostRunning(BoostsHandler::Boosts::SeasonBoost);
  Show(standardIcon, !season);
  Show(boostedIcon, season);
}

// Can be called again at any time for the bound bag. It first puts the shared parts into a default
// look, then the switch changes what the state needs, so nothing of the previous state is left
// behind.
void UITimedBagItem::SetupStatus(bool updating, bool canShowFeedback) {
  if (!localTimedBag) return;
  const TimedBag& bag = *localTimedBag;
  TimedBagManager* bags = TimedBagManager::Instance();
  // Read again here because the boost may have started or ended since Setup; UpdateTextOnOpening
  // relies on this value too.
  boostActive = BoostRunning(BoostsHandler::Boosts::BagAcceleration);
  Show(UnlockedFeedback, false);
  // The unlock feedback appears once per unlocking. The first pass with a running timer sets
  // feedbackShown, and shows the effect only if this slot holds the opening bag. The next pass
  // hides it above and does not enter here. The Collected case clears the flag again.
  if (canShowFeedback && !feedbackShown && bag.state != State::Collected && bags != nullptr) {
    if (bags->CurrentBagTimer > 0) feedbackShown = true;
    if (bags->currentOpeningBag && bags->currentOpeningBag == localTimedBag) Show(UnlockedFeedback, true);
  }
  if (icoImage && bag.data) {
    if (UIData* data = UIData::Get()) icoImage->SetSprite(data->GetBagSprite(bag.data->Category));
  }
  // True when any slot's bag is counting down, not just this one.
  const bool unlocking = bags != nullptr && bags->IsThereBagOpening();
  // Buttons by state: Waiting has only pay-to-open; Ready has open and info; Collected has info,
  // plus unlock as long as no bag is counting down.
  Show(btPayToOpen, bag.state == State::Waiting);
  Show(btUnlock, bag.state == State::Collected && !unlocking);
  Show(btInfo, bag.state != State::Waiting);
  Show(readyFeedback, bag.state == State::Ready);
  Show(btOpen, bag.state == State::Ready);
  // Tied to the front panel and not to the state: the particles are hidden while a panel is in
  // front.
  Show(readyParticles, UIRoot::GetFrontPanel(false) == nullptr);
  Show(bgTimer, false);
  Show(tfTitle, true);
  Show(tfFooter, true);
  Show(tfLocked, false);
  Show(TapToUnlockBalloon, false);
  if (tfTitle) tfTitle->SetFontSize(32);
  if (tfInfo) tfInfo->SetFontSize(32);

  engine::Animation* iconAnimation = icoImage ? icoImage->GetComponent<engine::Animation>() : nullptr;
  if (bag.state == State::Ready) {
    if (iconAnimation != nullptr) iconAnimation->Play();
    // Silent for a mere refresh and on the page where the bag is being opened.
    if (!updating && UIManager::ActivePageName() != "OpenBagPage") Sound("lucky_ball_ready");
  } else if (iconAnimation != nullptr) {
    // Sampling after the rewind applies the first frame to the icon; stopping alone could leave it
    // in the middle of its movement.
    iconAnimation->Rewind();
    iconAnimation->Sample();
    iconAnimation->Stop();
  }

  // Undoes the tint of the Ready case, since the same slot later shows bags in other states.
  if (tfTitle) tfTitle->SetColor(engine::Color::white());
  switch (bag.state) {
    case State::Ready:
      if (bg) bg->SetColor(BgColorReady);
      if (tfTitle) {
        tfTitle->SetFontSize(32);
        Say(tfTitle, "timed_bag_ready");
        tfTitle->SetColor(TfColorReady);
        if (auto* outline = tfTitle->GetComponent<engine::ui::Outline>()) outline->effectColor = TfColorStrokeReady;
      }
      Say(tfFooter, "timed_bag_open");
      Show(tfInfo, false);
      Show(boostOverlay, false);
      break;
    case State::Waiting:
      // A running bag shows only its boosted timer in the overlay; the full and reduced durations
      // belong to locked bags.
      if (boostActive) {
        ShowBoostIcons();
        Show(boostOverlay, true);
        Show(reducedTiming, false);
        Show(reducedTiming3h, false);
        Show(tfBoostedTimer, true);
      } else {
        Show(boostOverlay, false);
      }
      Show(tfTitle, false);
      Show(bgTimer, true);
      // Fills the timer and the price at once, so the slot does not open with old text. It needs
      // boostActive, already refreshed above.
      UpdateTextOnOpening();
      if (tfInfo) tfInfo->SetFontSize(32);
      if (bg) bg->SetColor(BgColorOpening);
      Show(tfInfo, true);
      Say(tfInfo, "timed_bag_opennow");
      Show(tfFooter, false);
      break;
    case State::Collected: {
      if (bg) bg->SetColor(BgColorLock);
      const float timeMax = bag.data ? static_cast<float>(bag.data->TimeMax) : 0.0f;
      // A locked bag has no countdown, so its title shows the full unlocking time.
      Write(tfTitle, UIRoot::SecondsToTimeString(timeMax));
      if (boostActive) {
        Show(boostOverlay, true);
        ShowBoostIcons();
        Show(tfBoostedTimer, false);
        const float m = AccelerationMultiplier();
        // With a factor of 2, a bag of 7200 seconds shows 3600 beside the full 7200. A factor of
        // zero keeps the full time instead of dividing by it.
        const float halved = m != 0.0f ? timeMax / m : timeMax;
        // Bags of exactly this length have their own pair of labels and their own group. The texts
        // go to the matching pair, and the other group is hidden.
        const bool threeHours = bag.data && bag.data->TimeMax == kThreeHours;
        Write(threeHours ? tfHalvedTime3h : tfHalvedTime, UIRoot::SecondsToTimeString(halved));
        Write(threeHours ? tfFullTime3h : tfFullTime, UIRoot::SecondsToTimeString(timeMax));
        Show(reducedTiming3h, threeHours);
        Show(reducedTiming, !threeHours);
      } else {
        Show(boostOverlay, false);
      }
      // Another bag is counting down, so this one cannot be started: it shows the locked line, and
      // the tier moves from the footer to the info text. Otherwise the footer carries the tier and
      // the balloon invites a tap.
      if (unlocking) {
        Show(tfInfo, true);
        Write(tfInfo, TierLine(bag));
        Show(tfFooter, false);
        Show(tfLocked, true);
        if (tfLocked) tfLocked->SetColor(TfColorLocked);
        Say(tfLocked, "timed_bag_locked");
      } else {
        Show(tfInfo, false);
        Show(TapToUnlockBalloon, true);
        if (tfFooter) tfFooter->SetColor(engine::Color::white());
        Write(tfFooter, TierLine(bag));
      }
      Say(tfTapToUnlock, "timed_bag_taptounlock");
      // Comes after the branch above so that the setting can show the balloon even while another
      // bag is unlocking.
      if (TapToUnlockAlwaysShown()) Show(TapToUnlockBalloon, true);
      // A locked bag has its unlocking still ahead, so its feedback is armed again.
      feedbackShown = false;
      break;
    }
  }
}

void UITimedBagItem::UpdateTextOnOpening() {
  TimedBagManager* bags = TimedBagManager::Instance();
  // Dashes stand in when nothing is being unlocked or the timer is negative; a timer of exactly
  // zero is still written as a time.
  if (bags == nullptr || bags->CurrentBagTimer < 0 || !bags->IsThereBagOpening()) {
    Write(tfTimer, "--:--:--");
    if (boostActive) Write(tfBoostedTimer, "--:--:--");
    return;
  }
  const std::string left = UIRoot::SecondsToTimeString(bags->CurrentBagTimer);
  Write(tfTimer, left);
  // The price is asked for again together with the time, so the button follows the manager's
  // current price.
  Write(tfPayToOpenButtonCostValue, std::to_string(bags->CurrentOpeningPrice()));
  if (boostActive) Write(tfBoostedTimer, left);
}

bool UITimedBagItem::ShowsBagToTap() const {
  // The info button serves as the sign: SetupStatus hides it for a Waiting bag, and
  // activeInHierarchy is also false when a parent is hidden. A free slot gives false.
  return localTimedBag && btInfo && btInfo->activeInHierarchy();
}

// ---------------------------------------------------------------- buttons

bool UITimedBagItem::AcceptsPress() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return false;
  // The hook is optional; without it the page counts as staying.
  const auto& exiting = UITimedBagsBar::hooks().mainPageExiting;
  return !(exiting && exiting());
}

// Needs a bound bag, which both callers check first. The bag is also made the manager's selection
// before the panel is shown. A bag without data is passed with id 0.
void UITimedBagItem::ShowInfoPanel() {
  if (TimedBagManager* bags = TimedBagManager::Instance()) bags->currentSelectedBag = localTimedBag;
  const int32_t slot = localTimedBag->slotId;
  UIRoot::ShowInfoTimedBagPanel(std::to_string(localTimedBag->data ? localTimedBag->data->id : 0), slot);
}

void UITimedBagItem::Signal_OnInfoRelease() {
  if (!AcceptsPress() || !localTimedBag) return;
  Sound("click");
  ShowInfoPanel();
}

void UITimedBagItem::Signal_OnBagUnlockRelease() {
  if (!AcceptsPress() || !localTimedBag) return;
  TimedBagManager* bags = TimedBagManager::Instance();
  // Refuses a second unlocking while one is running, even if the button is still on screen.
  if (bags == nullptr || bags->IsThereBagOpening()) return;
  const UITimedBagsBar::Hooks& page = UITimedBagsBar::hooks();
  // Three answers are possible: true means the reward page is already loading and the press is
  // dropped; false means it can show its loading now; no value, or no hook, means the reward page
  // does not apply and the main page is tried.
  const std::optional<bool> rewardLoading = page.rewardPageLoading ? page.rewardPageLoading() : std::nullopt;
  if (rewardLoading.value_or(false)) return;
  Sound("click");
  if (rewardLoading) {
    if (page.showRewardPageLoading) page.showRewardPageLoading();
  } else if (UIManager::ActivePageName() == "MainPage" && UITimedBagsBar::hooks().showMainPageLoading) {
    UITimedBagsBar::hooks().showMainPageLoading();
  }
  // The loading display is raised before the request is sent, and the request goes out even when
  // neither page shows one.
  bags->SendStartTimedBag(localTimedBag);
}

void UITimedBagItem::Signal_OnOpenCompleteBagRelease() {
  if (!AcceptsPress() || !localTimedBag) return;
  const std::string page = UIManager::ActivePageName();
  // The bag page is already up, so a repeated press does nothing and makes no sound.
  if (page == "OpenBagPage") return;
  Sound("click");
  TimedBagManager* bags = TimedBagManager::Instance();
  if (bags == nullptr) return;
  bags->currentSelectedBag = localTimedBag;
  // On other pages the bag is only selected, not opened.
  if (page == "RewardPage" || page == "MainPage") bags->openBag();
}

void UITimedBagItem::Signal_OnPayToOpenBagRelease() {
  if (!AcceptsPress() || !localTimedBag) return;
  const TimedBagManager* bags = TimedBagManager::Instance();
  // A negative timer means no countdown to pay off. Nothing is bought here: the press leads to the
  // info panel.
  if (bags == nullptr || bags->CurrentBagTimer < 0) return;
  Sound("click");
  ShowInfoPanel();
}

void UITimedBagItem::Signal_OnPlusOneCheatRelease() { Sound("click"); }

void UITimedBagItem::Signal_OnPlusFiveCheatRelease() { Sound("click"); }
