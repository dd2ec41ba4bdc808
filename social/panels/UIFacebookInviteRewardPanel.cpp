/*
 * Shows the coins earned by invitations, releases them into the wallet and offers a challenge to
 * the new friends. Setup stores the rewards, writes the texts and holds back balance updates; the
 * collect, or a forced removal before it, pays the stored rewards and ends that hold. The
 * walletUpdated flag is shared by both ways and lets one of them pay. After the collect the close
 * and challenge buttons appear, and a challenge either opens the friends panel or looks up the
 * single friend once the friend list has arrived.
 */
#include "social/panels/UIFacebookInviteRewardPanel.h"

#include <algorithm>
#include <limits>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/qrt/StringUtils.h"
#include "core/TextPlaceholders.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "economy/UICoinsFeedback.h"
#include "social/PlayWithFriendsManager.h"
#include "social/panels/UIPlayWithFriendsPanel.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace {

using Quillon::Core::ReplacedAll;

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void SetShown(engine::ui::Button* button, bool shown) {
  // Acts when the button's own flag differs, so a button already in the wanted state is not
  // switched again.
  if (button != nullptr && button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
}

// Looks at the whole hierarchy, unlike SetShown: a button that is active itself but sits under an
// inactive parent does not count as shown.
bool Shown(const engine::ui::Button* button) { return button != nullptr && button->gameObject()->activeInHierarchy(); }

std::string ShortName(const std::string& name) {
  ConfigurationManager* config = ConfigurationManager::Instance();
  return ServerConnection::CutDisplayName(name, config != nullptr ? config->GetUsernameLimitCharacters() : std::string());
}

void BroadcastUpdateInterface() {
  // Pages that have no handler for the message are passed over without an error.
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void OpenFriendsPanel() {
  // Set before the panel opens, so a position left from an earlier visit is gone by then.
  UIPlayWithFriendsPanel::ScrollerActualItemIdx = -1;
  UIRoot::ShowPlayWithFriendsPanel();
}

}  // namespace

UIFacebookInviteRewardPanel::Hooks& UIFacebookInviteRewardPanel::hooks() {
  static Hooks h;
  // Runs once, on the first call: it registers a handler that empties the hooks at an engine
  // reset, so callbacks bound to objects of the previous run are dropped.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

// On false the rewards are neither paid nor held by a panel, so the caller still has them to deal
// with.
bool UIFacebookInviteRewardPanel::ShowFor(const std::vector<protocol::referral_reward_info>& rewards) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (rewards.empty() || dynamic == nullptr) return false;
  UIFacebookInviteRewardPanel* panel = dynamic->Show<UIFacebookInviteRewardPanel>();
  if (panel == nullptr) return false;
  panel->Setup(rewards);
  return true;
}

namespace {

// The server paid the rewards into the session's balance, which held them
// back for this panel: collecting gives the hold back. No key: a later session
// that still lists them holds them again, and its panel gives them back again.
void PayInviteRewards(const std::vector<protocol::referral_reward_info>& rewards) {
  Payout payout;
  payout.kind = "invite_reward";
  for (const protocol::referral_reward_info& reward : rewards) {
    // The source joins the friends' ids: "a" and "b" give "a,b".
    if (!payout.source.empty()) payout.source += ",";
    payout.source += reward.referred_user_id();
    // One line for each reward, so the sum is never squeezed into 32 bits here: 2147483647 and 1
    // stay two lines.
    payout.lines.push_back(GrantLine::Delta(GrantLine::Target::Coins, reward.coins()));
  }
  GrantApplier::Instance().Apply(payout);
}

}  // namespace

// Starts a showing from scratch, also on a panel used before: lists, sum, buttons and flags are
// all written again. Each call sends the accepted-invites report once, so call it once for a set
// of rewards.
void UIFacebookInviteRewardPanel::Setup(const std::vector<protocol::referral_reward_info>& rewards) {
  // A copy of its own, since the payment comes later, when the caller's list may be gone.
  friendsInviteRewardList = rewards;
  amount = 0;
  newFriendsList.clear();
  for (const protocol::referral_reward_info& reward : rewards) {
    amount += int64_t{reward.coins()};
    newFriendsList.push_back(reward.referred_user_id());
  }
  std::vector<std::string> names;
  for (const protocol::referral_reward_info& reward : rewards) names.push_back(ShortName(reward.referred_display_name()));

  std::string description;
  // The text depends on the count: two friends are both named, one is named alone, and from three
  // on the first is named and the rest are counted. Ana, Ben, Cy and Di give Ana for "$n" and 3
  // for "$q". An empty list leaves the text empty.
  if (names.size() == 2) {
    description = ReplacedAll(ReplacedAll(UIDynamic::LocalizedText("friends_invite_reward_two_friends"), "$n1", names[0]), "$n2",
                          names[1]);
  } else if (names.size() == 1) {
    description = ReplacedAll(UIDynamic::LocalizedText("friends_invite_reward_single_firned"), "$n", names[0]);
  } else if (!names.empty()) {
    description = ReplacedAll(ReplacedAll(UIDynamic::LocalizedText("friends_invite_reward_multiple_friends"), "$n", names[0]),
                          "$q", std::to_string(names.size() - 1));
  }
  SetText(tfDescr.get(), description);
  SetText(tfTitle.get(), UIDynamic::LocalizedText("friends_invite_reward_title"));
  SetText(tfDescr2.get(), UIDynamic::LocalizedText("acquisition_descr"));
  SetText(tfCollect.get(), UIDynamic::LocalizedText("menu_collect"));
  SetText(tfChallenge.get(), UIDynamic::LocalizedText(newFriendsList.size() > 1 ? "friends_invite_reward_multiple_challenge"
                                                                                : "friends_invite_reward_single_challenge"));

  if (engine::ui::Image* icon = iconProduct.get()) {
    // Removed at once rather than at the end of the frame, so the icon of an earlier Setup does
    // not share the place with the new one.
    if (icon->transform()->childCount() > 0) engine::DestroyImmediate(icon->transform()->GetChild(0)->gameObject());
    const UIData* data = UIData::Get();
    // The size check guards the fixed index 5; with a shorter list or an empty entry the panel
    // goes without an icon.
    if (data != nullptr && data->softCurrencyIconGos.size() > 5 && data->softCurrencyIconGos[5]) {
      engine::GameObject* copy = engine::Instantiate(*data->softCurrencyIconGos[5]);
      // Parenting with true keeps the copy's world placement, which is why the local position and
      // scale are set afterwards.
      copy->transform()->SetParent(icon->transform(), true);
      copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
      copy->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
  }
  // Shows the full 64-bit sum, grouped: 251500 coins read "251,500", followed by the currency's
  // name.
  SetText(tfAmount.get(), QRT::Core::StringUtils::FormatGroupSeparator(amount) + " " + UIDynamic::LocalizedText("menu_coins"));
  // The report's amount is 32-bit: a larger sum reads as its bound, not wrapped.
  const auto reported = static_cast<int32_t>(
      std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  if (hooks().inviteAccepted) hooks().inviteAccepted(static_cast<int32_t>(rewards.size()), reported, "coins");

  // The collect is the sole button at first; CollectRoutine brings in the other two once the coins
  // are paid.
  SetShown(collectBtn.get(), true);
  SetShown(challengeBtn.get(), false);
  SetShown(closeBtn.get(), false);
  challengeReleased = false;
  walletUpdated = false;
  // The session's balance holds the rewards already: a total sent before the collect waits for it.
  GameManager::HoldUpdatesUntilPaid(HeldBackPrize::InviteRewards, this);
  Sound("menu_congratulation_panel", false);
}

// Common gate of the button handlers: a press counts while input is valid and the exit has not
// begun.
bool UIFacebookInviteRewardPanel::Accepts() const { return UIRoot::IsInputValid() && !exiting; }

void UIFacebookInviteRewardPanel::HideWithAnimation() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->Hide(this, true);
  } else {
    Hide(true);
  }
}

void UIFacebookInviteRewardPanel::Signal_OnCollectRelease() {
  // Paid once: a second press (or the back key) while the coins fly adds nothing.
  if (!Accepts() || walletUpdated) return;
  Sound("menu_button_collect", false);
  // The routine runs up to its first wait within this call, so the coins are paid and
  // walletUpdated is set by the time the handler returns.
  StartRoutine(CollectRoutine());
}

void UIFacebookInviteRewardPanel::Signal_OnCloseRelease() {
  if (!Accepts()) return;
  Sound("click", false);
  HideWithAnimation();
}

// The back key does what the visible button would: collect first, close later. While the coins fly
// neither button is shown, and the key does nothing.
void UIFacebookInviteRewardPanel::OnBackButtonAction() {
  if (Shown(collectBtn.get())) {
    Signal_OnCollectRelease();
  } else if (Shown(closeBtn.get())) {
    Signal_OnCloseRelease();
  }
}

void UIFacebookInviteRewardPanel::PlayCollectFx() {
  // The effect is created at the first collect and kept; later collects replay the same instance.
  // Without a template or a place for it, the collect goes on without the effect.
  if (!collectFxParticleSystem && collectFxTemplate && collectFxPlaceholder) {
    engine::GameObject* fx = engine::Instantiate(*collectFxTemplate->gameObject());
    // Parenting with false keeps the template's local values; position and rotation are then
    // reset, while the scale stays the template's.
    fx->transform()->SetParent(collectFxPlaceholder->transform(), false);
    fx->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    fx->transform()->SetLocalRotation(engine::Quaternion::identity());
    collectFxParticleSystem = fx->GetComponent<engine::ParticleSystem>();
  }
  if (engine::ParticleSystem* fx = collectFxParticleSystem.get()) fx->Play();
}

engine::Routine UIFacebookInviteRewardPanel::CollectRoutine() {
  SetShown(collectBtn.get(), false);
  PlayCollectFx();
  // The coins fly from the icon, or from the panel itself when it has no icon.
  const engine::Vector3 from = iconProduct ? iconProduct->transform()->position() : transform()->position();
  if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) feedback->SpawnCoins(6, from, 0.1f);
  // Set before paying, so a forced removal arriving during the payment finds the rewards taken and
  // does not pay again.
  walletUpdated = true;
  PayInviteRewards(friendsInviteRewardList);
  // The hold ends after the payment, when the wallet has the coins that the held-back totals
  // include. The pages are refreshed last, to read the new balance.
  GameManager::ShownPrizePaid(HeldBackPrize::InviteRewards);
  BroadcastUpdateInterface();
  // Gives the coins time to fly before the player can leave.
  co_await engine::WaitForSeconds{0.8f};
  SetShown(closeBtn.get(), true);
  SetShown(challengeBtn.get(), true);
  // A challenge in an earlier showing disabled the button, so it must be enabled again.
  if (challengeBtn) challengeBtn->SetInteractable(true);
}

