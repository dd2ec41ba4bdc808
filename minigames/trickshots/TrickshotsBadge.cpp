/*
 * Drives the trickshots badge: its ticket bubble, its countdown, its clips and the tap that opens
 * the minigame. Setup refreshes it all from TrickshotsManager and runs again whenever a free
 * attempt becomes ready. That subscription lives from enable to disable, while the countdown's
 * lasts from Start to destruction.
 */
#include "minigames/trickshots/TrickshotsBadge.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Text.h"
#include "match/control/GameplayManager.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "minigames/trickshots/UITrickshotsEnterPanel.h"
#include "rewards/timedbags/UITimedBagButton.h"
#include "ui/UIRoot.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(TrickshotsBadge, engine::MonoBehaviour);

namespace {
// The comma expression registers the reset during static initialisation and yields true. An engine
// reset then empties the static callback, so it can't outlive what it was bound to.
bool registeredReset = (engine::OnEngineReset([] { TrickshotsBadge::openFromMainPage = {}; }), true);
}  // namespace

void TrickshotsBadge::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("ticketContainer", ticketContainer);
  v.Field("ticketText", ticketText);
  v.Field("countdown", countdown);
  v.Field("animation", animation);
}

const engine::MessageTable& TrickshotsBadge::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnBadgeRelease", &TrickshotsBadge::OnBadgeRelease)});
  return table;
}

std::string TrickshotsBadge::TicketText(int32_t tickets, bool trackComplete) {
  // A completed track wins over the ticket count: even with 3 tickets the text is empty, and Setup
  // hides the bubble.
  if (trackComplete) return {};
  return UITrickshotsEnterPanel::TicketBubbleText(tickets);
}

void TrickshotsBadge::Play(const char* clip) {
  if (engine::Animation* a = animation.get()) a->Play(clip);
}

void TrickshotsBadge::Start() {
  (void)registeredReset;
  if (CountdownShower* shower = countdown.get()) {
    // The handler captures this, so OnDestroy has to unsubscribe it in case the countdown outlives
    // the badge.
    countdownToken_ = shower->OnCountdownEnded.Subscribe([this](CountdownShower*) {
      if (gameObject()->activeInHierarchy()) Play("badge_hiding");
    });
  }
}

void TrickshotsBadge::OnEnable() {
  TrickshotsManager* tricks = TrickshotsManager::Instance();
  // listening_ prevents a second subscription, as Setup may call this again. Without a manager it
  // stays false and Setup can retry.
  if (tricks == nullptr || listening_) return;
  freeAttemptToken_ = tricks->OnFreeAttemptReady.Subscribe([this] { Setup(); });
  listening_ = true;
}

void TrickshotsBadge::OnDisable() {
  if (!listening_) return;
  // Cleared even when the manager is already gone, so a later enable can subscribe to a new one.
  listening_ = false;
  if (TrickshotsManager* tricks = TrickshotsManager::Instance()) tricks->OnFreeAttemptReady.Unsubscribe(freeAttemptToken_);
}

void TrickshotsBadge::OnDestroy() {
  // Does nothing if the badge was already disabled, because listening_ is then false.
  OnDisable();
  if (CountdownShower* shower = countdown.get()) shower->OnCountdownEnded.Unsubscribe(countdownToken_);
}

void TrickshotsBadge::Setup() {
  TrickshotsManager* tricks = TrickshotsManager::Instance();
  if (tricks == nullptr) return;
  // A manager made after this badge was enabled is listened to from now on.
  if (!listening_ && gameObject()->activeInHierarchy()) OnEnable();
  const std::string text =
      TicketText(tricks->GetAvailableTickets(), tricks->RewardProgressionHandler().IsTricksRankCompleted());
  if (ticketContainer) ticketContainer->SetActive(!text.empty());
  if (ticketText && !text.empty()) ticketText->SetText(text);
  if (CountdownShower* shower = countdown.get()) shower->SetRemainigTime(tricks->GetRemainingTime(), "");
  // Played last, so an inactive minigame ends up with the hidden clip whatever was filled in
  // above.
  if (!tricks->IsMinigameActiveAndVisible()) Play("badge_hidden");
}

void TrickshotsBadge::OnBadgeRelease() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || UITimedBagButton::pressed) return;
  Rerora::GameplayManager::Services().PlaySound("click", 1.0f);
  // The callback may be unset; the click then still sounds but nothing opens.
  if (openFromMainPage) openFromMainPage();
}
