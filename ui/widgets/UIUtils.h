#pragma once
// Text measures for layouts that size themselves before the text is drawn.

namespace engine::ui {
class Text;
}

namespace QRT::Core {

class UIUtils {
 public:
  // The width of the text on one line: the sum of its characters' advances
  // in its font at its size (0 without a font).
  static float GetSizeOfText(const engine::ui::Text* text);
};

}  // namespace QRT::Core