void UIFacebookInviteRewardPanel::Signal_OnChallengeRelease() {
  // The panel stays open for a while after a single challenge, so the exit check alone would let a
  // second press through.
  if (!Accepts() || challengeReleased) return;
  challengeReleased = true;
  Sound("click", false);
  if (challengeBtn) challengeBtn->SetInteractable(false);
  // Several friends are chosen from in the friends panel, and this panel closes at once. A single
  // friend is challenged directly.
  if (newFriendsList.size() > 1) {
    OpenFriendsPanel();
    HideWithAnimation();
  } else if (newFriendsList.size() == 1) {
    StartRoutine(ChallengeSingleFriend(newFriendsList.front()));
  }
}

// The id is taken by value: the routine outlives the call, and newFriendsList, where the id comes
// from, can be cleared while it waits.
engine::Routine UIFacebookInviteRewardPanel::ChallengeSingleFriend(std::string friendId) {
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  while (friends.IsFriendsRequesting) co_await engine::EndOfFrame{};
  // With no list, or with the friend no longer on it, nothing is challenged and the panel still
  // closes after the wait below.
  if (friends.GetFriendsList()) {
    for (const protocol::friend_info& entry : *friends.GetFriendsList()) {
      if (entry.user_id() != friendId) continue;
      // A friend who cannot be challenged now leads to the friends panel, and the routine ends
      // without the delay.
      if (!entry.challengeable()) {
        OpenFriendsPanel();
        HideWithAnimation();
        co_return;
      }
      if (hooks().showTiersForFriend) hooks().showTiersForFriend(entry, "");
      SetText(tfChallenge.get(), UIDynamic::LocalizedText("friends_button_sent"));
      break;
    }
  }
  // Leaves the changed button label readable before the panel goes.
  co_await engine::WaitForSeconds{1.5f};
  HideWithAnimation();
}

