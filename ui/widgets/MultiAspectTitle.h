#pragma once
// A title in a small or a big form: height, text scale and background follow.

#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class MultiAspectTitle : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> background;
  float sizeSmall = 0.0f;
  float sizeBig = 0.0f;
  engine::Ref<engine::ui::Text> titleText;
  float textScaleSmall = 1.0f;
  float textScaleBig = 1.0f;

  void SetAspect(bool bigAspect);
  void SetText(const std::string& content);
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::ui::RectTransform> myRectTransform;
};
