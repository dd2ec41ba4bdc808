/*
 * Turns the raw slot-weight text into weighted slot lists, leaving the stored value alone when no
 * entry matches.
 */
#include "customization/CustomizationBotConfiguration.h"

#include "config/ConfigurationArchive.h"
#include "platform/Regex.h"

void CustomizationBotConfiguration::ReadActiveSlotsPercentages(const std::optional<std::string>& raw) {
  if (!raw || raw->empty()) return;
  static const platform::Regex entry(R"re(([^\s:",]+)\s*:\s*"([^"]*)")re");
  std::vector<ActiveSlotsEntry> entries;
  bool matched = false;
  for (const auto& m : entry.Matches(*raw)) {
    matched = true;
    if (auto weight = ConfigurationArchive::ParseFloat(m.groups[1].value))
      entries.push_back({*weight, m.groups[2].value});
  }
  // Text whose matched entries all have unreadable weights still replaces the value, with an empty
  // list.
  if (matched) activeSlotsPercentages = std::move(entries);
}
