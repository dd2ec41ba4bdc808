#pragma once
// Small view helpers the club pages share: switching an object only when its
// state changes, filling a label that may be missing, trimming typed text.

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace clubs_pages {

inline void Shown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}
inline void Shown(const engine::Ref<engine::GameObject>& go, bool shown) { Shown(go.get(), shown); }
inline void Shown(const engine::Ref<engine::ui::Image>& image, bool shown) {
  if (image) Shown(image->gameObject(), shown);
}
inline void Label(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}
inline std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace clubs_pages
