// The What's New rules: the one notice that applies to this client.
#include <climits>
#include <exception>

#include "config/ConfigurationManager.h"
#include "engine/TypeRegistry.h"
#include "platform/Regex.h"

ENGINE_REGISTER_ENUM(WhatsNew::WhatsNewData::ActionContinue, Close, OpenShop, OpenCustomize, OpenLuckyShot,
                     OpenSpinAndWin, OpenBalls, OpenSkills, OpenKits, OpenCareer, OpenUrl, OpenStorePage, OpenTrails,
                     OpenEmotes, OpenLeaderboard, OpenClubs, ClubsTutorial);

namespace {

// The cast to unsigned char matters because std::tolower is undefined for negative values, which a
// plain char may hold for non-ASCII bytes.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Scans the sheet once and keeps the row with the lowest priority from 0 to 9999 whose client
// version range fits. If no row qualifies, the rule of an earlier parse stays; a missing sheet
// clears it.
void ConfigurationManager::ParseWhatsNewRules() {
  using WhatsNew::WhatsNewData;
  // Cleared before the sheet is looked up, so that a missing sheet doesn't make GetWhatsNewRules
  // parse again at the next call.
  WHATSNEW_RULES_PARSE_NEEDED = false;
  const ConfigList* rows = GetSheetData("whatsNewRules");
  if (rows == nullptr) {
    whatsNewRulesData.reset();
    return;
  }
  int32_t best = 10000;
  for (const ConfigValue& entry : *rows) {
    const ConfigRow* row = entry.AsObject();
    if (row == nullptr) continue;
    const int32_t priority = ExtractIntFromDictionary("priority", *row, -1);
    const int32_t clientMax = ExtractIntFromDictionary("clientMaxVersion", *row, INT32_MAX);
    const int32_t clientMin = ExtractIntFromDictionary("clientMinVersion", *row, INT32_MIN);
    // The strict comparison keeps the first row among equals: after a row of priority 2, best is
    // 2, so a later 2 is skipped and a 1 still wins. A row without a priority has -1 and is
    // dropped.
    if (priority < 0 || priority >= best) continue;
    // Both ends of the range are inclusive, and while the client version is unknown the range
    // excludes no row.
    if (WhatsNewData::ClientVersion &&
        (WhatsNewData::ClientVersion->newValue < clientMin || WhatsNewData::ClientVersion->newValue > clientMax))
      continue;
    WhatsNew::WhatsNewConfigRulesData r;
    r.clientMinVersion = clientMin;
    r.clientMaxVersion = clientMax;
    // These version, level and date limits are copied into the rule; they play no part in choosing
    // it here.
    r.configMinVersion = ExtractIntFromDictionary("configMinVersion", *row, INT32_MIN);
    r.configMaxVersion = ExtractIntFromDictionary("configMaxVersion", *row, INT32_MAX);
    r.playerMinLevel = ExtractIntFromDictionary("playerMinLevel", *row, 0);
    r.playerMaxLevel = ExtractIntFromDictionary("playerMaxLevel", *row, 1000);
    r.startDate = ExtractGenericDateTimeFromDictionary("startDate", *row);
    r.endDate = ExtractGenericDateTimeFromDictionary("endDate", *row);
    r.fadeToBlackBeforeAction = ExtractBoolFromDictionary("fadeToBlack", *row, false);
    r.actionContinue = ExtractEnumFromDictionary("actionContinue", *row, WhatsNewData::ActionContinue::Close);
    r.canClose = ExtractBoolFromDictionary("canClose", *row, false);
    r.headerTemplateName = ExtractStringFromDictionary("headerPrefabName", *row, "");
    r.titleId = ExtractStringFromDictionary("titleId", *row, "");
    r.descriptionId = ExtractStringFromDictionary("descriptionId", *row, "");
    r.buttonId = ExtractStringFromDictionary("buttonId", *row, "");
    r.updateVersion = QRT::JSON::Json::FormatFloat(ExtractFloatFromDictionary("updateVersion", *row, 0.0f));
    r.extraDataElement = ExtractStringFromDictionary("extraDataElement", *row, "");
    r.extraDataButton = ExtractStringFromDictionary("extraDataButton", *row, "");
    r.secondsBeforePopupClosing = ExtractFloatFromDictionary("secondsBeforePopupClosing", *row, 0.0f);
    r.showCollectParticles = ExtractBoolFromDictionary("showCollectParticles", *row, true);
    if (row->Contains("abTestData")) r.showABTest = ParseABTest("abTestData", *row, true);
    r.abTestParam = ExtractStringFromDictionary("abTestDataTrigger", *row, "");
    r.priority = priority;
    whatsNewRulesData = std::move(r);
    best = priority;
  }
}

const std::optional<WhatsNew::WhatsNewConfigRulesData>& ConfigurationManager::GetWhatsNewRules() {
  if (WHATSNEW_RULES_PARSE_NEEDED) ParseWhatsNewRules();
  return whatsNewRulesData;
}

std::optional<std::string> ConfigurationManager::FindShopSectionId(const std::string& sectionId) const {
  if (sectionId.empty() || !shopSectionsList) return std::nullopt;
  const std::string wanted = Lower(sectionId);
  // Walks from the back, so when two ids differ only in letter case the later entry wins; null
  // entries are skipped.
  for (auto it = shopSectionsList->rbegin(); it != shopSectionsList->rend(); ++it) {
    if (*it && Lower((*it)->sectionID) == wanted) return (*it)->sectionID;
  }
  return std::nullopt;
}

// Accepts http or https in any letter case, a host that starts and ends with a letter or digit, an
// optional port of one to five digits, and an optional path, query or fragment without whitespace.
bool ConfigurationManager::IsOpenableUrl(const std::string& address) {
  // The address comes from downloaded data: only a plain web address may reach the opener.
  static const platform::Regex pattern(R"(^(?i:https?)://[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?(?::[0-9]{1,5})?(?:[/?#][^\s]*)?$)");
  if (address.size() > 2048) return false;
  // An exception from the pattern match counts as a refusal and doesn't reach the caller.
  try {
    return pattern.IsMatch(address);
  } catch (const std::exception&) {
    return false;
  }
}
