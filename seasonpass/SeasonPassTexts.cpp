#include "seasonpass/SeasonPassTexts.h"

#include "events/SeasonBundleData.h"
#include "ui/shell/LocalizedText.h"

namespace SeasonPassTexts {

std::string Replace(std::string text, const std::string& value) {
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + value.size()))
    text.replace(at, 1, value);
  return text;
}

std::string SeasonTitle(const CorvellSeasonBundleData* data) {
  if (data == nullptr) return {};
  const std::optional<std::string> key = data->GetLocalizationById("battle_pass_title");
  return key ? UIDynamic::LocalizedText(*key) : std::string();
}

std::string Hours(const std::string& number) { return Replace(UIDynamic::LocalizedText("time_hour_text"), number); }

}  // namespace SeasonPassTexts
