// Promotion packs and their extra data, cross promotions, the lobby button's
// promotions, the newsfeed settings and the ruled actions.

#include <cmath>

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"

using config_sheets::RowError;

namespace {

// A cell that holds no text gives none and is not converted. The pack ids go through ValueText
// instead, so a bundleId of 7 reads as none while an id of 42 becomes the key "42".
std::optional<std::string> TextOf(const ConfigValue& value) {
  if (const std::string* text = value.AsString()) return *text;
  return std::nullopt;
}

// A column of the row when it holds a text; none without the column.
std::optional<std::string> OptionalText(const ConfigurationManager& m, const ConfigRow& row, std::string_view key) {
  // The column has to be checked first. For a missing column ExtractValue hands back a value whose
  // text is "none", so without this line the caller would get that word instead of an empty
  // optional.
  if (!row.Contains(key)) return std::nullopt;
  return TextOf(m.ExtractValue(key, row));
}

// Whole seconds since 1970, rounded, whatever the value's kind.
int64_t ToLongSeconds(const platform::DateTime& date) {
  // A tick is 100 ns, so 1e7 of them make a second: 1970-01-02 lies 864,000,000,000 ticks after
  // the epoch and gives 86400. Halves round away from zero, so 1.5 s gives 2.
  const double ticks = static_cast<double>(date.Ticks() - platform::DateTime::UnixEpochTicks);
  return static_cast<int64_t>(std::llround(ticks / 1e7));
}

}  // namespace

// ---- promotion packs ----

void ConfigurationManager::ParsePromoData() {
  // Cleared before the sheet is looked up, so a configuration with neither sheet leaves no packs
  // behind. A row that throws leaves the rows before it in the dictionary.
  promoDictionary.clear();
  // Presence decides, not content: an empty "specialPacks" still hides "promoData", and the two
  // are never merged.
  const char* sheet = GetSheetData("specialPacks") != nullptr ? "specialPacks" : "promoData";
  const ConfigList* rows = GetSheetData(sheet);
  if (rows == nullptr) return;
  config_sheets::ForEachRowStrict(sheet, *rows, [&](const ConfigRow& row) {
    // Only the id is read here. The other cells are interpreted by the getters on each call, so a
    // levelMin of "x" passes the parse and later reads as the fall-back 2.
    const std::string id = ValueText(ExtractValue("id", row));
    if (!promoDictionary.emplace(id, row).second) throw RowError("id", "promotion '" + id + "' is already defined");
  });
}

// Null means that the promotion is unknown. A known pack without the column still gives a value,
// the text "none". The pointer may lead into promoDictionary, so don't hold it across
// ParsePromoData, which clears the rows.
const ConfigValue* ConfigurationManager::PromoCell(const std::string& promoId, std::string_view column) const {
  auto promo = promoDictionary.find(promoId);
  if (promo == promoDictionary.end()) return nullptr;
  return &ExtractValue(column, promo->second);
}

// The fall-back covers an unknown promotion and a cell that is no number alike. With fall-back 2,
// "4" gives 4 and "x" gives 2.
int32_t ConfigurationManager::PromoInt(const std::string& promoId, std::string_view column, int32_t fallback) const {
  const ConfigValue* cell = PromoCell(promoId, column);
  if (cell == nullptr) return fallback;
  return config_sheets::IntValue(*cell).value_or(fallback);
}

std::optional<std::string> ConfigurationManager::GetPromoBundleId(const std::string& promoId) const {
  const ConfigValue* cell = PromoCell(promoId, "bundleId");
  if (cell == nullptr) {
    // Promotion ids come from the server.
    engine::Debug::LogWarning("[ConfigurationManager] no promotion '" + promoId + "' for its bundle");
    return std::nullopt;
  }
  return TextOf(*cell);
}

int32_t ConfigurationManager::GetPromoLevelMin(const std::string& promoId) const { return PromoInt(promoId, "levelMin", 2); }
int32_t ConfigurationManager::GetPromoLevelMax(const std::string& promoId) const { return PromoInt(promoId, "levelMax", -1); }
int32_t ConfigurationManager::GetPromoDuration(const std::string& promoId) const {
  return PromoInt(promoId, "duration", 86400);
}
int32_t ConfigurationManager::GetPromoDiscountValue(const std::string& promoId) const {
  return PromoInt(promoId, "discountValue", 70);
}

