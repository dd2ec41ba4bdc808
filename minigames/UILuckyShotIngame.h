#pragma once
// The lucky shot's in-match page: the wind display that flies back to its
// corner, the last kick's speed gauge, the feedback after a miss, the wind
// lesson on the first free shot and the currency bar while a prize is shown.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class Transform;
namespace ui {
class Graphic;
class Image;
class Outline;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace Rerora::Player {
class PlayerShots;
}

class UIElasticInAndOut;
class UIPage;

class UILuckyShotIngame : public engine::MonoBehaviour {
 public:
  enum class SpeedBand { Slow, Medium, Fast };
  struct GaugeReading {
    float sliderValue = 0;
    SpeedBand band = SpeedBand::Slow;
  };
  // The gauge for a kick at this share of full speed (0..100).
  static GaugeReading ReadGauge(float speedPercent);
  // The sprite set of a band's arrow.
  static const char* ArrowSet(SpeedBand band);

  static UILuckyShotIngame* Instance();

  // ---- settings: feedback ----
  std::vector<engine::Ref<engine::ui::Image>> imagesToChangeColor;
  engine::Ref<engine::ui::Image> baseGlow;
  engine::Ref<engine::ui::Outline> textOutline;
  engine::Ref<engine::ui::Text> tfFeedback;
  engine::Ref<engine::Animation> feedbackAnim;
  engine::Ref<engine::GameObject> feedbackContainer;
  // ---- settings: wind ----
  engine::Ref<engine::ui::RectTransform> windPlaceHolder, windDirection;
  engine::Ref<engine::ui::Text> tfWindSpeed, windLabel;
  // World units per second the display flies home at; the overlay canvas counts pixels.
  float windReturnSpeed = 8;
  // ---- settings: speed gauge ----
  engine::Ref<engine::GameObject> playerSwipeSpeedGo;
  engine::Ref<engine::ui::Text> swipeSpeed;
  engine::Ref<engine::ui::Slider> swipeForce;
  engine::Ref<engine::ui::Image> swipeForceArrow;
  engine::Ref<engine::ui::Graphic> swipeForceIcon;
  engine::Color slowColor{1, 0.85f, 0.1f, 1}, mediumColor{0.2f, 0.8f, 0.2f, 1}, fastColor{0.2f, 0.5f, 1, 1};
  engine::Color slowColorLigt{1, 0.95f, 0.6f, 1}, mediumColorLight{0.7f, 1, 0.7f, 1}, fastColorLight{0.7f, 0.85f, 1, 1};
  // ---- settings: currency bar ----
  engine::Ref<engine::GameObject> topBar;
  engine::Ref<engine::Transform> currencyBarPlaceholder;
  // ---- settings: wind lesson ----
  engine::Ref<engine::GameObject> tutorialUI;
  engine::Ref<engine::ui::Text> tfToolTip, tfTapToContinue;
  engine::Ref<UIElasticInAndOut> toolTipAnim;
  engine::Ref<engine::Animator> handAnimator;
  engine::Ref<engine::Animation> windAnim;
  engine::Ref<engine::ui::RectTransform> windPlaceholderTutorial;

  // ---- state ----
  int32_t shotSpeed = 0;
  // The wind display's home; zero until first taken.
  engine::Vector3 windInitialPos{};
  bool TutorialRunning() const { return tutorialRoutine_.valid(); }

  void OnShow(UIPage* page);
  void OnHide(UIPage* page);
  void UpdateWindUi(float windSpeed, float angle, bool afterTutorial);
  void HideWindUI();
  void SetTouchSpeed(const Rerora::Player::PlayerShots* lastShot, bool visible);
  void StartFeedback(const std::string& feedbackText, engine::Color feedbackColor, engine::Color glowColor,
                     float customAlpha);
  void ShowCurrencyBar();
  void HideCurrencyBar();
  void SetUIForTutorial(float windSpeed, float angle);
  void OnTutorialButtonRelease();

  // The display that carries the arrow and the speed.
  engine::Transform* WindDisplay() const;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  // Restarts the display at `at`, its arrow turned to `angle` and the speed shown.
  void PlaceWind(engine::Transform* at, float windSpeed, float angle);
  engine::Routine AnimateWindUi(float windSpeed, float angle, bool afterTutorial);
  engine::Routine HideWindAnimation();
  engine::Routine TutorialUIAnimation();
  void ShowToolTip(bool shown);

  engine::Ref<UIPage> page_;
  uint64_t enterToken_ = 0, exitToken_ = 0;
  engine::RoutineHandle windRoutine_{}, tutorialRoutine_{};
};
