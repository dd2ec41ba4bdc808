/*
 * Writes the chosen colour to the Text on the same object in every Update, so a colour set
 * elsewhere lasts until the next one.
 */
#include "presentation/effects/TextColor.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(TextColor, engine::Component);

void TextColor::Update() {
  // The search is repeated until a Text is found, so one added later is still picked up.
  if (m_pText == nullptr) m_pText = GetComponent<engine::ui::Text>();
  if (m_pText != nullptr) m_pText->SetColor(textColor);
}

void TextColor::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("textColor", textColor);
}
