/*
 * Turns the tint columns of a stadium row into colour groups. ReadTintGroups splits the list of
 * column names, fetches each column's text through the caller's function, and parses its pieces as
 * colours. Blank names and columns that are absent, blank or "none" are skipped.
 */
#include "config/records/StadiumConfiguration.h"

#include "config/ConfigurationArchive.h"

namespace {

// Empty pieces are kept: "a,,b" gives three and an empty text gives one, so callers must test the
// pieces themselves.
std::vector<std::string> SplitComma(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    out.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

std::string Trim(std::string_view s) {
  const size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

}  // namespace

std::optional<std::vector<StadiumConfiguration::RGBMaskTintGroup>> StadiumConfiguration::ReadTintGroups(
    std::string_view tintGroupsText,
    const std::function<std::optional<std::string>(const std::string& column)>& columnText) {
  std::optional<std::vector<RGBMaskTintGroup>> groups;
  if (Trim(tintGroupsText).empty() || !columnText) return groups;
  for (const std::string& part : SplitComma(tintGroupsText)) {
    const std::string name = Trim(part);
    if (name.empty()) continue;
    const std::optional<std::string> text = columnText(name);
    if (!text || Trim(*text).empty() || Trim(*text) == "none") continue;
    RGBMaskTintGroup group;
    group.groupTag = name;
    engine::Color* tints[] = {&group.tint1, &group.tint2, &group.tint3};
    const std::vector<std::string> colours = SplitComma(*text);
    // Tints without a piece keep their transparent black, and pieces after the third are ignored.
    for (size_t i = 0; i < colours.size() && i < 3; ++i) {
      *tints[i] = engine::Color(ConfigurationArchive::ExtractColorFromString(Trim(colours[i])));
    }
    // Created only with the first group, so a list whose columns are all skipped still returns
    // null.
    if (!groups) groups.emplace();
    groups->push_back(std::move(group));
  }
  return groups;
}
