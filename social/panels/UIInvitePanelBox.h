#pragma once
// The two ways of inviting friends: the social network's own friend selector
// and the messenger. The messenger's button is greyed out when the app is not
// on the device (it then explains instead), and the reward line shows the
// coins a referral brings. Set up again each time the box becomes active.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Material;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class ShowInfoBalloon;

class UIInvitePanelBox : public engine::MonoBehaviour {
 public:
  struct Hooks {
    FK_HOOKS_OF("UIInvitePanelBox::Hooks", Quillon::Core::Area::kFriends);
    // Unbound: the id itself.
    FK_HOOK(localizedText, std::string(const std::string& id));
    // "facebookReferralRewardCoins"; unbound, 0.
    FK_HOOK(referralRewardCoins, int32_t());
    // The address the messenger invitation carries; unbound, none.
    FK_HOOK(whatsappUrl, std::string());
    // The messenger invitation was sent, for analytics.
    FK_HOOK(whatsappInviteSent, void());
  };
  static Hooks& hooks();

  static constexpr const char* kRewardTextId = "friends_invite_reward_facebook";
  static constexpr const char* kInstallTextId = "friends_invite_whatsapp_install";

  // Layout only.
  engine::Ref<engine::GameObject> TitleObject, ButtonContainerObject;
  engine::Ref<engine::ui::Image> WhatsappBackground, WhatsappIcon;
  engine::Ref<engine::ui::Text> WhatsappText;
  // May be absent: the toast explains instead.
  engine::Ref<ShowInfoBalloon> WhatsappBalloon;
  engine::Ref<engine::GameObject> DescriptionObject;
  engine::Ref<engine::ui::Text> DescriptionFirstText, DescriptionValueText, DescriptionSecondText;
  engine::Ref<engine::GameObject> DescriptionIconContainer;
  engine::Color whatsappEnabledColor = engine::Color::white();
  engine::Color whatsappDisabledColor{0.5f, 0.5f, 0.5f, 1.0f};
  // The box's own copy of the background's material, so greying it touches no other image.
  std::shared_ptr<engine::Material> whatsappButtonMaterial;

  // 0 is full colour, 1 grey.
  static void SetGreyscaleLevel(engine::Material& material, float level);
  void SetupButtons();
  void SetupDescriptionText();
  void Signal_OnFacebookClick();
  void Signal_OnWhatsappClick();

  void OnEnable() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};
