/*
 * Reads the advert sheets into one configuration per environment and operating system, and the
 * general section into time-outs and preload settings. Placement definitions are parsed first,
 * then advert rows copy in the definitions they name, and provider rows add their settings. The
 * rows behind the definitions are kept, so that a later, separate pass can replace plain units
 * with those of the player's A/B group. That pass works on the parsed configurations, so it must
 * follow each new parse.
 */
#include "ads/VideoAdsConfigurationHandler.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"

using namespace Adcenter;

namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Absent text cells read as empty text.
std::string Text(const ConfigurationManager& configuration, const ConfigRow& row, std::string_view key) {
  if (!row.Contains(key)) return {};
  // A cell that is present but cannot be extracted as text also ends up empty.
  return configuration.ExtractAsString(key, row).value_or(std::string());
}

// The row's "minClientVersion" and "maxClientVersion" against the running client's version id.
bool IsCurrentClientVersionSupported(const ConfigurationManager& configuration, const ConfigRow& row,
                                     int32_t versionId) {
  return configuration.PassesClientVersion(row, versionId);
}

// Calls read for the rows that count, in sheet order, which the rules on first and last rows below
// rely on. A missing sheet gives no calls, and entries that are not objects are skipped.
template <class Read>
void ForEachCountingRow(const ConfigurationManager& configuration, std::string_view sheet, int32_t versionId,
                        const Read& read) {
  const ConfigList* rows = configuration.GetSheetData(sheet);
  if (rows == nullptr) return;
  for (const ConfigValue& entry : *rows) {
    const ConfigRow* row = entry.AsObject();
    if (row == nullptr) continue;
    if (!IsCurrentClientVersionSupported(configuration, *row, versionId)) continue;
    read(*row);
  }
}

// A group cell, or a text that is not empty.
bool NamesAbTestedUnit(const ConfigRow& row) {
  const ConfigValue* cell = row.Find(std::string("unitIdAbTest"));
  if (cell == nullptr || cell->IsNull()) return false;
  // A cell that is not text is taken as a group cell, so only an empty text is turned down here.
  const std::string* text = cell->AsString();
  return text == nullptr || !text->empty();
}

// Nothing is trimmed or dropped: "a,b,a" gives three pieces, "a," gives "a" and an empty one, and
// an empty text gives a single empty piece.
std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

}  // namespace

// Both lists are only appended to while parsing, so without the clearing a second download would
// list each advert twice. The new definitions carry their plain units again until
// UpdateAbTestedUnits runs.
void VideoAdsConfigurationHandler::OnConfigDataParsed(const ConfigurationManager& configuration) {
  Configurations.clear();
  abtestedPlacements.clear();
  ParseGeneralConfigurations(configuration);
  ParseAdCenterConfigurations(configuration);
}

void VideoAdsConfigurationHandler::ParseGeneralConfigurations(const ConfigurationManager& configuration) {
  RewardTimeoutSeconds = configuration.GetGeneralParameter("videoAdsRewardTimeout", DEFAULT_REWARD_TIMEOUT_SECONDS);
  RewardedVideosDismissMaxDelaySeconds = configuration.GetGeneralParameter(
      "rewardedVideosDismissMaxDelaySeconds", DEFAULT_REWARDED_VIDEO_DISMISS_MAX_DELAY_SECONDS);
  LoadingTimeoutSeconds =
      configuration.GetGeneralParameter("rewardedVideosLoadingTimeoutSeconds", DEFAULT_LOADING_TIMEOUT_SECONDS);
  // An empty switch means on; an absent one reads as "none", so off.
  const ConfigValue& aggressive = configuration.ExtractValue("videoAdsAggressivePreload", configuration.GeneralSection());
  const std::string* text = aggressive.AsString();
  // The comparison ignores case but wants the whole word: "TRUE" switches preloading on, "yes"
  // leaves it off.
  AggressivePreload = text == nullptr || text->empty() || Lower(*text) == "true";
  LoadingMaximumRetries =
      configuration.GetGeneralParameter("rewardedVideosLoadingMaximumRetries", DEFAULT_LOADING_MAXIUM_RETRIES, false);
}

