/*
 * Turns the native side's JSON text into a list of notches. Each member's name gives the position
 * and its value the height, and entries that fail either reading are left out instead of being
 * reported as errors.
 */
#include "presentation/quality/NotchUtils.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "core/qrt/Json.h"
#include "presentation/quality/WholeNumber.h"
#include "services/PluginsUtils.h"

namespace {

using QRT::JSON::Json;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because tolower is undefined for negative values, which a plain char
    // can hold.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

NotchUtils::NotchPosition PositionFor(std::string_view name) {
  using P = NotchUtils::NotchPosition;
  static constexpr std::array<std::pair<std::string_view, P>, 4> kNames{
      {{"Top", P::Top}, {"Bottom", P::Bottom}, {"Right", P::Right}, {"Left", P::Left}}};
  for (const auto& [text, position] : kNames) {
    if (EqualsIgnoreCase(name, text)) return position;
  }
  return P::None;
}

}  // namespace

bool NotchUtils::IsNotchActive() { return PluginsUtils::isNotchActive(); }

std::vector<NotchUtils::NotchData> NotchUtils::GetNotchesData() {
  std::vector<NotchData> notches;
  const Json::Value parsed = Json::Deserialize(PluginsUtils::GetNotchesData());
  const Json::Object* members = parsed.AsObject();
  // Text that does not parse to an object, such as an array or a bare number, gives an empty list.
  if (members == nullptr) return notches;
  for (const auto& [name, value] : members->members()) {
    NotchData notch;
    // Going through text lets 80 and "80" read alike; what is not a whole number becomes 0 and is
    // dropped below.
    notch.height = ParseWholeNumber(value.ToText()).value_or(0);
    notch.position = PositionFor(name);
    if (notch.position != NotchPosition::None && notch.height > 0) notches.push_back(notch);
  }
  return notches;
}
