#pragma once
// The parts of a promotion visual drawn for one language: each object is named
// by a language code and shown only for that language.

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "ui/shell/TextToTranslate.h"

namespace engine {
class GameObject;
}

namespace PromoLanguageContents {

// The current language in lower case, or its first two letters when the game
// has no texts for it.
std::string LanguageId();
// Each object is shown exactly when the language id starts with its name.
void Show(const std::vector<engine::Ref<engine::GameObject>>& contents);
void Localize(const std::vector<TextToTranslate>& texts);

}  // namespace PromoLanguageContents
