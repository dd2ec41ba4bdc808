#pragma once
// Extra graphics shown only on screens with a notch.

#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class UIGfxExtensions : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> gfxExtensions;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
};