std::vector<PlacementConfig> VideoAdsConfigurationHandler::ParsePlacementConfigs(
    const ConfigurationManager& configuration, int32_t versionId) {
  std::vector<PlacementConfig> definitions;
  ForEachCountingRow(configuration, "videoAdsIds", versionId, [&](const ConfigRow& row) {
    PlacementConfig definition;
    definition.Id = Text(configuration, row, "id");
    definition.UnitIdKey = Text(configuration, row, "unitId");
    definition.Provider = ParseProviderType(Text(configuration, row, "provider"));
    definition.Type = ParsePlacementType(Text(configuration, row, "type"));
    // The row is copied because its A/B cell is read long after this call. The id must be stored
    // before the move on the next line, which may leave definition.Id empty. Rows without an A/B
    // cell are kept too.
    abtestedPlacements.push_back({definition.Id, row});
    definitions.push_back(std::move(definition));
  });
  return definitions;
}

void VideoAdsConfigurationHandler::ParseAdCenterConfigurations(const ConfigurationManager& configuration) {
  const int32_t versionId = configuration.ClientVersionId();
  // Needed before the advert rows, which look up their ids in this list.
  const std::vector<PlacementConfig> definitions = ParsePlacementConfigs(configuration, versionId);
  ForEachCountingRow(configuration, "videoAdsPlacements", versionId, [&](const ConfigRow& row) {
    // The reference points into the Configurations vector and may dangle once another
    // configuration is added, so it is fetched anew for each row and not kept.
    AdCenterConfiguration& target = GetOrCreateConfiguration(ParseEnvironment(Text(configuration, row, "environment")),
                                                              ParseOs(Text(configuration, row, "operatingSystem")));
    const std::string idsText = Text(configuration, row, "ids");
    if (idsText.find(", ") != std::string::npos) {
      // Pieces are taken as written: one with a space names no placement.
      engine::Debug::LogWarning("[VideoAdsConfigurationHandler] advert ids with a space after a comma: \"" + idsText +
                                "\"");
    }
    AdConfig advert;
    advert.Id = Text(configuration, row, "placementId");
    advert.PlacementsId = SplitIds(idsText);
    // Must come before the move below, since it reads the advert's own id list.
    AddPlacementsToConfig(target, advert.PlacementsId, definitions);
    AddAdToConfig(target, std::move(advert));
  });
  ForEachCountingRow(configuration, "videoAdsProviders", versionId, [&](const ConfigRow& row) {
    // A provider row creates its configuration when no advert row has, so one with settings but no
    // adverts is possible.
    AdCenterConfiguration& target = GetOrCreateConfiguration(ParseEnvironment(Text(configuration, row, "environment")),
                                                              ParseOs(Text(configuration, row, "operatingSystem")));
    ProviderSettings& settings = target.ProviderConfigs[ParseProviderType(Text(configuration, row, "provider"))];
    // The last row wins for a repeated key: "k1" followed by "k2" under the same provider leaves
    // "k2".
    settings[Text(configuration, row, "paramKey")] = Text(configuration, row, "paramValue");
  });
}

void VideoAdsConfigurationHandler::AddAdToConfig(AdCenterConfiguration& target, AdConfig advert) {
  target.AdConfigs.push_back(std::move(advert));
}

