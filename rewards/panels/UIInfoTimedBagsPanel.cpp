/*
 * Runs the panel that describes one timed bag and offers the ways to open it: starting its
 * countdown, paying, watching a video, or opening it once ready. OnShow turns a slot into a bag,
 * fills the texts and lets SetupButtons choose the buttons from the bag's state. Update then keeps
 * the countdown, price and video button current, and Refresh takes in a changed bag while the
 * panel stays open. The countdown and the bag being unlocked belong to TimedBagManager and are
 * read from it. Closing sets exiting, after which Update waits for the exit animation before it
 * removes the panel.
 */
#include "rewards/panels/UIInfoTimedBagsPanel.h"

#include "core/TextPlaceholders.h"
#include "ui/shell/UIDynamicManager.h"

#include <algorithm>
#include <cctype>

#include "analytics/builders/EconomyEvents.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "config/records/TimedBagData.h"
#include "controller/TutorialManager.h"
#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/BoostsHandler.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "rewards/timedbags/UITimedBagItem.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/CountdownShower.h"
#include "ui/widgets/ImagesDispatcher.h"
#include "ui/widgets/UICustomBalloon.h"
#include "ui/widgets/UIPlayAnimWithFrequence.h"

ENGINE_REGISTER_TYPE(UIInfoTimedBagsPanel, UIScenePanel);

// Other features install these functions, and any of them may be left empty. The helpers below
// therefore test a hook before they call it.
UIInfoTimedBagsPanel::Hooks& UIInfoTimedBagsPanel::hooks() {
  static Hooks h;
  return h;
}

namespace {

using Quillon::Core::ReplacedAll;

using State = TimedBag::TimedBagState;
using Category = BagData::BagCategory;
using engine::ui::Text;

// An unset reference is ignored here and in the helpers below, so the panel's logic need not check
// which widgets the scene holds.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void Show(const engine::Ref<Text>& text, bool shown) {
  if (text) text->gameObject()->SetActive(shown);
}

// Takes a localisation key; Write below takes the finished text. Passing one where the other is
// expected would show a raw key or look up a sentence as a key.
void Say(const engine::Ref<Text>& text, const std::string& key) {
  if (text) text->SetText(UIDynamic::LocalizedText(key));
}

void Write(const engine::Ref<Text>& text, const std::string& literal) {
  if (text) text->SetText(literal);
}

void Play(const engine::Ref<engine::Animator>& animator, const char* state) {
  if (engine::Animator* a = animator.get()) a->Play(state, 0, 0.0f);
}

engine::ui::Selectable* ButtonOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->GetComponent<engine::ui::Selectable>() : nullptr;
}

// A missing object or one without a button counts as disabled. RefreshVideoButton has to tell
// those cases apart and so also asks ButtonOf.
bool ButtonEnabled(const engine::Ref<engine::GameObject>& go) {
  const engine::ui::Selectable* button = ButtonOf(go);
  return button != nullptr && button->interactable();
}

void EnableButton(const engine::Ref<engine::GameObject>& go, bool enabled) {
  if (engine::ui::Selectable* button = ButtonOf(go)) button->SetInteractable(enabled);
}

void EnableGlow(const engine::Ref<UIPlayAnimWithFrequence>& glow, bool enabled) {
  if (UIPlayAnimWithFrequence* g = glow.get()) g->SetEnabled(enabled);
}

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// Divides the full price and also rebuilds the old one, so it has to be positive. Without a
// configuration it is 2.
int32_t Multiplier() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  const int32_t m = config != nullptr ? config->GetGeneralParameter("bagAccelerationMultiplier", 2) : 2;
  // A configured 0 would divide by zero: the boost then halves nothing.
  return m > 0 ? m : 1;
}

bool PassActive() {
  const auto& active = UIInfoTimedBagsPanel::hooks().seasonPassActive;
  return active && active();
}

// Empty both when no feature has installed the hook and when the hook has nothing to report;
// callers treat the two alike.
std::optional<UIInfoTimedBagsPanel::BagVideo> Video() {
  const auto& video = UIInfoTimedBagsPanel::hooks().bagVideo;
  return video ? video() : std::nullopt;
}

void RequestVideo(bool shortenCountdown) {
  if (const auto& request = UIInfoTimedBagsPanel::hooks().requestBagVideo) request(shortenCountdown);
}

// A null step enters the main page state with no step, which ends a step set earlier by
// SetupButtons.
void MainPageStep(const char* step) {
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true)) {
    if (step == nullptr) {
      states->ChangeState(StateManagement::State::MainPage, std::nullopt);
    } else {
      states->ChangeState(StateManagement::State::MainPage, std::string(step));
    }
  }
}