// There are three outcomes: an unknown promotion gets "0,3,6", a pack without the column gets the
// text "none", and a cell that is not a text gives an empty optional.
std::optional<std::string> ConfigurationManager::GetPromoRewardTriggers(const std::string& promoId) const {
  const ConfigValue* cell = PromoCell(promoId, "rewardTriggers");
  if (cell == nullptr) return std::string("0,3,6");
  return TextOf(*cell);
}

// Anything unclear counts as inactive: an unknown promotion, a cell that is no text, or a text
// StandardBool can't read. " TRUE " is accepted despite its spaces and capitals, "yes" is not.
bool ConfigurationManager::IsPromoActive(const std::string& promoId) const {
  const ConfigValue* cell = PromoCell(promoId, "isActive");
  const std::string* text = cell != nullptr ? cell->AsString() : nullptr;
  return text != nullptr && config_sheets::StandardBool(*text).value_or(false);
}

// Looks in extraProductsDictionary and not in the packs, so the result doesn't depend on
// ParsePromoData. A null entry counts as 0, like a missing one.
int32_t ConfigurationManager::GetPromoBundleNumber(const std::string& id) const {
  auto extra = extraProductsDictionary.find(id);
  return extra == extraProductsDictionary.end() || extra->second == nullptr ? 0 : extra->second->NumberOfProducts;
}

// Unlike the pack getters this has no fall-back and throws. The member is assigned after the
// check, so a failed parse keeps the earlier cooldown.
void ConfigurationManager::ParsePromotionPopupCooldownTime() {
  const ConfigValue& value = ExtractValue("promotionPopUpCooldownTime", GeneralSection());
  auto seconds = config_sheets::IntValue(value);
  if (!seconds) throw ConfigurationFormatError("promotionPopUpCooldownTime is missing or not an integer");
  promotionPopupCooldownTime = *seconds;
}

// ---- promotion extras ----

void ConfigurationManager::ParsePromoExtraData() {
  const ConfigList* rows = GetSheetData("promoExtraData");
  if (rows == nullptr) return;
  // Collected locally and handed over in one go, so a row that throws midway never gives the
  // receiver half a sheet.
  std::map<std::string, PromoExtraData::Info> data;
  config_sheets::ForEachRowStrict("promoExtraData", *rows, [&](const ConfigRow& row) {
    std::optional<std::string> id = ExtractNullableString("promoId", row);
    // The first row of a promotion wins.
    if (!id || id->empty() || data.count(*id)) return;
    // The five flags go by position and are all booleans, so a swapped pair would still compile.
    // Keep their order equal to that of the constructor of Info.
    data.emplace(*id, PromoExtraData::Info(ExtractBoolFromDictionary("hasBubble", row, true),
                                           ExtractBoolFromDictionary("blocksTierPromo", row, true),
                                           ExtractBoolFromDictionary("isTimeframePromo", row, false),
                                           ExtractBoolFromDictionary("isPomPromo", row, false),
                                           ExtractBoolFromDictionary("popupCanBeDismissedOnTap", row, true)));
  });
  // An empty result is not handed over, so the receiver keeps the data it already had.
  if (!data.empty() && hooks().promoExtraDataParsed) hooks().promoExtraDataParsed(std::move(data));
}

void ConfigurationManager::ParseCrossPromoData() {
  std::map<std::string, CrossPromoData::Info> data;
  if (const ConfigList* rows = GetSheetData("crossPromos")) {
    config_sheets::ForEachRowStrict("crossPromos", *rows, [&](const ConfigRow& row) {
      std::optional<std::string> id = OptionalText(*this, row, "promoId");
      if (!id || id->empty()) return;
      // Arguments go by position here too, Android before iOS both for the token flags and for the
      // link tags.
      CrossPromoData::Info info(OptionalText(*this, row, "rewardAndroidStartTrigger"),
                                OptionalText(*this, row, "androidPackageName"),
                                ExtractIntFromDictionary("rewardProductId", row, 0),
                                ExtractBoolFromDictionary("appendTokenAndroid", row, false),
                                ExtractBoolFromDictionary("appendTokenIOS", row, false),
                                OptionalText(*this, row, "androidCrossPromoLinkTag"),
                                OptionalText(*this, row, "iOSCrossPromoLinkTag"));
      // A repeated id is an error here, whereas ParsePromoExtraData skips it. The throw comes
      // before the hook is called, so the receiver sees nothing of the sheet.
      if (!data.emplace(*id, std::move(info)).second)
        throw RowError("promoId", "cross promotion '" + *id + "' is already defined");
    });
  }
  if (!data.empty() && hooks().crossPromoDataParsed) hooks().crossPromoDataParsed(std::move(data));
}

