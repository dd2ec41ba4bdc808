/*
 * Shows or hides the event stadium toggle and keeps three things in step: the toggle, the flag
 * stored in EventCustomVisualHandler and the badges on the tier cards. ActivateIfEventIsUp is the
 * way in; if the button's picture isn't there yet, it subscribes to the badge bundle and runs
 * again when that arrives. User changes go through the toggle's listener to SetFlag.
 */
#include "career/tiers/UIStadiumButton.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "career/tiers/UITierItem.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "controller/TutorialManager.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UIStadiumButton, engine::Component);

namespace {

constexpr const char* kBadgeStage = "Stage_02";

EventCustomVisualHandler* Handler() { return EventCustomVisualHandler::Get(); }

}  // namespace

void UIStadiumButton::Awake() {
  if (engine::ui::Toggle* t = toggle.get()) toggleToken_ = t->onValueChanged.AddListener([this](bool on) { SetFlag(on); });
  if (CountdownShower* countdown = timer.get()) {
    timerToken_ = countdown->OnCountdownEnded.Subscribe([this](CountdownShower*) { DeactivateOnTimerUp(); });
  }
}

void UIStadiumButton::OnDestroy() {
  if (engine::ui::Toggle* t = toggle.get()) t->onValueChanged.RemoveListener(toggleToken_);
  if (CountdownShower* countdown = timer.get()) countdown->OnCountdownEnded.Unsubscribe(timerToken_);
  // Withdraws only a request still waiting for its bundle; the handler holds this object as a
  // listener and must not call it once destroyed.
  if (subscribed_) {
    if (EventCustomVisualHandler* handler = Handler()) handler->Unsubscribe(this);
  }
}

std::vector<UITierItem*> UIStadiumButton::TierItems() const {
  engine::GameObject* root = tierItemsRoot.get();
  return root != nullptr ? root->GetComponentsInChildren<UITierItem>(true) : std::vector<UITierItem*>{};
}

bool UIStadiumButton::PlayerHasMinLevel() const {
  const EventCustomVisualHandler* handler = Handler();
  if (handler == nullptr) return false;
  // Both stages must be open to the player; one closed stage is enough to keep the button away.
  for (const char* stage : {"Stage_02", "Stage_03"}) {
    if (!handler->CanPlayInStage(handler->ComputeStageOverrides(stage, true))) return false;
  }
  return true;
}

void UIStadiumButton::ActivateIfEventIsUp(bool /*isChallenge*/, bool /*animateEntrance*/) {
  EventCustomVisualHandler* handler = Handler();
  if (handler == nullptr || !handler->IsCustomStadiumActive() || !PlayerHasMinLevel()) {
    ActivateButton(false);
    return;
  }
  const std::string package = handler->GetCustomStadiumUIPackage(kBadgeStage);
  const std::shared_ptr<engine::Sprite> picture = handler->GetSpriteFromBadgesHandler(package, "Button");
  if (!picture) {
    // No button until its picture has come.
    handler->Subscribe(this, {package});
    // Remembered so that OnDestroy can withdraw the request if the bundle never comes.
    subscribed_ = true;
    ActivateButton(false);
    return;
  }
  if (engine::ui::Image* image = stadiumButton.get()) image->SetSprite(picture);
  ActivateButton();
  // Restores the stored choice without notifying, as the listener would otherwise run SetFlag and
  // write the same value back.
  if (engine::ui::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(handler->Flag());
  for (UITierItem* card : TierItems()) card->SetupStadiumBadge(false);
  if (CountdownShower* countdown = timer.get()) countdown->SetRemainigTime(static_cast<float>(handler->GetSecondsLeft()), "");
}

void UIStadiumButton::OnNewBadgesBundleDataLoaded(const std::string& bundleName,
                                                  const std::shared_ptr<StadiumBadgesHandler>& /*data*/) {
  // The old request is dropped before trying again, because ActivateIfEventIsUp may subscribe anew
  // and set subscribed_; clearing it afterwards would lose that.
  if (EventCustomVisualHandler* handler = Handler()) handler->Unsubscribe(this, {bundleName});
  subscribed_ = false;
  ActivateIfEventIsUp(false, false);
}

void UIStadiumButton::ActivateButton() {
  const EventCustomVisualHandler* handler = Handler();
  // Asks more than ActivateIfEventIsUp does: time must be left on the event and the tutorial must
  // be done, so a ready picture alone doesn't show the button.
  const bool shown = handler != nullptr && handler->IsCustomStadiumActive() && handler->GetSecondsLeft() > 0 &&
                     TutorialManager::GetStateDone("OpenTimedBagsTutorial") && PlayerHasMinLevel();
  ActivateButton(shown);
}

void UIStadiumButton::ActivateButton(bool active) {
  if (engine::ui::Image* image = stadiumButton.get()) image->gameObject()->SetActive(active);
  // Hiding the button also takes the badges off the cards; showing it leaves them as they are.
  if (!active) {
    for (UITierItem* card : TierItems()) card->SetStadiumBadgeActive(false);
  }
}

void UIStadiumButton::SetFlag(bool flag) {
  if (EventCustomVisualHandler* handler = Handler()) handler->SetFlag(flag);
  for (UITierItem* card : TierItems()) card->SetStadiumBadgeActive(flag);
}

void UIStadiumButton::Signal_OnButtonPressed() {
  engine::ui::Toggle* t = toggle.get();
  if (t == nullptr) return;
  // Changed through the notifying setter, so the listener from Awake passes the new value to
  // SetFlag. The analytics call comes after it and reports the state the press led to.
  t->SetIsOn(!t->isOn());
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance())
    analytics->OnSpecialStatiumTogglePressed(t->isOn());
}

void UIStadiumButton::DeactivateOnTimerUp() {
  // Switched off with notification, so a toggle that was on also clears the handler's flag through
  // SetFlag before the button disappears.
  if (engine::ui::Toggle* t = toggle.get()) t->SetIsOn(false);
  ActivateButton(false);
}

void UIStadiumButton::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("stadiumButton", stadiumButton);
  v.Field("timer", timer);
  v.Field("toggle", toggle);
  v.Field("tierItemsRoot", tierItemsRoot);
}

const engine::MessageTable& UIStadiumButton::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnButtonPressed", &UIStadiumButton::Signal_OnButtonPressed),
      engine::Message("DeactivateOnTimerUp", &UIStadiumButton::DeactivateOnTimerUp),
  });
  return table;
}