std::string Lower(std::string text) {
  // The byte is taken as unsigned because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The name becomes part of a localisation key once lowered: timedVip leads to
// "timed_bag_timedvip". A category that isn't listed borrows the common bag's title.
const char* CategoryName(Category category) {
  switch (category) {
    case Category::timedCommon: return "timedCommon";
    case Category::timedPremium: return "timedPremium";
    case Category::timedVip: return "timedVip";
    case Category::tutorial: return "tutorial";
    default: return "timedCommon";
  }
}

}  // namespace

// Each table is a row for one category, with a column per tier. A category without a row, such as
// tutorial, gives an empty key, and OnShow then leaves the description's placeholder as it is.
std::string UIInfoTimedBagsPanel::ChanceKey(const TimedBagData& bag) {
  static const char* const kVip[] = {"timed_bags_probability_small", "timed_bags_probability_chance",
                                     "timed_bags_probability_good", "timed_bags_probability_very_good"};
  static const char* const kPremium[] = {"timed_bags_probability_very_small", "timed_bags_probability_small",
                                         "timed_bags_probability_chance", "timed_bags_probability_good"};
  static const char* const kCommon[] = {"timed_bags_probability_chance", "timed_bags_probability_very_small",
                                        "timed_bags_probability_small", "timed_bags_probability_chance"};
  // Tiers 1 to 3 take columns 0 to 2 and any other tier takes the last. A premium bag of tier 2
  // reads column 1, "timed_bags_probability_small"; one of tier 5 reads column 3,
  // "timed_bags_probability_good".
  const int32_t column = bag.TierId >= 1 && bag.TierId <= 3 ? bag.TierId - 1 : 3;
  switch (bag.Category) {
    case Category::timedVip: return kVip[column];
    case Category::timedPremium: return kPremium[column];
    case Category::timedCommon: return kCommon[column];
    default: return {};
  }
}

// Keeps what follows the last dash, since the label beside it already says "up to": "100-250"
// becomes "250". A text without a dash comes back whole.
std::string UIInfoTimedBagsPanel::CoinsText(const std::string& coinsPrizeDesc) {
  const size_t dash = coinsPrizeDesc.rfind('-');
  return dash == std::string::npos ? coinsPrizeDesc : coinsPrizeDesc.substr(dash + 1);
}

// Lists the references and settings that come from the scene. Working state such as exiting,
// animateTime and shownTimer_ is left out and is set by the methods below.
void UIInfoTimedBagsPanel::Fields(engine::FieldVisitor& v) {
  UIScenePanel::Fields(v);
  v.Field("anim", anim);
  v.Field("tfTitle", tfTitle);
  v.Field("tfTitleOutline", tfTitleOutline);
  v.Field("tfTitleDesc", tfTitleDesc);
  v.Field("imgBagIcon", imgBagIcon);
  v.Field("bagParticles", bagParticles);
  v.Field("tfCoinsDesc", tfCoinsDesc);
  v.Field("tfCoinsDescText", tfCoinsDescText);
  v.Field("tfCardsDesc", tfCardsDesc);
  v.Field("secondRowTransform", secondRowTransform);
  v.Field("tfCashDesc", tfCashDesc);
  v.Field("tfCashDescText", tfCashDescText);
  v.Field("tfBagDesc", tfBagDesc);
  v.Field("tfOpenBtnLabel", tfOpenBtnLabel);
  v.Field("tfOpenBtnValue", tfOpenBtnValue);
  v.Field("tfUnlockBtnLabel", tfUnlockBtnLabel);
  v.Field("tfUnlockTimerDesc", tfUnlockTimerDesc);
  v.Field("tfUnlockTimer", tfUnlockTimer);
  v.Field("tfUnlockAlert", tfUnlockAlert);
  v.Field("btPayToOpen", btPayToOpen);
  v.Field("btUnlock", btUnlock);
  v.Field("btOpen", btOpen);
  v.Field("btAdOpen", btAdOpen);
  v.Field("btAdAccelleration", btAdAccelleration);
  v.Field("tfAdCollect", tfAdCollect);
  v.Field("tfAdDescription", tfAdDescription);
  v.Field("btAdOpenAnimator", btAdOpenAnimator);
  v.Field("btAdAccellerationAnimator", btAdAccellerationAnimator);
  v.Field("uiAdGlowAnimator", uiAdGlowAnimator);
  v.Field("lightAnim", lightAnim);
  v.Field("balloon", balloon);
  v.Field("lerpInTime", lerpInTime);
  v.Field("ArrowPosition", ArrowPosition);
  v.Field("seasonPassOwnedSection", seasonPassOwnedSection);
  v.Field("seasonPassNotOwnedSection", seasonPassNotOwnedSection);
  v.Field("tfUnlock2xFaster", tfUnlock2xFaster);
  v.Field("tfPassName", tfPassName);
  v.Field("tfOldCost", tfOldCost);
  v.Field("oldCostGO", oldCostGO);
  v.Field("passEndsIn", passEndsIn);
}

