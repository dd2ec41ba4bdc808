// The social and interstitial-advert sections, the rewarded videos, the
// consent sheets and the attribution event tokens.

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "config/SheetRows.h"
#include "config/ServerData.h"

using config_sheets::RequiredInt;
using config_sheets::RowError;
using Rerora::Config::ConfigurationServices;

namespace {

// Lets the section getters hand out a reference even when no section is held. The static row
// outlives each caller, which a temporary built in the getter would not.
const ConfigRow& EmptyRow() {
  static const ConfigRow empty;
  return empty;
}

// Single-record sheets: each row in turn becomes the section, so the last
// one counts; a last row that is not an object leaves none.
std::optional<ConfigRow> LastRowSection(const ConfigList& rows) {
  // Starts as an empty row, so a sheet without rows gives an empty section and not a missing one.
  std::optional<ConfigRow> section = ConfigRow();
  for (const ConfigValue& entry : rows) {
    const ConfigRow* row = entry.AsObject();
    // Overwrites the result on each pass, also with nullopt: [{"a": 1}, 5] ends without a section
    // although its first row was good.
    section = row != nullptr ? std::optional<ConfigRow>(*row) : std::nullopt;
  }
  return section;
}

const ConfigList& ListSheet(const ConfigurationManager& m, std::string_view name) { return config_sheets::Required(m, name); }

// Folds an empty text into "no value", so one value_or in the caller covers both an absent and an
// empty cell.
std::optional<std::string> NonEmpty(std::optional<std::string> text) {
  if (text && text->empty()) return std::nullopt;
  return text;
}

}  // namespace

// ---- the sections ----

const ConfigRow& ConfigurationManager::SocialSection() const { return socialDictionary ? *socialDictionary : EmptyRow(); }
// The reference points into the optional, so a new parse replaces what it refers to. Read it at
// once rather than keeping it.
const ConfigRow& ConfigurationManager::InterstitialsSection() const {
  return interstitialsDictionary ? *interstitialsDictionary : EmptyRow();
}

// Takes the first row that is an object, unlike the social sheet, where the last row counts. With
// [7, {x: 2.5}, {x: 9}] the 7 is passed over and 2.5 is used. The section is emptied first, so
// nothing from an earlier parse survives.
void ConfigurationManager::ParseInterstitialsList() {
  interstitialsDictionary = ConfigRow();
  // Makes this sheet optional. ListSheet throws when the sheet is absent, so the name has to be
  // looked up before it.
  if (latestConfiguration.Find("interstitialsList") == nullptr) return;
  for (const ConfigValue& entry : ListSheet(*this, "interstitialsList")) {
    if (const ConfigRow* row = entry.AsObject()) {
      interstitialsDictionary = *row;
      return;
    }
  }
}

// The sheet is required. If ListSheet throws, the assignment never happens and the section from
// the previous parse stays in place.
void ConfigurationManager::ParseSocialList() { socialDictionary = LastRowSection(ListSheet(*this, "socialConfig")); }

// ---- interstitial getters ----

int32_t ConfigurationManager::GetInterstitialsParameter(std::string_view parameter, int32_t defaultValue) const {
  return config_sheets::IntValue(ExtractValue(parameter, InterstitialsSection())).value_or(defaultValue);
}

float ConfigurationManager::GetInterstitialsParameter(std::string_view parameter, float defaultValue) const {
  // A missing cell and one that is no number both end in the default, so callers cannot tell them
  // apart.
  return config_sheets::FloatValue(ExtractValue(parameter, InterstitialsSection())).value_or(defaultValue);
}

// Only a text can decide the flag. "TRUE" reads as true, while "yes" is no boolean text and gives
// the default, as an empty or non-text cell does.
bool ConfigurationManager::GetInterstitialsParameter(std::string_view parameter, bool defaultValue) const {
  const std::string* text = ExtractValue(parameter, InterstitialsSection()).AsString();
  if (text == nullptr || text->empty()) return defaultValue;
  return config_sheets::StandardBool(*text).value_or(defaultValue);
}

int32_t ConfigurationManager::GetInterstitialsTriggerPercent(std::string_view id) const {
  // Goes through ParseABTest, so the percentage can be split by test group. A plain number such as
  // 12 is read as it stands.
  return ParseABTest(id, InterstitialsSection(), 0);
}

