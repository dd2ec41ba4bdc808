/*
 * Writes the localized text of a key on its label, or nothing when there is no label, and lists
 * both fields for the engine's visitor.
 */
#include "ui/shell/TextToTranslate.h"

#include "engine/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "ui/shell/LocalizedText.h"

void TextToTranslate::Localize() const {
  if (label) label->SetText(UIDynamic::LocalizedText(key));
}

void TextToTranslate::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("label", label);
  visitor.Field("key", key);
}