// Copies definitions into the target, so each configuration has its own to update later. An id
// without a definition is skipped here but stays in the advert's list. With "a,b,a" the second "a"
// is already present and the result is a, b.
void VideoAdsConfigurationHandler::AddPlacementsToConfig(AdCenterConfiguration& target,
                                                         const std::vector<std::string>& ids,
                                                         const std::vector<PlacementConfig>& definitions) {
  // Each definition once per configuration, in the order the adverts first name it.
  for (const std::string& id : ids) {
    const auto has = [&id](const PlacementConfig& p) { return p.Id == id; };
    if (std::any_of(target.PlacementConfigs.begin(), target.PlacementConfigs.end(), has)) continue;
    // Takes the first definition when the sheet repeats an id; UpdateAbTestedUnits has to pick the
    // same row.
    auto found = std::find_if(definitions.begin(), definitions.end(), has);
    if (found != definitions.end()) target.PlacementConfigs.push_back(*found);
  }
}

void VideoAdsConfigurationHandler::UpdateAbTestedUnits(const ConfigurationManager& configuration) {
  std::vector<std::string> done;
  for (const AbTestedPlacement& placement : abtestedPlacements) {
    // The configurations list the first definition of an id only.
    if (std::find(done.begin(), done.end(), placement.id) != done.end()) continue;
    // Marked before the cell check below, so a first row without a usable cell still keeps later
    // rows of the same id from applying.
    done.push_back(placement.id);
    const char* cell = NamesAbTestedUnit(placement.row) ? "unitIdAbTest" : "unitId";
    if (!placement.row.Contains(cell)) continue;
    // The same id may be listed for several environments or systems, each with its own copy, so
    // the search does not stop at the first match.
    for (AdCenterConfiguration& target : Configurations) {
      for (PlacementConfig& definition : target.PlacementConfigs) {
        if (definition.Id != placement.id) continue;
        // The fallback is the unit held now, not the one from the sheet. After an earlier pass
        // that is the group's unit, so a pass that finds no value leaves it in place.
        definition.UnitIdKey = configuration.ParseABTest(cell, placement.row, definition.UnitIdKey);
      }
    }
  }
}

// A linear search on the pair keeps one configuration per environment and system. Unknown is a key
// like the others, so rows with unrecognised texts are gathered rather than dropped. The returned
// reference holds only until the next configuration is added.
AdCenterConfiguration& VideoAdsConfigurationHandler::GetOrCreateConfiguration(EnvironmentType environment, OSType os) {
  for (AdCenterConfiguration& existing : Configurations) {
    if (existing.Environment == environment && existing.OperatingSystem == os) return existing;
  }
  AdCenterConfiguration made;
  made.Environment = environment;
  made.OperatingSystem = os;
  Configurations.push_back(std::move(made));
  return Configurations.back();
}

// Case is ignored but spaces are not: " production" gives Unknown, as does an absent cell, which
// arrives here as empty text.
EnvironmentType VideoAdsConfigurationHandler::ParseEnvironment(const std::string& text) {
  const std::string lower = Lower(text);
  if (lower == "production") return EnvironmentType::Production;
  if (lower == "development") return EnvironmentType::Development;
  return EnvironmentType::Unknown;
}

OSType VideoAdsConfigurationHandler::ParseOs(const std::string& text) {
  const std::string lower = Lower(text);
  if (lower == "android") return OSType::Android;
  if (lower == "ios") return OSType::iOS;
  if (lower == "editor") return OSType::Editor;
  return OSType::Unknown;
}

// Also the key for provider settings, so "AdMob" and "admob" in different rows fill the same
// entry.
ProviderType VideoAdsConfigurationHandler::ParseProviderType(const std::string& text) {
  const std::string lower = Lower(text);
  if (lower == "admob") return ProviderType::Admob;
  if (lower == "ironsource") return ProviderType::IronSource;
  if (lower == "mopub") return ProviderType::MoPub;
  return ProviderType::Unknown;
}

// Unknown does not reject the row: the definition is still stored and can be listed by adverts.
PlacementType VideoAdsConfigurationHandler::ParsePlacementType(const std::string& text) {
  const std::string lower = Lower(text);
  if (lower == "interstitial") return PlacementType::Interstitial;
  if (lower == "rewardedvideo") return PlacementType::RewardedVideo;
  return PlacementType::Unknown;
}
