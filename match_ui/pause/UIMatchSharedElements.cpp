/*
 * Shows or hides the stage name by switching the parent object of its text, so frame and name go
 * together.
 */
#include "match_ui/pause/UIMatchSharedElements.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

void UIMatchSharedElements::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfEventStageName", tfEventStageName);
}

void UIMatchSharedElements::SetupEventStageName(bool show, const std::string& stage) {
  engine::ui::Text* text = tfEventStageName.get();
  if (text == nullptr) return;
  engine::Transform* frame = text->gameObject()->transform()->parent();
  // A text without a parent has no frame to switch, but its wording can still be set below.
  if (frame != nullptr) frame->gameObject()->SetActive(show);
  if (show && !stage.empty()) text->SetText(stage);
}

ENGINE_REGISTER_TYPE(UIMatchSharedElements, engine::Component);