// The table is built once and shared by the panels of this class. The back action uses the close
// handler, so both ways out report a declined video alike.
const engine::MessageTable& UIInfoTimedBagsPanel::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnUnlockRelease", &UIInfoTimedBagsPanel::Signal_OnUnlockRelease),
       engine::Message("Signal_OnPayToOpenFullPriceRelease", &UIInfoTimedBagsPanel::Signal_OnPayToOpenFullPriceRelease),
       engine::Message("Signal_OnOpenRelease", &UIInfoTimedBagsPanel::Signal_OnOpenRelease),
       engine::Message("Signal_OnCloseRelease", &UIInfoTimedBagsPanel::Signal_OnCloseRelease),
       engine::Message("OnBackButtonAction", &UIInfoTimedBagsPanel::Signal_OnCloseRelease),
       engine::Message("Signal_OnOkRelease", &UIInfoTimedBagsPanel::Signal_OnOkRelease),
       engine::Message("OnBattlePassClick", &UIInfoTimedBagsPanel::OnBattlePassClick),
       engine::Message("OnClosePanel", &UIInfoTimedBagsPanel::OnClosePanel),
       engine::Message("OnVideoAdButtonClick", &UIInfoTimedBagsPanel::OnVideoAdButtonClick),
       engine::Message("OnVideoAdAccellerationButtonClick", &UIInfoTimedBagsPanel::OnVideoAdAccellerationButtonClick)});
  return table;
}

// Needs the pass and the boost together: a boost with no active season pass does not lower the
// price.
bool UIInfoTimedBagsPanel::PassBoostRunning() {
  const BoostsHandler* boosts = BoostsHandler::Instance();
  return PassActive() && boosts != nullptr && boosts->HasBoostActive(BoostsHandler::Boosts::BagAcceleration);
}

// Compares the bag objects themselves, not their slots, so the panel must hold the manager's
// current object. True also means that the manager exists, and callers use its instance without a
// check on that ground.
bool UIInfoTimedBagsPanel::IsUnlockingBag() const {
  TimedBagManager* bags = TimedBagManager::Instance();
  return bags != nullptr && currentTimedBag && bags->getCurrentOpeningBag() == currentTimedBag;
}

// A bag being unlocked takes its price from the manager. Otherwise it is the full price, divided
// by the multiplier while the boost runs. Without bag data it is 0.
int32_t UIInfoTimedBagsPanel::OpenNowPrice() const {
  if (!currentTimedBag || !currentTimedBag->data) return 0;
  if (IsUnlockingBag()) return TimedBagManager::Instance()->CurrentOpeningPrice();
  const int32_t full = currentTimedBag->data->MaxPriceToOpen();
  // Whole-number division rounds down: 45 with a multiplier of 2 costs 22.
  return PassBoostRunning() ? full / Multiplier() : full;
}

// A slot outside the list, or no manager, leaves the bag null; the overload below then closes the
// panel instead of filling it.
void UIInfoTimedBagsPanel::OnShow(const std::string& /*bagId*/, int32_t slot) {
  TimedBagManager* bags = TimedBagManager::Instance();
  std::shared_ptr<TimedBag> bag;
  if (bags != nullptr && slot >= 0 && slot < static_cast<int32_t>(bags->BagsSlots.size())) bag = bags->BagsSlots[slot];
  const UITimedBagsBar* bar = engine::FindObjectOfType<UITimedBagsBar>();
  OnShow(bag, bar != nullptr ? bar->ItemOf(slot) : nullptr);
}

// Shows either the countdown or the alert, not both. Pass true only when IsUnlockingBag holds,
// because the manager is then used unchecked.
void UIInfoTimedBagsPanel::ShowTimer(bool unlocking) {
  Show(tfUnlockTimer, unlocking);
  Show(tfUnlockTimerDesc, unlocking);
  Show(tfUnlockAlert, !unlocking);
  if (unlocking) {
    // The text is remembered so that Update can skip its work until the visible countdown changes.
    shownTimer_ = UIRoot::SecondsToTimeString(TimedBagManager::Instance()->CurrentBagTimer);
    Write(tfUnlockTimer, shownTimer_);
    Say(tfUnlockTimerDesc, "timed_bag_unlocking_timer");
    if (tfUnlockTimerDesc) tfUnlockTimerDesc->SetColor(engine::Color::white());
  } else {
    Say(tfUnlockAlert, "timed_bag_info_descr");
  }
}

