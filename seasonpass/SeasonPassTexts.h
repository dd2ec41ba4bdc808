#pragma once
// Texts the season popups share.

#include <string>

class CorvellSeasonBundleData;

namespace SeasonPassTexts {
// The season's own title: the text of its art's key for "battle_pass_title".
std::string SeasonTitle(const CorvellSeasonBundleData* data);
// "time_hour_text" with its "$" replaced.
std::string Hours(const std::string& number);
// `text` with every "$" replaced by `value`.
std::string Replace(std::string text, const std::string& value);
}  // namespace SeasonPassTexts
