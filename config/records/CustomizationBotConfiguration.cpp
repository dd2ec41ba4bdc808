/*
 * Decides whether a bot look fits given characters and a level, limits its rarity chances and
 * parses its weighted slot lists.
 */
#include "config/records/CustomizationBotConfiguration.h"

#include <algorithm>

#include "config/ConfigurationArchive.h"
#include "platform/Regex.h"

// One shared character bit is enough. The lower level is included and the upper one is not: 5 to
// 10 fits levels 5 through 9, while 5 to 0 fits every level from 5 up.
bool CustomizationBotConfiguration::CanBeUsed(int32_t characters, int32_t level) const {
  return (characterMask & characters) != 0 && fromLevel <= level && (level < toLevel || toLevel < 1);
}

float CustomizationBotConfiguration::GetPremiumProbability() const { return std::clamp(premiumPercentage, 0.0f, 100.0f); }
float CustomizationBotConfiguration::GetVipProbability() const { return std::clamp(vipPercentage, 0.0f, 100.0f); }
// Works from the raw percentages; the floor covers sums above 100, so premium 80 and vip 30 give
// 0, not -10.
float CustomizationBotConfiguration::GetCommonProbability() const {
  return std::max(0.0f, 100.0f - vipPercentage - premiumPercentage);
}

void CustomizationBotConfiguration::ReadActiveSlotsPercentages(const std::optional<std::string>& raw) {
  if (!raw || raw->empty()) {
    activeSlotsPercentages.reset();
    return;
  }
  static const platform::Regex option(R"re((\d+) *: *" *([^"]+) *")re");
  const auto matches = option.Matches(*raw);
  // Text without a single match keeps the earlier list, whereas absent or empty text clears it.
  if (matches.empty()) return;
  activeSlotsPercentages.emplace();
  for (const auto& m : matches) {
    if (auto percentage = ConfigurationArchive::ParseFloat(m.groups[1].value)) {
      std::string value = m.groups[2].value;
      value.erase(0, value.find_first_not_of(' '));
      activeSlotsPercentages->push_back({*percentage, std::move(value)});
    }
  }
}