void UIInfoTimedBagsPanel::OnShow(const std::shared_ptr<TimedBag>& bagSlot, UITimedBagItem* timeBagItem) {
  UIScenePanel::OnShow();
  if (UICustomBalloon* b = balloon.get()) b->SetActive(false);
  // A slide left over from an earlier showing would move the new bag's countdown from the old
  // bag's start value.
  animateTime = false;
  accelerationEnabled = false;
  currentTimedBag = bagSlot;
  bagItem = timeBagItem;
  if (!bagSlot || !bagSlot->data) {
    // A slot emptied under the tap: nothing to tell, so the panel goes.
    engine::Debug::LogWarning("[UIInfoTimedBagsPanel] no bag in the tapped slot; closed");
    UIRoot::RemoveInfoTimedBagPanel();
    return;
  }
  const TimedBagData& data = *bagSlot->data;
  Say(tfTitle, "timed_bag_" + Lower(CategoryName(data.Category)));
  // The tier number is joined to the localised sentence with a space, so the sentence needs no
  // placeholder of its own.
  Write(tfTitleDesc, UIDynamic::LocalizedText("timed_bags_find_in_tier") + " " + std::to_string(data.TierId));
  if (imgBagIcon) {
    if (UIData* icons = UIData::Get()) imgBagIcon->SetSprite(icons->GetBagSprite(data.Category));
  }
  Show(bagParticles, data.Category != Category::timedCommon);
  // The better the bag, the thicker its sparkles.
  if (ImagesDispatcher* sparkles = bagParticles ? bagParticles->GetComponent<ImagesDispatcher>() : nullptr) {
    if (data.Category == Category::timedVip) sparkles->emissionFrequency = 0.2f;
    if (data.Category == Category::timedPremium) sparkles->emissionFrequency = 0.4f;
  }
  // The tutorial bag keeps the title's colours as they are.
  if (data.Category != Category::tutorial) {
    const bool vip = data.Category == Category::timedVip;
    const bool premium = data.Category == Category::timedPremium;
    if (tfTitle) tfTitle->SetColor(vip ? vipTextColor : premium ? premiumTextColor : standardTextColor);
    if (engine::ui::Outline* outline = tfTitleOutline.get())
      outline->effectColor = vip ? vipOutlineColor : premium ? premiumOutlineColor : standardOutlineColor;
  }
  // Token 0 means not subscribed. Without this test a second OnShow with no OnHide between would
  // subscribe twice and lose the first token. The handler captures this panel, so OnHide must drop
  // it.
  if (BoostsHandler* boosts = BoostsHandler::Instance(); boosts != nullptr && boostEndsToken_ == 0) {
    boostEndsToken_ = boosts->OnBoostEnds.Subscribe([this](BoostsHandler::Boosts kind) { OnBoostEnds(static_cast<int32_t>(kind)); });
  }

  Write(tfCoinsDesc, CoinsText(data.coinsPrizeDesc));
  Write(tfCoinsDescText, UIDynamic::LocalizedText("timed_bag_premium_up_to") + " ");
  Write(tfCashDescText, UIDynamic::LocalizedText("timed_bag_premium_up_to") + " ");
  Write(tfCardsDesc, data.cardsPrizeDesc);
  Write(tfCashDesc, data.cashPrizeDesc);
  // The second row is for bags with more than three items: 3 hides it, 4 shows it.
  Show(secondRowTransform, data.ItemNumber > 3);
  Show(tfBagDesc, data.canGetPremium);
  if (data.canGetPremium) {
    // The text's "$" stands for the chance wording, which is itself localised before it is put in.
    std::string description = UIDynamic::LocalizedText(data.canGetVip ? "timed_bag_premium_vip_desc" : "timed_bag_premium_desc");
    const std::string chance = ChanceKey(data);
    if (!chance.empty()) description = ReplacedAll(std::move(description), "$", UIDynamic::LocalizedText(chance));
    Write(tfBagDesc, description);
  }

  // ShowTimer writes this label just for a bag being unlocked, so clearing it first removes the
  // words of the bag shown before.
  Write(tfUnlockTimerDesc, "");
  ShowTimer(IsUnlockingBag());
  Say(tfUnlockBtnLabel, "timed_bag_unlock");
  Say(tfOpenBtnLabel, "timed_bag_opennow");
  Write(tfOpenBtnValue, std::to_string(OpenNowPrice()));
  lastCheckTime = TimeManager::time();
  // Has to follow ShowTimer, because for some states it hides what ShowTimer turned on: a
  // collected bag with no other bag opening loses the alert here.
  SetupButtons();
  for (const auto& arrow : ArrowPosition) Show(arrow, false);
  // Arrows are indexed by slot, and the one for the tapped bag is turned on after the rest are
  // off. A slot outside the list shows no arrow.
  if (bagSlot->slotId >= 0 && bagSlot->slotId < static_cast<int32_t>(ArrowPosition.size()))
    Show(ArrowPosition[bagSlot->slotId], true);
  // Comes after the price was written, since with the boost running it may write the price again
  // and put the old cost beside it.
  SetupPassAcceleration();
  Sound("menu_panel");
  if (engine::Animator* animator = anim.get()) {
    animator->Play("PopupStart", 0, 0.0f);
    animator->SetBool("entering", true);
  }
  // An earlier close left this set. While it is set, Update does nothing but wait for the exit
  // animation, and ClosePopupInternal returns at once.
  exiting = false;
}

