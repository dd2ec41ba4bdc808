#pragma once
// One row of the achievements page: title, description, the step over the
// next objective with a bar, the next reward and the collect button, which
// claims one completed level through the server.

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace engine {
class Animation;
class Animator;
class Sprite;
class Transform;
}  // namespace engine
namespace RYAchievements {
class Achievement;
}
class UIBar;
class UIIconGroup;

class UIAchievementItem : public engine::MonoBehaviour {
 public:
  // The cup's look at one stage, and the effect played when a level is collected.
  struct IconColorSet {
    std::shared_ptr<engine::Sprite> icon;
    engine::Color color = engine::Color::white();
    engine::Ref<engine::GameObject> effect;
    void Fields(engine::FieldVisitor& v);
  };
  // How long the row waits (interface time) before lighting the new level, then
  // before showing the cup, and how long the cup's effect plays.
  static constexpr float kIconDelay = 0.5f, kCupDelay = 0.5f, kEffectSeconds = 1.0f;
  static constexpr float kHardIconWidth = 55.0f, kSoftIconWidth = 30.0f, kEffectScale = 18.0f;
  // The icons that fly from the reward to the currency bar once the server confirms.
  static constexpr int32_t kFlyingIcons = 6;
  static constexpr float kFlyingIconsApart = 0.1f;
  static int32_t FlyingIcons(int32_t amount, bool hardCurrency);

  engine::Ref<engine::ui::Text> TitleText, DescText, DescSingleText, StatusText, tfRewardAmount, TfReward, TfBtnCollect;
  engine::Ref<UIBar> StatusBar;
  engine::Ref<engine::ui::Image> CupIcon, RewardIcon;
  engine::Ref<engine::Transform> CupIconParent;
  std::vector<IconColorSet> cupIconColorSets;
  std::shared_ptr<engine::Sprite> softCurrencyIcon, hardCurrencyIcon;
  engine::Ref<UIIconGroup> IconGroup;
  engine::Ref<engine::GameObject> WithProgress, Single, Completed, NotCompleted, collectLoading, rewardGroup;
  // The spinner inside collectLoading: it turns while the claim waits, not once the server confirmed.
  engine::Ref<engine::GameObject> loadingImage;
  // The developer's shortcut to the next level; never shown to players.
  engine::Ref<engine::GameObject> btCheat;
  // The cup's clip: from its start when a level is collected, else at its end.
  engine::Ref<engine::Animation> cupAnimation;
  static constexpr float kCupClipEnd = 10.0f;
  engine::Ref<engine::ui::Button> collectButton;
  // "CollectState" while a level's reward waits, "ShowReward" otherwise.
  engine::Ref<engine::Animator> myAnimator;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void Update() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Setup(std::shared_ptr<RYAchievements::Achievement> achievement, bool otherUserData, bool showingMyData);
  void Empty();
  void Refresh(bool instantiateFxes, bool animationAtStart);
  void Signal_OnCollectRelease();
  void Signal_OnCheatClicked();
  // The set the cup takes: by the collected level, one set per stage.
  static int32_t CupSetIndex(bool withProgress, int32_t collectedIndex, int32_t setCount);

 private:
  enum class CollectStep { None, LightIcon, ShowCup, Effect };
  void OnRewardCollected(int32_t amount, bool hardCurrency);
  void StopCollect();
  void DestroyEffect();
  void OnRewardCollectionFailed();
  void PlayRewardState();
  void PlayCup(bool fromStart);

  std::shared_ptr<RYAchievements::Achievement> achievement_;
  bool bOtherUserData_ = false;
  engine::EventToken collectedToken_ = 0, failedToken_ = 0;
  engine::Ref<engine::GameObject> ps_;
  CollectStep collectStep_ = CollectStep::None;
  float collectTimer_ = 0.0f;
};
