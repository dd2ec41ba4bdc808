/*
 * Builds tag values and wraps a text in their markup. The factories fill just the field their kind
 * needs, and AddRichTextTags switches on TagType to decide which field to print. The text goes in
 * as it is, without escaping.
 */
#include "persistence/RichTextTag.h"

#include <algorithm>

#include "engine/math/Mathf.h"

RichTextTag RichTextTag::Bold() { return RichTextTag{TagTypes::Bold, 0, {}}; }

RichTextTag RichTextTag::Italic() { return RichTextTag{TagTypes::Italic, 0, {}}; }

RichTextTag RichTextTag::Size(int32_t iSize) { return RichTextTag{TagTypes::Size, iSize, {}}; }

RichTextTag RichTextTag::Color(engine::Color colour) {
  auto channel = [](float c) {
    // Clamping before the cast keeps the result within a byte: 0.2 becomes 51, while 1.7 is held
    // at 255.
    return static_cast<uint8_t>(engine::Mathf::RoundToInt(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  };
  return RichTextTag{TagTypes::TextColor, 0, colorToHex(engine::Color32(channel(colour.r), channel(colour.g),
                                                                       channel(colour.b), 255))};
}

std::string RichTextTag::colorToHex(engine::Color32 colour) {
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (uint8_t c : {colour.r, colour.g, colour.b}) {
    // High digit first, and small values keep their leading zero, so 10 gives 0A and the length
    // stays six.
    hex += digits[c >> 4];
    hex += digits[c & 0x0F];
  }
  return hex;
}

std::string RichTextTag::AddRichTextTags(const std::string& strText, const std::vector<RichTextTag>& tags) {
  std::string opening, closing;
  for (const RichTextTag& tag : tags) {
    switch (tag.TagType) {
      case TagTypes::Bold:
        opening += "<b>";
        // Prepending keeps the nesting right: bold followed by italic closes italic before bold.
        closing = "</b>" + closing;
        break;
      case TagTypes::Italic:
        opening += "<i>";
        closing = "</i>" + closing;
        break;
      case TagTypes::Size:
        opening += "<size=" + std::to_string(tag.TextSize) + ">";
        closing = "</size>" + closing;
        break;
      case TagTypes::TextColor:
        opening += "<color=#" + tag.ColorHex + ">";
        closing = "</color>" + closing;
        break;
    }
  }
  return opening + strText + closing;
}