// Chooses one of three layouts: unlock for a collected bag while no bag is opening, open for a
// ready one, and pay for the rest, such as a waiting bag or a collected one while another is
// opening. The bag must not be null; the callers check that.
void UIInfoTimedBagsPanel::SetupButtons() {
  TimedBagManager* bags = TimedBagManager::Instance();
  const bool unlocking = bags != nullptr && bags->IsThereBagOpening();
  if (currentTimedBag->state == State::Collected && !unlocking) {
    MainPageStep("CanUnlockBag");
    Show(btUnlock, true);
    Show(btOpen, false);
    Show(btPayToOpen, false);
    Show(tfUnlockAlert, false);
    Show(tfUnlockTimer, false);
    Show(tfUnlockTimerDesc, false);
    ChooseAdsType();
  } else if (currentTimedBag->state == State::Ready) {
    Show(btUnlock, false);
    Show(btPayToOpen, false);
    Show(tfUnlockAlert, false);
    Show(tfUnlockTimer, false);
    Show(tfUnlockTimerDesc, false);
    // A ready bag has nothing left to skip or shorten, so both video buttons go.
    Show(btAdOpen, false);
    Show(btAdAccelleration, false);
    Show(btOpen, true);
  } else {
    MainPageStep("CanOpenBag");
    Show(btUnlock, false);
    Show(btOpen, false);
    Show(btPayToOpen, true);
    ChooseAdsType();
  }
}

// Below one second a video opens a common bag; from one second on it shortens
// any bag's countdown by that much ("timedBagAds", an A/B value).
void UIInfoTimedBagsPanel::ChooseAdsType() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  const int32_t seconds = config != nullptr ? config->BagAdAccellerationTime() : 0;
  // Either branch first hides the other mode's button, so the two are not offered together.
  // Without a configuration the value is 0, which selects the opening video. A value of 600 would
  // select the shortening one.
  if (seconds < 1) {
    Show(btAdAccelleration, false);
    SetupVideoAdButton();
  } else {
    Show(btAdOpen, false);
    SetupVideoAdAccellerationButton();
  }
}

void UIInfoTimedBagsPanel::SetupVideoAdButton() {
  const std::optional<BagVideo> video = Video();
  const bool common = currentTimedBag && currentTimedBag->data &&
                      currentTimedBag->data->Category == Category::timedCommon;
  // Three conditions must hold: a video is known, it is on offer, and the bag is a common one.
  if (!video || !video->offered || !common) {
    Show(btAdOpen, false);
    return;
  }
  Show(btAdOpen, true);
  // Offered and ready are separate: an offered video that isn't ready keeps its button on screen
  // but disabled, until RefreshVideoButton enables it.
  const bool ready = video->ready;
  EnableButton(btAdOpen, ready);
  Play(btAdOpenAnimator, ready ? "Idle" : "Disabled");
  Say(tfAdCollect, "timed_bag_opennow");
  const float cooldown = video->cooldown;
  EnableGlow(uiAdGlowAnimator, cooldown <= 0);
  // With no cooldown left the label says the video is free; otherwise it counts the remaining
  // seconds down.
  if (cooldown <= 0)
    Say(tfAdDescription, "spin_free_button");
  else
    Write(tfAdDescription, UIRoot::SecondsToTimeString(cooldown));
}

void UIInfoTimedBagsPanel::SetupVideoAdAccellerationButton() {
  const std::optional<BagVideo> video = Video();
  if (TutorialManager::IsInTutorial() || !video || !video->offered) {
    Show(btAdAccelleration, false);
    return;
  }
  Show(btAdAccelleration, true);
  TimedBagManager* bags = TimedBagManager::Instance();
  const bool unlocking = bags != nullptr && bags->IsThereBagOpening();
  // Time can be taken off a waiting bag, or off a collected one while nothing else is opening. A
  // collected bag behind another bag's countdown doesn't qualify.
  const bool waiting = currentTimedBag && (currentTimedBag->state == State::Waiting ||
                                           (currentTimedBag->state == State::Collected && !unlocking));
  // The button itself stays enabled even when this is false, so that a tap still reaches the click
  // handler, which explains the refusal in a balloon.
  accelerationEnabled = video->ready && waiting;
  Play(btAdAccellerationAnimator, accelerationEnabled ? "Idle" : "Disabled");
  // Speed 0 freezes the light on a refused button.
  if (UIPlayAnimWithFrequence* light = lightAnim.get()) light->animSpeed = accelerationEnabled ? 1.0f : 0.0f;
}

