#pragma once
// Sets the playback speed of an element's legacy animation when created.

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animation.h"

class UIAnimSetup : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Animation> anim;
  float speed = 1.0f;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
};
