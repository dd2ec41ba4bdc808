/*
 * Puts the "#" in front before parsing, and formats through Color32 so that each channel prints as
 * one byte in two digits: opaque red gives "FF0000".
 */
#include "presentation/effects/ColorConverter.h"

#include <fmt/format.h>

#include "engine/Debug.h"

engine::Color ColorConverter::StringToColor(std::string_view htmlString) {
  engine::Color color;
  if (engine::Color::TryParseHtmlString("#" + std::string(htmlString), color)) return color;
  engine::Debug::LogWarning("Could not parse color string " + std::string(htmlString) + " correctly");
  return engine::Color::white();
}

std::string ColorConverter::ColorToString(engine::Color color) {
  const engine::Color32 c(color);
  return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}