// Twice a second: the cooldown's countdown, and the open button following the video's readiness.
void UIInfoTimedBagsPanel::RefreshVideoButton() {
  const std::optional<BagVideo> video = Video();
  if (!video) return;
  const float cooldown = video->cooldown;
  if (cooldown > 0) Write(tfAdDescription, UIRoot::SecondsToTimeString(cooldown));
  const bool ready = video->ready;
  // Nothing to do when the button already matches. The second test is needed because a missing
  // button reads as disabled: with a ready video the code below would run on each refresh.
  if (ButtonEnabled(btAdOpen) == ready || ButtonOf(btAdOpen) == nullptr) return;
  EnableButton(btAdOpen, ready);
  // Plays the transitions here because the player is watching the change; SetupVideoAdButton goes
  // straight to the resting states "Idle" and "Disabled".
  Play(btAdOpenAnimator, ready ? "Enabling" : "Disabling");
  if (ready) {
    EnableGlow(uiAdGlowAnimator, true);
    Say(tfAdDescription, "spin_free_button");
  }
}

void UIInfoTimedBagsPanel::OnVideoAdButtonClick() {
  Sound("menu_button_collect");
  // False asks for the video that opens the bag; the other handler passes true for the one that
  // shortens the countdown.
  RequestVideo(false);
}

void UIInfoTimedBagsPanel::OnVideoAdAccellerationButtonClick() {
  Sound("menu_button_collect");
  if (!accelerationEnabled) {
    // The refused tap shows its reason for three seconds and requests no video.
    if (UICustomBalloon* b = balloon.get()) b->Show(UIDynamic::LocalizedText("timed_bag_info_descr"), 3.0f);
    return;
  }
  TimedBagManager* bags = TimedBagManager::Instance();
  if (bags == nullptr || !Video()) return;
  RequestVideo(true);
  bags->candidateBagForDecreaseTimer = bags->currentSelectedBag;
  // Keeps the countdown as it stood at the tap. Once Refresh reports the shortened time, Update
  // slides the display from this value to the new one.
  timeToStartLerp = bags->CurrentBagTimer;
}

// Has three outcomes: without an active pass or a bag the pass widgets are hidden, with the boost
// running the reduced and old prices are shown, and with the pass alone its faster unlocking is
// advertised. It also runs when a boost ends, so it sets the widgets again in each case.
void UIInfoTimedBagsPanel::SetupPassAcceleration() {
  if (!PassActive() || !currentTimedBag || !currentTimedBag->data) {
    Show(seasonPassOwnedSection, false);
    Show(seasonPassNotOwnedSection, false);
    Show(oldCostGO, false);
    return;
  }
  const int32_t m = Multiplier();
  if (PassBoostRunning()) {
    Show(seasonPassOwnedSection, true);
    Show(seasonPassNotOwnedSection, false);
    Show(oldCostGO, true);
    if (CountdownShower* countdown = passEndsIn.get()) {
      const auto& timeLeft = hooks().seasonTimeLeft;
      const std::optional<float> left = timeLeft ? timeLeft() : std::nullopt;
      if (left) {
        countdown->SetRemainigTime(*left, "");
      } else {
        // No known end time resets the countdown, so that it doesn't carry on from an earlier
        // value.
        countdown->Reset();
      }
    }
    if (IsUnlockingBag()) {
      // While the bag is unlocking, the crossed price is worked back from the current one: 20 with
      // a multiplier of 2 gives 40. It is derived because the price comes from the manager in this
      // state.
      Write(tfOldCost, std::to_string(m * TimedBagManager::Instance()->CurrentOpeningPrice()));
    } else {
      // Here the full price is known, so both figures come from it: a full price of 45 with a
      // multiplier of 2 shows 22 beside an old cost of 45.
      Write(tfOpenBtnValue, std::to_string(currentTimedBag->data->MaxPriceToOpen() / m));
      Write(tfOldCost, std::to_string(currentTimedBag->data->MaxPriceToOpen()));
    }
  } else {
    Show(seasonPassOwnedSection, false);
    Show(seasonPassNotOwnedSection, true);
    Show(oldCostGO, false);
    Say(tfPassName, "battle_pass_name");
    std::string faster = UIDynamic::LocalizedText("bag_popup_unlock_faster");
    faster = ReplacedAll(std::move(faster), "$", std::to_string(m));
    Write(tfUnlock2xFaster, faster);
  }
}

