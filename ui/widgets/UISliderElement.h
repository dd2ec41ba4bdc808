#pragma once
// One cup of the slider row: the event's cup fading in, the tinted frame and
// badge, the event id, an optional sparkle and a light sweep masked to the cup.

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UISliderElementContent.h"

class UISliderElement : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::ui::Image> eventImage;
  engine::Ref<engine::ui::Image> backgroundImage;
  engine::Ref<engine::ui::Image> upBorder;
  engine::Ref<engine::ui::Image> downBorder;
  engine::Ref<engine::ui::Image> badgeCircle;
  engine::Ref<engine::ui::Button> clickableCircle;
  engine::Ref<engine::ui::Image> shinyEffectImage;
  engine::Ref<engine::ui::RectTransform> lightEffectContainer;
  engine::Ref<engine::ui::CanvasGroup> lightCanvasGroup;
  engine::Ref<engine::ui::Mask> iconMask;
  engine::Ref<engine::ui::Text> elementText;
  float lightAnimationDuration = 0.4f;
  float timeToCupFadeIn = 0.3f;

  engine::Event<UISliderElementContent> ElementClickedListeners;

  int32_t Index = 0;
  const UISliderElementContent& Content() const { return currentContent; }
  bool animatingLight() const { return animatingLight_; }

  void SetNewContent(UISliderElementContent newContent, int32_t index);
  void SetValues();
  void SetLogoCentered(bool centered);
  void SetShinyEffectActive(bool active);
  void AnimateLight();
  void StopAnimateLight();
  void Signal_OnElementClicked();
  void Initialize();

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  // Where the centred (first) and the normal cups put their badge and cup.
  static constexpr float kCentredX = 22.0f;
  static constexpr float kNormalX = 30.0f;
  // The sweep enters from here, left of the cup.
  static constexpr float kLightStartX = -60.0f;

 private:
  engine::Routine FadeIn();
  engine::Routine LightSweep();

  UISliderElementContent currentContent;
  engine::Vector2 badgePosition, badgeCenteredPosition, eventImagePosition, eventImageCenteredPosition;
  engine::Vector2 lightContainerStartPosition;
  bool animatingLight_ = false;
  bool initialized = false;
};