bool ConfigurationManager::AdBreakIsEnabled() {
  // Read again on the first call after the A/B-dependent parse.
  if (adBreakIsEnabled && abTestedDataReady) return *adBreakIsEnabled;
  adBreakIsEnabled = ParseABTest("adBreakIsEnabled", InterstitialsSection(), false);
  return *adBreakIsEnabled;
}

// ---- social getters ----

int32_t ConfigurationManager::GetSocialParameter(std::string_view parameter, int32_t defaultValue) const {
  return ExtractIntFromDictionary(parameter, SocialSection(), defaultValue);
}

std::string ConfigurationManager::GetSocialParameter(std::string_view parameter, const std::string& defaultValue) const {
  // An empty text counts as not set here, so a sheet cannot use "" to blank out a default.
  return NonEmpty(ExtractNullableString(parameter, SocialSection())).value_or(defaultValue);
}

bool ConfigurationManager::GetSocialParameter(std::string_view parameter, bool defaultValue) const {
  auto text = NonEmpty(ExtractNullableString(parameter, SocialSection()));
  if (!text) return defaultValue;
  return config_sheets::StandardBool(*text).value_or(defaultValue);
}

int32_t ConfigurationManager::GetAbTestedSocialParameter(std::string_view parameter, int32_t defaultValue) const {
  return ParseABTest(parameter, SocialSection(), defaultValue);
}

std::string ConfigurationManager::GetFreeGiftUserId() const {
  using Category = ServerData::ServerCategory;
  // The callable is tested before the call, because it may not be set. Without it, or when it has
  // no answer, the category is taken as 0.
  const auto category = static_cast<Category>(
      ConfigurationServices::currentServerCategory ? ConfigurationServices::currentServerCategory().value_or(0) : 0);
  // Whatever is neither Staging nor Live, such as Test or Local, shares the development key.
  const char* key = category == Category::Staging ? "freeGiftUserIdStaging"
                    : category == Category::Live  ? "freeGiftUserIdLive"
                                                  : "freeGiftUserIdDevelopment";
  auto id = NonEmpty(ExtractNullableString(key, SocialSection()));
  if (id) return *id;
  // The built-in ids know only two cases: Staging has its own key in the sheet but falls back to
  // the same id as the development servers.
  return category == Category::Live ? freeGiftUserIdLive : freeGiftUserIdOther;
}

std::string ConfigurationManager::GetFreeGiftDisplayName() const {
  return NonEmpty(ExtractNullableString("freeGiftDisplayName", SocialSection())).value_or(freeGiftDisplayName);
}

// On unless the cell holds a text that reads as false. A missing key reads as the "none" text and
// gives true, and so does an unreadable word such as "no". A cell that is not a text throws
// instead of falling back.
bool ConfigurationManager::FacebookLike_GetAreEnabled() const {
  const std::string* text = ExtractValue("isFacebookLikeEnabled", SocialSection()).AsString();
  if (text == nullptr) throw ConfigurationFormatError("social parameter 'isFacebookLikeEnabled' is not a text");
  if (*text == NONE_TEXT) return true;
  return config_sheets::StandardBool(*text).value_or(true);
}

std::string ConfigurationManager::GetWhatsappUrl() const {
  // A missing key reads as the text "none", which is kept.
  const std::string* text = ExtractValue("whatsappUrl", SocialSection()).AsString();
  if (text == nullptr || text->empty()) return whatsappShareUrl;
  return *text;
}

// ---- rewarded videos ----

void ConfigurationManager::ParseVideoAds() {
  // Cleared before the sheet is looked up, so a configuration without "videoAds" leaves no videos
  // from an earlier one. The map is then filled in place, and rows stored before a throw stay in
  // it.
  videoAdsDatas.clear();
  const ConfigList* rows = GetSheetData("videoAds");
  if (rows == nullptr) return;
  config_sheets::ForEachRowStrict("videoAds", *rows, [&](const ConfigRow& row) {
    auto video = std::make_shared<VideoAdsData>(RequiredInt(*this, row, "id"));
    video->Type = config_sheets::RequiredEnum<VideoAdsData::VideoAdsType>(*this, row, "type");
    // Without an "enabled" cell the video is stored but off. The cell and the daily maximum may be
    // A/B tested; the RequiredInt fields must be in the row.
    video->IsEnabled = ParseABTest("enabled", row, false);
    video->Prize = RequiredInt(*this, row, "prize");
    video->Chance = RequiredInt(*this, row, "chance");
    // The key has to match the spelling used in the sheet. A row without it allows 20 a day.
    video->DailyMax = ParseABTest("daylyMax", row, 20);
    video->MinDay = RequiredInt(*this, row, "minDay");
    video->TimeFromLast = RequiredInt(*this, row, "timeFromLast");
    // emplace does not overwrite, so a false second member means the type is already taken. Types
    // must be unique because the lookup below is by type alone; the id plays no part in it.
    if (!videoAdsDatas.emplace(video->Type, video).second) throw RowError("type", "a second video of the same type");
  });
}

