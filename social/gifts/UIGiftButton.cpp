/*
 * Keeps the gifts button and its count badge in step with the player's sign-in, the connection and
 * the inbox. Setup does all of the display work; it runs when the button is enabled, on each
 * refresh request from the gifts service and as a message by name. A press only passes the sign-in
 * state to the hook, which decides what opens. Every button also enters a shared list on
 * construction, which Find reads.
 */
#include "social/gifts/UIGiftButton.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/InstanceList.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "social/friends/RoreviVozer.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UIGiftButton, engine::MonoBehaviour);

namespace {
// Never freed: a button may outlive the statics at exit.
engine::InstanceList<UIGiftButton>& Made() {
  static auto* buttons = new engine::InstanceList<UIGiftButton>();
  return *buttons;
}
}  // namespace

UIGiftButton::UIGiftButton() { Made().Add(this); }
UIGiftButton::~UIGiftButton() { Made().Remove(this); }
std::vector<UIGiftButton*> UIGiftButton::Find(bool includeInactive) { return Made().Find(includeInactive); }

namespace {

// No player data counts as not signed in.
bool SignedInWithSocialNetwork(const PlayerData* player) {
  return player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
}

// Touches the object only when its state really changes; an unset reference is skipped.
void Visible(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

UIGiftButton::Hooks& UIGiftButton::hooks() {
  static Hooks h;
  return h;
}

void UIGiftButton::Fields(engine::FieldVisitor& v) {
  v.Field("badgeGo", badgeGo);
  v.Field("tfBadgeLabel", tfBadgeLabel);
  v.Field("badgeAnim", badgeAnim);
  v.Field("button", button);
}

const engine::MessageTable& UIGiftButton::Messages() const {
  // Built on the first call and shared by all buttons; the base class's messages stay reachable
  // through it.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Setup", &UIGiftButton::Setup),
                                           engine::Message("Signal_GiftingClick", &UIGiftButton::Signal_GiftingClick)});
  return table;
}

// The inbox may change while the button is on screen.
void UIGiftButton::OnEnable() {
  if (RoreviVozer* gifts = RoreviVozer::Instance()) gifts->UiRefreshRequestEvents().AddListener(this);
  // Catches up with changes made while the button was disabled and not listening.
  Setup();
}

void UIGiftButton::OnDisable() {
  if (RoreviVozer* gifts = RoreviVozer::Instance()) gifts->UiRefreshRequestEvents().RemoveListener(this);
}

void UIGiftButton::Setup() {
  const ServerConnection* connection = ServerConnection::Instance();
  // While a connection is being made, the button and badge stay as they are, so they don't flicker
  // between two states.
  if (connection != nullptr && connection->IsClientConnecting()) return;
  const PlayerData* player = PlayerData::Instance();
  const bool offline = player != nullptr && player->loginData.offlineMode;
  // Only offline mode blocks the press. A player who is merely not signed in can still press and
  // gets the other entry.
  if (button) button->SetInteractable(!offline);
  if (!SignedInWithSocialNetwork(player) || connection == nullptr || !connection->IsConnected() || offline) {
    // prevValue is kept, so an unchanged count shows the badge again later simply by making it
    // visible.
    Visible(badgeGo, false);
    return;
  }
  const RoreviVozer* gifts = RoreviVozer::Instance();
  const int32_t count = gifts != nullptr ? gifts->GetInboxCount() : 0;
  // prevValue starts at -1, so the first pass counts as a change even for 0. Going from 2 to 3
  // hides the badge and shows it again with "3"; another refresh at 3 leaves it standing.
  if (count != prevValue) {
    prevValue = count;
    // Hidden first, so that showing it again replays its appearance.
    Visible(badgeGo, false);
  }
  Visible(badgeGo, count > 0);
  if (count > 0 && tfBadgeLabel) tfBadgeLabel->SetText(std::to_string(count));
}

void UIGiftButton::Signal_GiftingClick() {
  if (!UIRoot::IsInputValid()) return;
  // Read at the moment of the press, as the sign-in may have changed since the last Setup.
  if (hooks().giftingRelease) hooks().giftingRelease(SignedInWithSocialNetwork(PlayerData::Instance()));
}
