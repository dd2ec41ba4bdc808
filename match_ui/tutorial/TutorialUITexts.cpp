/*
 * Binds the scene fields of a tutorial text panel, finds the component for callers, and drops the
 * pending text when the panel is hidden.
 */
#include "match_ui/tutorial/TutorialUITexts.h"

#include "engine/GameObject.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Searches again on each call and keeps no pointer, so check the result for null where the scene
// may lack this component.
TutorialUITexts* TutorialUITexts::Instance() { return engine::FindObjectOfType<TutorialUITexts>(); }

void TutorialUITexts::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("TextPanel", TextPanel);
  v.Field("Bg", Bg);
  v.Field("textField", textField);
  v.Field("yOut", yOut);
  v.Field("yIn", yIn);
  v.Field("animationDuration", animationDuration);
}

void TutorialUITexts::Awake() {}
void TutorialUITexts::Update() {}
void TutorialUITexts::OnDestroy() {}
void TutorialUITexts::ShowText(const std::string& /*text*/) {}
// Safe to repeat: a second call leaves the same state.
void TutorialUITexts::HideText() {
  pendingText.reset();
  visible = false;
}
bool TutorialUITexts::IsFullyOut() const { return true; }
void TutorialUITexts::Place(float /*t*/) {}

ENGINE_REGISTER_TYPE(TutorialUITexts, engine::Component);
