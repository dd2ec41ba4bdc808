/*
 * Holds the placement and text settings beside the state of the one balloon shown. A Toggle that
 * gets a balloon sets `visible`, `balloon` and `subscription` together; the next Toggle or
 * OnBalloonDisable ends them together.
 */
#pragma once
// Toggles a hint balloon for its own element on each press.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/InfoBalloonImage.h"

class ShowInfoBalloon : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::RectTransform> anchor;
  engine::Ref<engine::Transform> parent;
  engine::Vector2 pivot{0.5f, 0.0f};
  engine::Vector2 offset;
  bool isUpsideDown = false;
  float duration = -1.0f;  // -1: stays until toggled
  float maxWidth = -1.0f;  // -1: no cap
  // Localization key used when Toggle gets an empty id.
  std::string textId;

  void Toggle(const std::string& id);
  void OnBalloonDisable(InfoBalloonImage* ballon);
  bool Visible() const { return visible; }
  InfoBalloonImage* Balloon() const { return balloon.get(); }

  // The balloon can outlast this component, so its event must drop the listener here.
  void OnDestroy() override { Unsubscribe(); }
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void Unsubscribe();
  void ToggleOwn() { Toggle(""); }

  bool visible = false;
  engine::Ref<InfoBalloonImage> balloon;
  engine::EventToken subscription{};
};
