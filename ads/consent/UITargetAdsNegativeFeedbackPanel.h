#pragma once
// Tells the player that a video cannot be shown without targeted adverts.
// When it leaves, a request that waited for the video hears it failed.

#include <functional>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Text;
}

class UITargetAdsNegativeFeedbackPanel : public UIDynamic::UIDynamicPanel {
 public:
  // The special event's extra-life popup and the shop's daily offers, told
  // their video was refused; unbound, nothing waits.
  static inline std::function<void()> refusedVideoClosed;

  engine::Ref<engine::ui::Text> tfFeedback;

  void Show() override;
  void ManageBackButton() override { Hide(true); }
  void OnEndRemoveCallback() { Hide(true); }
  void OnExitAnimationEnded() override;

  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;
};
