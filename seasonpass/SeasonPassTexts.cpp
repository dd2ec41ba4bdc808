/*
 * Builds season pass texts from localized strings, putting a value in place of each $ where the
 * text has one.
 */
#include "seasonpass/SeasonPassTexts.h"

#include "core/TextPlaceholders.h"
#include "events/SeasonBundleData.h"
#include "ui/shell/LocalizedText.h"

namespace SeasonPassTexts {

std::string Replace(std::string text, const std::string& value) {
  return Quillon::Core::ReplacedAll(std::move(text), "$", value);
}

std::string SeasonTitle(const CorvellSeasonBundleData* data) {
  // No data and no title key both give an empty title, so callers may pass null.
  if (data == nullptr) return {};
  const std::optional<std::string> key = data->GetLocalizationById("battle_pass_title");
  return key ? UIDynamic::LocalizedText(*key) : std::string();
}

std::string Hours(const std::string& number) { return Replace(UIDynamic::LocalizedText("time_hour_text"), number); }

}  // namespace SeasonPassTexts
