#pragma once
// The marker on a chat message whose sender is online; it grows in and
// shrinks out, the shrink clip's last event hiding it.

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
}

class UIUserOnlineCircle : public engine::MonoBehaviour {
 public:
  static constexpr const char* kGrowClip = "ClubChatOnlineGrow";
  static constexpr const char* kShrinkClip = "ClubChatOnlineShrink";

  engine::Ref<engine::Animation> anim;

  void Setup(bool isUserOnline, bool playAnim);
  void On_AnimShrinkFinished();

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};
