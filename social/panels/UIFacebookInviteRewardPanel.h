#pragma once
// Pays the coins the server granted for friends who joined through the
// player's invitations, and offers to challenge them. The coins reach the
// wallet exactly once: by the collect, or by a forced removal before it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "protocol/prizes.pb.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class GameObject;
class ParticleSystem;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine
namespace protocol {
class friend_info;
}  // namespace protocol

class UIFacebookInviteRewardPanel : public UIDynamic::UIDynamicPanel {
 public:
  struct Hooks {
    FK_HOOKS_OF("UIFacebookInviteRewardPanel::Hooks", Quillon::Core::Area::kPlatform);
    // The analytics hub's accepted-invites report: rewards, coins, currency.
    FK_HOOK(inviteAccepted, void(int32_t rewards, int32_t amount, const std::string& currency));
    // The career's challenge page for a friend, with the page to return to.
    FK_HOOK(showTiersForFriend, void(const protocol::friend_info& friendInfo, const std::string& from));
  };
  static Hooks& hooks();

  // ---- scene data ----
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfDescr2, tfAmount, tfCollect, tfChallenge;
  engine::Ref<engine::ui::Image> iconProduct;
  engine::Ref<engine::ui::Button> collectBtn, challengeBtn, closeBtn;
  engine::Ref<engine::GameObject> collectFxPlaceholder;
  engine::Ref<engine::ParticleSystem> collectFxTemplate;

  // ---- state ----
  bool challengeReleased = false;
  // The coins of every reward: a sum of 32-bit amounts, kept in 64 bits.
  int64_t amount = 0;
  bool walletUpdated = false;
  std::vector<std::string> newFriendsList;
  std::vector<protocol::referral_reward_info> friendsInviteRewardList;

  // Shows the panel and fills it; false (nothing shown) for no rewards or no interface.
  static bool ShowFor(const std::vector<protocol::referral_reward_info>& rewards);
  // Fills the panel for a non-empty list of rewards; right after it is shown.
  void Setup(const std::vector<protocol::referral_reward_info>& rewards);
  void Signal_OnCollectRelease();
  void Signal_OnCloseRelease();
  void Signal_OnChallengeRelease();
  void OnBackButtonAction();
  void ManageBackButton() override { OnBackButtonAction(); }
  // Sent when every panel is removed for a challenge.
  void OnForcedRemove();
  void Hide(bool animate) override;
  void OnExitAnimationEnded() override;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  bool Accepts() const;
  void HideWithAnimation();
  void PlayCollectFx();
  engine::Routine CollectRoutine();
  engine::Routine ChallengeSingleFriend(std::string friendId);

  engine::Ref<engine::ParticleSystem> collectFxParticleSystem;
};
