#pragma once
// A pooled hint balloon attached to the element that was pressed: its
// pointer tip sits on a point of that element, above or below it, and stays
// there when the text reflows; it hides by animation, now or after a delay.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class InfoBalloonImage : public engine::MonoBehaviour {
 public:
  using BallonListerner = engine::Event<InfoBalloonImage*>;
  static constexpr const char* kShow = "info_balloon_show";
  static constexpr const char* kHide = "info_balloon_hide";
  static constexpr const char* kHidden = "info_balloon_hidden";

  engine::Ref<engine::ui::RectTransform> topTriangle;
  engine::Ref<engine::ui::RectTransform> bottomTriangle;
  engine::Ref<engine::ui::RectTransform> topPivot;
  engine::Ref<engine::ui::RectTransform> bottomPivot;
  engine::Ref<engine::ui::RectTransform> content;
  engine::Ref<engine::Animator> animation;
  engine::Ref<engine::ui::Text> textUI;
  engine::Ref<engine::ui::LayoutElement> textElement;

  BallonListerner onDisable;

  void Setup(const std::string& text, engine::ui::RectTransform* anchoredObj, engine::Transform* parent,
             engine::Vector2 anchorPivot, engine::Vector2 offset, bool upsideDown);
  void Hide(float delay);
  void SetColor(engine::Color color);
  void SetMaxWidth(float width);
  engine::ui::RectTransform* Pivot() const { return pivot.get(); }

  void Awake() override { thisTransform = engine::ui::RectTransform::Of(gameObject()); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void PlaceOnAnchor();
  static void PlaySwish();

  engine::Ref<engine::ui::RectTransform> thisTransform;
  engine::Vector2 initialSize;
  engine::Vector2 anchoredPos;
  engine::Ref<engine::ui::RectTransform> anchoredObj;
  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::ui::RectTransform> pivot;
  float futureHide = -1.0f;
};
