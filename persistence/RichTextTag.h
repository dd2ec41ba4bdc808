#pragma once
// Markup tags of the engine's text renderer (bold, italic, size, colour),
// built in code: error lines of the engine log are coloured with them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

class RichTextTag {
 public:
  enum class TagTypes { Bold = 0, Italic = 1, Size = 2, TextColor = 3 };

  TagTypes TagType = TagTypes::Bold;
  int32_t TextSize = 0;
  std::string ColorHex;  // six hexadecimal digits

  static RichTextTag Bold();
  static RichTextTag Italic();
  static RichTextTag Size(int32_t iSize);
  // Red, green and blue as upper-case hex, each clamped to 0..1 and rounded; alpha dropped.
  static RichTextTag Color(engine::Color colour);
  static std::string colorToHex(engine::Color32 colour);
  // The text inside the tags' opening parts, in order, and their closing parts, in reverse.
  static std::string AddRichTextTags(const std::string& strText, const std::vector<RichTextTag>& tags);
};
