#pragma once
// An underline that follows the width of its text.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UIUnderline : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfText;

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  // The text last measured.
  std::string str;
  engine::Ref<engine::ui::RectTransform> rectTr;
  engine::Ref<engine::ui::RectTransform> textRectTr;
};
