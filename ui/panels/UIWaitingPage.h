#pragma once
// The page "WaitingPage": entering it takes the connection off-game; its icon
// spins with the other waiting indicators.

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include "engine/Behaviour.h"

class UIPage;

class UIWaitingPage : public engine::MonoBehaviour {
 public:
  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* /*page*/) {}

  engine::Ref<engine::GameObject> loadingIcon;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0;
};
