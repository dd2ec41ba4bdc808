#pragma once
// One row of the achievements page: title, description, the step over the
// next objective with a bar, the next reward and the collect button, which
// claims one completed level through the server.

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace RYAchievements {
class Achievement;
}
class UIBar;
class UIIconGroup;

class UIAchievementItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> TitleText, DescText, DescSingleText, StatusText, tfRewardAmount, TfReward, TfBtnCollect;
  engine::Ref<UIBar> StatusBar;
  engine::Ref<engine::ui::Image> CupIcon;
  engine::Ref<UIIconGroup> IconGroup;
  engine::Ref<engine::GameObject> WithProgress, Single, Completed, NotCompleted, collectLoading, rewardGroup;
  engine::Ref<engine::ui::Button> collectButton;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnDestroy() override { Empty(); }

  void Setup(std::shared_ptr<RYAchievements::Achievement> achievement, bool otherUserData, bool showingMyData);
  void Empty();
  void Refresh(bool instantiateFxes, bool animationAtStart);
  void Signal_OnCollectRelease();

 private:
  void OnRewardCollected();
  void OnRewardCollectionFailed();

  std::shared_ptr<RYAchievements::Achievement> achievement_;
  bool bOtherUserData_ = false;
  engine::EventToken collectedToken_ = 0, failedToken_ = 0;
};