void ConfigurationManager::ParseLobbyButtonExtraData() {
  const ConfigList* rows = GetSheetData("lobbyButtonExtraData");
  if (rows == nullptr) return;
  Services::Promotions::LobbyButton::LobbyButtonExtraDataByPromoId data;
  config_sheets::ForEachRowStrict("lobbyButtonExtraData", *rows, [&](const ConfigRow& row) {
    std::optional<std::string> id = ExtractNullableString("promoId", row);
    if (!id || id->empty()) return;
    auto start = ExtractGenericDateTimeFromDictionary("startDate", row);
    auto end = ExtractGenericDateTimeFromDictionary("endDate", row);
    // Both dates are required; a row with only a startDate is dropped without an error.
    if (!start || !end) return;
    Services::Promotions::LobbyButton::LobbyButtonExtraData extra;
    extra.startDateTimeStamp = ToLongSeconds(*start);
    extra.endDateTimeStamp = ToLongSeconds(*end);
    // Equal stamps pass: 10:00:00 to 10:00:00 on one day is kept, while 2026-05-02 to 2026-05-01
    // is dropped.
    if (extra.endDateTimeStamp < extra.startDateTimeStamp) return;
    extra.promoId = id;
    std::optional<std::string> android = ExtractNullableString("appBundleIdAndroid", row);
    // The Android id is preferred wherever it is filled in, with no look at the running platform.
    // A blank cell counts as missing and leads to appBundleId.
    extra.applicationBundleId = android && !android->empty() ? android : ExtractNullableString("appBundleId", row);
    extra.isOneTimeOnly = ExtractBoolFromDictionary("isOneTimeOnly", row, false);
    // Assignment lets the last valid row of a promotion win, the opposite of ParsePromoExtraData.
    data[*id] = std::move(extra);
  });
  // Called with an empty map too, so a sheet that is present but has no usable rows clears the
  // button's data.
  if (hooks().lobbyButtonExtraDataParsed) hooks().lobbyButtonExtraDataParsed(std::move(data));
}

// ---- newsfeed and ruled actions ----

void ConfigurationManager::ParseNewsfeedConfig() {
  const ConfigList* rows = GetSheetData("newsfeedConfig");
  // Without a first row the hook is not called, and rows after the first are never looked at.
  if (rows == nullptr || rows->empty()) return;
  const ConfigRow& row = config_sheets::AsRow(rows->front());
  NewsfeedConfigData data;
  data.videoTimeoutSeconds = ExtractFloatFromDictionary("videoTimeoutSeconds", row, 2.0f);
  data.minimumRam = ExtractFloatFromDictionary("minimumRam", row, 0.0f);
  data.minimumCpuCores = ExtractFloatFromDictionary("minimumCpuCores", row, 0.0f);
  data.minimumAndroidVersion = ExtractNullableString("minimumAndroidVersion", row);
  data.minimumIosVersion = ExtractNullableString("minimumIosVersion", row);
  if (hooks().newsfeedParsed) hooks().newsfeedParsed(std::move(data));
}

void ConfigurationManager::ParseRuledActions() {
  const ConfigList* rows = GetSheetData("ruledActions");
  if (rows == nullptr) return;
  const int32_t clientVersion = ClientVersionId();
  std::vector<Vel_RuledActions::Utils::RuleConfiguration> rules;
  config_sheets::ForEachRowStrict("ruledActions", *rows, [&](const ConfigRow& row) {
    // A missing maxClientVersion defaults to the client's own version, so that test can't fail.
    // For client 4 a row with range 2 to 3 is skipped (4 > 3), and one with only a minimum of 2
    // stays.
    if (clientVersion < ExtractIntFromDictionary("minClientVersion", row, 0) ||
        clientVersion > ExtractIntFromDictionary("maxClientVersion", row, clientVersion))
      return;
    Vel_RuledActions::Utils::RuleConfiguration rule;
    // A disabled rule is still handed over with its flag; only the version range drops rows.
    rule.IsEnabled = ExtractBoolFromDictionary("isEnabled", row, true);
    rule.RuleAction = ExtractStringFromDictionary("ruleAction", row, "");
    rule.RuleJson = ExtractStringFromDictionary("rule", row, "");
    rule.SuppressionRuleJson = ExtractStringFromDictionary("suppressionRule", row, "");
    rule.EventName = ExtractStringFromDictionary("eventName", row, "");
    rules.push_back(std::move(rule));
  });
  // An empty list is handed over as well, so rules that no longer fit the client version don't
  // linger.
  if (hooks().ruledActionsParsed) hooks().ruledActionsParsed(rules);
}
