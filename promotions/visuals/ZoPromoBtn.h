#pragma once
// A promotion button: texts per language, an effect kept under the popups
// above it, and a click that reports its offer id once the player may use it
// (inputs on, the timed-bags tutorial done). It shows no countdown.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "ui/shell/TextToTranslate.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class ZoPromoBtnInterface {
 public:
  // The look of the badge a button carries.
  enum class BadgeType : int32_t { MINI = 0, MAXI = 1 };

  virtual ~ZoPromoBtnInterface() = default;
  virtual void SetPromoSystemId(const std::string& id) = 0;
  virtual std::string GetPromoSystemId() const = 0;
  virtual void SetOfferId(const std::string& id) = 0;
  virtual std::string GetOfferId() const = 0;
  virtual void SetClickCallback(std::function<void(const std::string& offerId)> callback) = 0;
  virtual void SetClickSoundName(const std::string& sound) = 0;
  virtual void SetBadgeType(BadgeType type) = 0;
  virtual void SetTransformForSiblingIndex(engine::Transform* transform) = 0;
  virtual void Setup() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool IsActive() const = 0;
  virtual void OnUnloadBundle() = 0;
};

class ZoPromoBtn : public engine::MonoBehaviour, public ZoPromoBtnInterface {
 public:
  // How far the label drops when no countdown sits above it.
  static constexpr float kLabelDropWithoutTimer = 10.0f;

  void SetPromoSystemId(const std::string& id) override { promoSystemId = id; }
  std::string GetPromoSystemId() const override { return promoSystemId; }
  void SetOfferId(const std::string& id) override { offerId = id; }
  std::string GetOfferId() const override { return offerId; }
  void SetClickCallback(std::function<void(const std::string& offerId)> callback) override {
    clickCallback = std::move(callback);
  }
  void SetClickSoundName(const std::string& sound) override { clickSndName = sound; }
  void SetBadgeType(BadgeType type) override { badgeType = type; }
  void SetTransformForSiblingIndex(engine::Transform* transform) override { transformForSiblingIndex = transform; }
  void Setup() override;
  void SetEnabled(bool enabled) override { isEnabled = enabled; }
  bool IsActive() const override;
  void OnUnloadBundle() override;

  void OnClick();

  bool TimerVisible() const { return timerVisible; }

  void Awake() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // Scene data.
  BadgeType badgeType = BadgeType::MINI;
  engine::Ref<engine::ui::Text> tfLabel, tfTimerLabel, tfTimer;
  std::vector<engine::Ref<engine::GameObject>> languageContents;
  engine::Ref<engine::GameObject> fxParticles;
  std::vector<TextToTranslate> additiveTextsToLocalize;
  std::string clickSndName = "click";
  engine::Ref<engine::Transform> transformForSiblingIndex;

 private:
  void SetupTimer();

  std::string promoSystemId, offerId;
  bool isEnabled = true;
  std::function<void(const std::string& offerId)> clickCallback;
  bool timerVisible = false;
  // The label's resting place, where it stands over a countdown.
  engine::Vector2 labelPos;
};
