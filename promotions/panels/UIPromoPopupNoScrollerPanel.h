#pragma once
// Shows one promotion's visual; the back button answers through the callback.

#include <cstdint>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/panels/UIScenePanel.h"

class UIPromoPopupNoScrollerPanel : public UIScenePanel {
 public:
  void SetPromoVisual(engine::GameObject* visual) { promoVisualGo = visual; }
  std::function<void()> closeDisplayCallback;
  engine::Ref<engine::GameObject> promoVisualGo;
};