// Takes the bag's new state without replaying the opening animation or refilling the prize texts.
// A null bag is stored too, and Update then leaves the panel alone.
void UIInfoTimedBagsPanel::Refresh(const std::shared_ptr<TimedBag>& bagSlot) {
  currentTimedBag = bagSlot;
  if (!bagSlot) return;
  const bool unlocking = IsUnlockingBag();
  // The slide needs a countdown already on screen to start from. If none is visible, ShowTimer
  // writes the current value at once.
  if (unlocking && tfUnlockTimer && tfUnlockTimer->gameObject()->activeSelf()) {
    // The shown countdown slides from where the video was asked for to the server's new value.
    elapsedTimeToLerp = 0;
    animateTime = true;
  } else {
    ShowTimer(unlocking);
  }
  Say(tfUnlockBtnLabel, "timed_bag_unlock");
  Say(tfOpenBtnLabel, "timed_bag_opennow");
  Write(tfOpenBtnValue, std::to_string(OpenNowPrice()));
  lastCheckTime = TimeManager::time();
  SetupButtons();
}

// Clearing the token makes a second call harmless, which matters because OnDestroy comes through
// here as well.
void UIInfoTimedBagsPanel::OnHide() {
  UIScenePanel::OnHide();
  if (boostEndsToken_ != 0) {
    if (BoostsHandler* boosts = BoostsHandler::Get()) boosts->OnBoostEnds.Unsubscribe(boostEndsToken_);
    boostEndsToken_ = 0;
  }
}

// A panel can be destroyed without being hidden first, and the boost subscription must not outlive
// it.
void UIInfoTimedBagsPanel::OnDestroy() { OnHide(); }

// The kind is ignored because the pass widgets are worked out again from the boosts still active.
void UIInfoTimedBagsPanel::OnBoostEnds(int32_t /*kind*/) { SetupPassAcceleration(); }

// The order matters: an exiting panel only waits to be removed, then the tutorial may close it,
// then the video button is refreshed, and the countdown comes last because its part returns early.
void UIInfoTimedBagsPanel::Update() {
  if (exiting) {
    const engine::Animator* animator = anim.get();
    // The panel goes when the animator reaches this state. The full path must match the animator's
    // own naming, or the panel would stay after its exit.
    if (animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).fullPathHash ==
                                   engine::Animator::StringToHash("Base Layer.PopupExitEnd"))
      UIRoot::RemoveInfoTimedBagPanel();
    return;
  }
  TimedBagManager* bags = TimedBagManager::Instance();
  if (bags == nullptr || !currentTimedBag) return;
  // The countdown lesson closes the panel in the frame its bag turns ready.
  if (currentTimedBag->state == State::Ready && TutorialManager::IsInState("OpenTimedBagsTutorial")) {
    Signal_OnCloseRelease();
    return;
  }
  // The time check keeps the video hook from being asked in every frame.
  if (TimeManager::time() - lastCheckTime > 0.5f) {
    RefreshVideoButton();
    lastCheckTime = TimeManager::time();
  }
  // Without a visible countdown the price and buttons need no following here; SetupButtons has
  // already set them.
  if (!tfUnlockTimer || !tfUnlockTimer->gameObject()->activeSelf()) return;
  if (animateTime) {
    // A duration of 0 or less jumps to the end. Otherwise a slide from 3600 to 1800 shows 2700 at
    // half time. The target is read afresh each frame, so the real countdown goes on running
    // underneath.
    const float t = lerpInTime > 0 ? std::min(elapsedTimeToLerp / lerpInTime, 1.0f) : 1.0f;
    Write(tfUnlockTimer, UIRoot::SecondsToTimeString(timeToStartLerp + (bags->CurrentBagTimer - timeToStartLerp) * t));
    elapsedTimeToLerp += engine::Time::deltaTime();
    // The slide is over, and the next frame returns to the plain countdown below.
    if (elapsedTimeToLerp >= lerpInTime) {
      animateTime = false;
      elapsedTimeToLerp = lerpInTime;
    }
    return;
  }
  const std::string left = UIRoot::SecondsToTimeString(bags->CurrentBagTimer);
  // Compared as text, so the lines below run when the player would see a change, not in every
  // frame.
  if (left == shownTimer_) return;
  shownTimer_ = left;
  Write(tfUnlockTimer, left);
  // The price is read again with the countdown, since the manager's price for an unlocking bag may
  // have moved with it.
  Write(tfOpenBtnValue, std::to_string(OpenNowPrice()));
  // The bag may have changed state without a Refresh. These two flags exclude each other, so the
  // lines below leave just one of the three buttons on: open, unlock or pay.
  const bool ready = currentTimedBag->state == State::Ready;
  const bool canUnlock = currentTimedBag->state == State::Collected && !bags->IsThereBagOpening();
  Show(btOpen, ready);
  Show(btUnlock, canUnlock);
  Show(btPayToOpen, !ready && !canUnlock);
}

