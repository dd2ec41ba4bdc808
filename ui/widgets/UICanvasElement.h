#pragma once
// An element that takes touches only while it is enabled.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Mask.h"

class UICanvasElement : public engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnEnable() override { Set(true); }
  void OnDisable() override { Set(false); }

 private:
  void Set(bool on);
  engine::Ref<engine::ui::CanvasGroup> group;
};
