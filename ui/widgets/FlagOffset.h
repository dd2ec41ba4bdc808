#pragma once
// Starts a flag's waving at a random point, so neighbouring flags wave out of step.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animation.h"

class FlagOffset : public engine::MonoBehaviour {
 public:
  std::string animName;

  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Animation> anim;
};