// Returns null for a type without a row, which the getters below turn into false or 0. The shared
// pointer keeps the record alive for a caller even after a new parse has cleared the map.
std::shared_ptr<VideoAdsData> ConfigurationManager::VideoAds_Getdata(VideoAdsData::VideoAdsType type) const {
  auto it = videoAdsDatas.find(type);
  return it == videoAdsDatas.end() ? nullptr : it->second;
}
// Needs both a row and its enabled flag. The numeric getters look only for the row, so a disabled
// video still reports its limits and prize.
bool ConfigurationManager::VideoAds_GetAreEnabled(VideoAdsData::VideoAdsType type) const {
  auto video = VideoAds_Getdata(type);
  return video != nullptr && video->IsEnabled;
}
int32_t ConfigurationManager::VideoAds_GetMinPerDay(VideoAdsData::VideoAdsType type) const {
  auto video = VideoAds_Getdata(type);
  return video != nullptr ? video->MinDay : 0;
}
int32_t ConfigurationManager::VideoAds_GetMaxPerDay(VideoAdsData::VideoAdsType type) const {
  auto video = VideoAds_Getdata(type);
  return video != nullptr ? video->DailyMax : 0;
}
int32_t ConfigurationManager::VideoAds_GetRewards(VideoAdsData::VideoAdsType type) const {
  auto video = VideoAds_Getdata(type);
  return video != nullptr ? video->Prize : 0;
}

// ---- consents and attribution ----

namespace {

// A consent group's sheet, handed to its group only when the sheet is there.
void ParseConsentSheet(const ConfigurationManager& m, const char* sheet) {
  const auto& consentGroup = ConfigurationManager::hooks().consentGroupParsed;
  if (!consentGroup) return;
  // With no sheet the hook is not called, so the group keeps what it was given before. A sheet
  // whose last row is no object does call it, with nullopt.
  if (const ConfigList* rows = m.GetSheetData(sheet)) consentGroup(sheet, LastRowSection(*rows));
}

}  // namespace

void ConfigurationManager::ParseConsentsParams() {
  if (!hooks().consentGroupParsed) return;
  ParseConsents_Idfa();
  ParseConsents_PrivacyPolicy();
  ParseConsents_TargetedAds();
  ParseConsents_GeneralConsentsParameters();
}

// The sheet name is also the first argument of the hook, which tells the groups apart by it. A
// name changed here has to change on the receiving side too.
void ConfigurationManager::ParseConsents_Idfa() { ParseConsentSheet(*this, "consentsIdfa"); }
void ConfigurationManager::ParseConsents_PrivacyPolicy() { ParseConsentSheet(*this, "consentsPrivacyPolicy"); }
void ConfigurationManager::ParseConsents_TargetedAds() { ParseConsentSheet(*this, "consentsTargetedAds"); }
void ConfigurationManager::ParseConsents_GeneralConsentsParameters() { ParseConsentSheet(*this, "consentsGeneral"); }

void ConfigurationManager::ParseAdjustEvents() {
  const ConfigList* rows = GetSheetData("adjustEvents");
  if (rows == nullptr) return;
  // Collected locally and handed over only after the last row, so a bad row throws before the
  // receiver's tokens are touched.
  std::map<std::string, std::string> tokens;
  for (size_t i = 0; i < rows->size(); ++i) {
    const ConfigValue& entry = (*rows)[i];
    // A null row is skipped as a gap; another row that is not an object is an error and is
    // reported with its index.
    if (entry.IsNull()) continue;
    const ConfigRow* row = entry.AsObject();
    if (row == nullptr) throw ConfigurationFormatError("adjustEvents row " + std::to_string(i) + " is not an object");
    // Plain assignment lets a later row replace an earlier one with the same id. A row without a
    // token still registers its id, with an empty text.
    tokens[ExtractStringFromDictionary("id", *row, "")] = ExtractStringFromDictionary("androidToken", *row, "");
  }
  if (hooks().adjustEventsParsed) hooks().adjustEventsParsed(std::move(tokens));
}