void UIInfoTimedBagsPanel::Signal_OnUnlockRelease() {
  TimedBagManager* bags = TimedBagManager::Instance();
  // Only one bag can be unlocked at a time, so the press is refused while another is opening. It
  // is also refused during the exit, which stops a double press from sending two requests.
  if (bags == nullptr || !currentTimedBag || bags->IsThereBagOpening() || exiting) return;
  MainPageStep(nullptr);
  Sound("click");
  Sound("menu_bag_unlock");
  if (const auto& loading = UITimedBagsBar::hooks().showRewardPageLoading) loading();
  bags->SendStartTimedBag(currentTimedBag);
  // The bag is marked as waiting at once, without the server's answer, so its slot can show the
  // new status straight away.
  currentTimedBag->setState(State::Waiting);
  if (UITimedBagItem* item = bagItem.get()) item->SetupStatus(false, false);
  // Only this step of the lesson waits for the unlock button; in any other step the tutorial is
  // left where it is.
  if (TutorialManager::IsInState("TimedBagsTutorial") && TutorialManager::IsInStep(2)) {
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
  }
  ClosePopupInternal();
}

void UIInfoTimedBagsPanel::Signal_OnPayToOpenFullPriceRelease() {
  if (exiting || !currentTimedBag) return;
  Sound("click");
  // Worked out at the press and not taken from the label. It decides whether the player can pay or
  // goes to the shop; the request to the server names the slot and carries no price.
  const int32_t price = OpenNowPrice();
  const PlayerData* player = PlayerData::Instance();
  ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance();
  if (player != nullptr && player->CanAfford(PlayerData::CurrencyType::HardCurrency, price)) {
    if (analytics != nullptr && TutorialManager::IsInState("OpenTimedBagsTutorial") && TutorialManager::IsInStep(0))
      analytics->OnTutorialTimedBagPayToOpen();
    TimedBagManager::Instance()->currentSelectedBag = currentTimedBag;
    // The request counts slots from one while slotId counts from zero: slot 0 is sent as 1.
    if (ServerConnection* connection = ServerConnection::Instance())
      connection->SendOpenWaitingTimedBag(currentTimedBag->slotId + 1);
  } else {
    // These are static settings of the shop page, so they are set before the page is pushed and
    // can apply to that showing.
    UIShopScrollerPage::areaToBeShownAtStartup = "Cash";
    UIShopScrollerPage::shopOpenedFromFooter = false;
    if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
    // The player chose to buy over the video on offer.
    if (analytics != nullptr && btAdOpen && btAdOpen->activeSelf() && ButtonEnabled(btAdOpen))
      analytics->OnVideoAdsSuggestionUserPurchase(
          static_cast<int32_t>(Services::Analytics::Events::VideoAdsEvent::Placement::openTimedBag));
  }
  // Both paths remove the panel at once, without the exit animation.
  UIRoot::RemoveInfoTimedBagPanel();
}

void UIInfoTimedBagsPanel::Signal_OnOpenRelease() {
  Sound("click");
  TimedBagManager* bags = TimedBagManager::Instance();
  if (bags == nullptr) return;
  // openBag takes no argument, so the bag has to be selected before the call.
  bags->currentSelectedBag = currentTimedBag;
  // The panel goes before the page changes, so the main page is no longer held as exiting.
  UIRoot::RemoveInfoTimedBagPanel();
  bags->openBag();
}

// Reached from the close button and the back key, and from Update when the tutorial's bag becomes
// ready.
void UIInfoTimedBagsPanel::Signal_OnCloseRelease() {
  Sound("click");
  ClosePopupInternal();
  // Closed with the video on offer: the suggestion was declined.
  if (btAdOpen && btAdOpen->activeSelf() && ButtonEnabled(btAdOpen))
    if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance())
      analytics->OnVideoAdsSuggestionClosed(
          static_cast<int32_t>(Services::Analytics::Events::VideoAdsEvent::Placement::openTimedBag));
  // Leaves the "CanUnlockBag" or "CanOpenBag" step that SetupButtons may have set on the main
  // page.
  MainPageStep(nullptr);
}

void UIInfoTimedBagsPanel::OnBattlePassClick() {
  if (exiting || !PassActive()) return;
  // The panel starts its exit first, so the season-pass popup comes up over a panel that is
  // already leaving.
  ClosePopupInternal();
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
    dynamic->ShowElement("UISeasonPassPopup");
}

// Unlike the close button, this neither reports a declined video nor changes the main page's step.
void UIInfoTimedBagsPanel::Signal_OnOkRelease() {
  Sound("click");
  ClosePopupInternal();
}

void UIInfoTimedBagsPanel::OnClosePanel() { ClosePopupInternal(); }

// Without an exit animation the panel goes at once.
void UIInfoTimedBagsPanel::ClosePopupInternal() {
  if (exiting) return;
  // Set before the animator is told to leave. From here the handlers that test it refuse input,
  // and a second close cannot restart the exit.
  exiting = true;
  engine::Animator* animator = anim.get();
  if (animator == nullptr) {
    UIRoot::RemoveInfoTimedBagPanel();
    return;
  }
  // Starts the exit animation; Update removes the panel when its end state is reached.
  animator->SetBool("entering", false);
}