void UIFacebookInviteRewardPanel::OnForcedRemove() {
  // Input and exit are not checked here, unlike in the button handlers: a removal cannot be
  // refused, so coins not yet collected are paid on the spot, without effects or waiting.
  if (walletUpdated) return;
  walletUpdated = true;
  PayInviteRewards(friendsInviteRewardList);
  GameManager::ShownPrizePaid(HeldBackPrize::InviteRewards);
}

void UIFacebookInviteRewardPanel::Hide(bool animate) {
  friendsInviteRewardList.clear();
  UIDynamic::UIDynamicPanel::Hide(animate);
}

void UIFacebookInviteRewardPanel::OnExitAnimationEnded() {
  UIDynamic::UIDynamicPanel::OnExitAnimationEnded();
  // The friend ids outlast the rewards, which Hide clears already: they stay until the exit has
  // played.
  newFriendsList.clear();
}

void UIFacebookInviteRewardPanel::Fields(engine::FieldVisitor& visitor) {
  // The effect instance is not among the fields, since PlayCollectFx creates it from the template
  // at run time.
  UIDynamic::UIDynamicPanel::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfDescr", tfDescr);
  visitor.Field("tfDescr2", tfDescr2);
  visitor.Field("tfAmount", tfAmount);
  visitor.Field("tfCollect", tfCollect);
  visitor.Field("tfChallenge", tfChallenge);
  visitor.Field("iconProduct", iconProduct);
  visitor.Field("collectBtn", collectBtn);
  visitor.Field("challengeBtn", challengeBtn);
  visitor.Field("closeBtn", closeBtn);
  visitor.Field("collectFxPlaceholder", collectFxPlaceholder);
  visitor.Field("collectFxTemplate", collectFxTemplate);
}

const engine::MessageTable& UIFacebookInviteRewardPanel::Messages() const {
  // The table is built once and extends the base class's. The back and forced-removal handlers are
  // in it too, so they can be reached by message name like the buttons.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnCollectRelease", &UIFacebookInviteRewardPanel::Signal_OnCollectRelease),
       engine::Message("Signal_OnCloseRelease", &UIFacebookInviteRewardPanel::Signal_OnCloseRelease),
       engine::Message("Signal_OnChallengeRelease", &UIFacebookInviteRewardPanel::Signal_OnChallengeRelease),
       engine::Message("OnBackButtonAction", &UIFacebookInviteRewardPanel::OnBackButtonAction),
       engine::Message("OnForcedRemove", &UIFacebookInviteRewardPanel::OnForcedRemove)});
  return table;
}

ENGINE_REGISTER_TYPE(UIFacebookInviteRewardPanel, UIDynamic::UIDynamicPanel);
