#pragma once
// A label of a page and the key of its text, localized when the page is set up.

#include <string>

#include "engine/Ref.h"

namespace engine {
class FieldVisitor;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

struct TextToTranslate {
  engine::Ref<engine::ui::Text> label;
  std::string key;

  // The label (when there is one) gets the key's text in the current language.
  void Localize() const;
  void Fields(engine::FieldVisitor& visitor);
};
