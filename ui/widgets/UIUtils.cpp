/*
 * Sums advances over decoded characters, so a multi-byte UTF-8 character counts once; a null text
 * measures 0.
 */
#include "ui/widgets/UIUtils.h"

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace QRT::Core {

float UIUtils::GetSizeOfText(const engine::ui::Text* text) {
  if (text == nullptr || !text->font()) return 0.0f;
  float width = 0.0f;
  for (char32_t c : engine::ui::DecodeUtf8(text->text())) width += text->font()->Advance(c, text->fontSize(), text->fontStyle());
  return width;
}

}  // namespace QRT::Core
