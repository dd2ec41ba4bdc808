// The general section ("generalList"): single values read by key, the
// statics its parse sets, the typed getters and the A/B-tested switches.

#include <cctype>

#include "config/ConfigurationHooks.h"
#include "config/ConfigurationManager.h"
#include "config/SheetRows.h"
#include "engine/Debug.h"
#include "persistence/PlayerData.h"
#include "platform/Regex.h"

namespace {

using config_sheets::FloatValue;
using config_sheets::IntValue;

// Empty when the text is no boolean, so each caller chooses its own fallback.
std::optional<bool> ReadsAsBool(std::string_view text) { return config_sheets::StandardBool(text); }

// The row is static because GeneralSection returns a reference to it, which has to outlive the
// call.
const ConfigRow& EmptyRow() {
  static const ConfigRow empty;
  return empty;
}

}  // namespace

// ---- the section ----

const ConfigRow& ConfigurationManager::GeneralSection() const {
  // Callers need no null check: as long as no section is stored they look up their key in an empty
  // row and take the same path as for a missing key.
  return generalDictionary ? *generalDictionary : EmptyRow();
}

// Stores the general section and then sets the values that are pushed out at parse time rather
// than read on demand. The section has to be in place first, because ParseDisableCameraFix and the
// extractions below all read it through GeneralSection.
void ConfigurationManager::ParseGeneralList() {
  const ConfigList& rows = config_sheets::Required(*this, "generalList");
  // The sheet is fetched before the old section is dropped, so an exception from that lookup
  // leaves the earlier section in use.
  generalDictionary.reset();
  for (const ConfigValue& entry : rows) {
    if (const ConfigRow* row = entry.AsObject()) {
      // The last entry decides; rows are not merged. Two objects leave the second one, while an
      // object followed by a plain value leaves no section at all. The row is copied, so the
      // section does not depend on the sheet's lifetime.
      generalDictionary = *row;
    } else {
      generalDictionary.reset();
    }
  }
  const ConfigRow& g = GeneralSection();
  DisableCameraFix = ParseDisableCameraFix();
  PlayerData::MORE_UNLOCK_LEVEL = ExtractIntFromDictionary("careerUnlockLevel", g, 2);
  Hooks::GeneralSettings settings;
  settings.luckyShotUnlockLevel = ExtractIntFromDictionary("luckyShotUnlockLvl", g, 4);
  settings.careerTierPopupAutoOpen = ExtractIntFromDictionary("careerTierPopupAutoOpen", g, 1) > 0;
  // The Contains checks leave these settings untouched when the key is absent, so whoever receives
  // them can tell "not configured" from a configured value. The fallback passed to the extraction
  // only matters for a key that is there.
  if (g.Contains("targetWindowTime")) settings.targetWindowTime = ExtractFloatFromDictionary("targetWindowTime", g, 0.1f);
  if (g.Contains("enableOpponentProfile"))
    settings.enableOpponentProfile = ExtractBoolFromDictionary("enableOpponentProfile", g, false);
  // The hook runs before the two heights below are updated, so code called from it still sees the
  // heights of the previous parse.
  if (hooks().generalSettings) hooks().generalSettings(settings);
  // The current height is passed as the default, so a section without the key keeps the value
  // already in use.
  if (g.Contains("heightForDirectShotSR"))
    heightForDirectShotSR = ExtractFloatFromDictionary("heightForDirectShotSR", g, heightForDirectShotSR);
  if (g.Contains("heightForDirectShotFK"))
    heightForDirectShotFK = ExtractFloatFromDictionary("heightForDirectShotFK", g, heightForDirectShotFK);
}

// Only a text cell can switch this on. A cell of another type, "none" or a text that is no boolean
// gives false.
bool ConfigurationManager::ParseDisableCameraFix() const {
  const std::string* text = ExtractValue("disableCameraFix", GeneralSection()).AsString();
  if (text == nullptr || *text == NONE_TEXT) return false;
  return ReadsAsBool(*text).value_or(false);
}

// Not part of ParseGeneralList, so it needs its own call once the section has been stored; without
// a section it sets 4 seconds.
void ConfigurationManager::ParseMaxTimeToWaitForLoadInRamOfItems() {
  maxTimeForLoadInRam = ExtractFloatFromDictionary("loadInRamMaxTimeMatchMaking", GeneralSection(), 4.0f);
}

// ---- generic getters ----

namespace {

// Integer conversion of a general key; a format error when it does not convert.
int32_t GeneralInt(const ConfigurationManager& m, std::string_view key) {
  const ConfigValue& value = m.ExtractValue(key, m.GeneralSection());
  if (auto number = IntValue(value)) return *number;
  throw ConfigurationFormatError("general parameter '" + std::string(key) + "' is not an integer ('" +
                                 ConfigurationArchive::ValueText(value) + "')");
}

// For the getters that pages and handlers call long after the parse: a value
// that does not read keeps the default rather than breaking off the caller.
int32_t GeneralIntOr(const ConfigurationManager& m, std::string_view key, int32_t def) {
  try {
    return GeneralInt(m, key);
  } catch (const ConfigurationFormatError& e) {
    // Only format errors are turned into the default; other exceptions still reach the caller.
    config_sheets::WarnUnreadableOnce("general", key, e.what());
    return def;
  }
}

// Gives nothing for a missing or unreadable value, without a warning, so the fallback stays
// visible at the place of the call.
std::optional<int32_t> TryGeneralInt(const ConfigurationManager& m, std::string_view key) {
  return IntValue(m.ExtractValue(key, m.GeneralSection()));
}

std::optional<float> TryGeneralFloat(const ConfigurationManager& m, std::string_view key) {
  return FloatValue(m.ExtractValue(key, m.GeneralSection()));
}

// The cell must be a text ("none" for a missing key).
const std::string& GeneralText(const ConfigurationManager& m, std::string_view key) {
  const std::string* text = m.ExtractValue(key, m.GeneralSection()).AsString();
  if (text == nullptr) throw ConfigurationFormatError("general parameter '" + std::string(key) + "' is not a text");
  return *text;
}

}  // namespace

// With isABTest set, the default is returned until the A/B data is ready, even if the section
// already holds a value for the key. Without it the cell is read directly, whatever the state of
// that data.
int32_t ConfigurationManager::GetGeneralParameter(std::string_view parameter, int32_t defaultValue, bool isABTest) const {
  if (!isABTest) return ExtractIntFromDictionary(parameter, GeneralSection(), defaultValue);
  if (!abTestedDataReady) return defaultValue;
  return ParseABTest(parameter, GeneralSection(), defaultValue);
}

// Quiet on bad input: a missing key or a cell that is no number gives the default, without an
// exception.
float ConfigurationManager::GetGeneralParameter(std::string_view parameter, float defaultValue) const {
  return TryGeneralFloat(*this, parameter).value_or(defaultValue);
}

// Accepts only text cells. An empty text, "none" or anything else that is no boolean gives the
// default.
bool ConfigurationManager::GetGeneralParameter(std::string_view parameter, bool defaultValue) const {
  const std::string* text = ExtractValue(parameter, GeneralSection()).AsString();
  if (text == nullptr || text->empty()) return defaultValue;
  return ReadsAsBool(*text).value_or(defaultValue);
}

// Only a cell that is empty or not a text gives the default. A missing key yields "none", which is
// returned as it is, so callers must handle it, as GetGeneralRegex does. Pass the default as a
// std::string: among these overloads a bare literal would pick the bool one, because pointer to
// bool is a standard conversion and ranks above building a string.
std::string ConfigurationManager::GetGeneralParameter(std::string_view parameter, const std::string& defaultValue) const {
  const std::string* text = ExtractValue(parameter, GeneralSection()).AsString();
  if (text == nullptr || text->empty()) return defaultValue;
  return *text;
}

int32_t ConfigurationManager::GetInt(std::string_view id, int32_t defaultValue) const {
  return ExtractIntFromDictionary(id, GeneralSection(), defaultValue);
}

float ConfigurationManager::GetFloat(std::string_view id, float defaultValue) const {
  return ExtractFloatFromDictionary(id, GeneralSection(), defaultValue);
}

// Takes no default, so a value that cannot be read throws. Real booleans come first, then numbers,
// where anything but 0 is true (0.5 is, 0 is not), and last the texts that StandardBool knows.
bool ConfigurationManager::GetBool(std::string_view id) const {
  const ConfigValue& value = ExtractValue(id, GeneralSection());
  if (const bool* b = value.AsBool()) return *b;
  if (value.IsNumber()) return value.ToDouble() != 0.0;
  if (const std::string* text = value.AsString())
    if (auto b = ReadsAsBool(*text)) return *b;
  throw ConfigurationFormatError("general parameter '" + std::string(id) + "' is not a boolean ('" +
                                 ValueText(value) + "')");
}

// Goes through ValueText and so also returns cells that are not texts, such as a number, in
// written form.
std::string ConfigurationManager::GetString(std::string_view id) const { return ValueText(ExtractValue(id, GeneralSection())); }

// Compiles the configured pattern, or the default when there is none. The result is null if the
// pattern to compile is empty, which can only come from an empty default, so callers passing one
// must check for it.
std::shared_ptr<platform::Regex> ConfigurationManager::GetGeneralRegex(std::string_view key,
                                                                       const std::string& defaultPattern) const {
  std::string pattern = GetGeneralParameter(key, defaultPattern);
  // A missing key arrives as "none", which would otherwise compile as an ordinary pattern matching
  // that word.
  if (pattern == NONE_TEXT) pattern = defaultPattern;
  auto compile = [](const std::string& text) -> std::shared_ptr<platform::Regex> {
    if (text.empty()) return nullptr;
    return std::make_shared<platform::Regex>(text);
  };
  try {
    return compile(pattern);
  } catch (const platform::RegexError& e) {
    engine::Debug::LogWarning("[ConfigurationManager] general parameter '" + std::string(key) +
                              "' is not a usable pattern (" + e.what() + "); using the default");
    // This second compile is outside the try block, so a default that is itself invalid lets the
    // RegexError out to the caller.
    return compile(defaultPattern);
  }
}

// ---- dedicated getters ----

float ConfigurationManager::GetParsedHeightForDirectShot(Rerora::GameType gameType) const {
  // Penalty kicks have their own height; every other game type shares the second one. Both come
  // from the last ParseGeneralList, not from a fresh look at the section.
  return gameType == Rerora::GameType::PenaltyKicks ? heightForDirectShotFK : heightForDirectShotSR;
}

std::string ConfigurationManager::GetUsernameLimitCharacters() {
  // An empty string marks "not read yet". Once a text is held, later calls no longer look at the
  // section.
  if (usernameLimitCharacters.empty()) usernameLimitCharacters = GetString("usernameLimitCharacters");
  return usernameLimitCharacters;
}

// 0, as the callers show without a configuration, where the key does not read.
int32_t ConfigurationManager::GetUpgradeCashReward() const { return GeneralIntOr(*this, "upgradeCashReward", 0); }
int32_t ConfigurationManager::GetFacebookBonusValue() const { return GeneralIntOr(*this, "facebookBonusCash", 0); }
int32_t ConfigurationManager::GetFakeAvatarIdCharsLimit() const { return GeneralIntOr(*this, "newAvatarIdCharsLimit", 0); }

bool ConfigurationManager::IsUpgradeInfoPopupEnabled() const {
  return ExtractBoolFromDictionary("upgradeInfoPopupEnabled", GeneralSection(), false);
}

// A negative field means "not read yet". Both chances are filled on the first call, whichever one
// is asked for, and are then served from the fields.
float ConfigurationManager::GetBotReplayChance(bool shouldCatch) {
  if (botReplayChanceBase < 0) botReplayChanceBase = ExtractFloatFromDictionary("BReplayChance", GeneralSection(), 0.0f);
  if (botReplayChanceIncremented < 0)
    botReplayChanceIncremented = ExtractFloatFromDictionary("BReplayChanceIncremented", GeneralSection(), 0.0f);
  return shouldCatch ? botReplayChanceBase : botReplayChanceIncremented;
}

int32_t ConfigurationManager::GetMaxConcurrentImageRequests() {
  // Here too a negative value means unread, so the default of 0 counts as an answer and is cached.
  if (maxConcurrentImageRequests < 0)
    maxConcurrentImageRequests = ExtractIntFromDictionary("maxConcurrentImageRequests", GeneralSection(), 0);
  return maxConcurrentImageRequests;
}

// A missing or unreadable bound quietly falls back to its own default, each independently of the
// other.
int32_t ConfigurationManager::GetBotNameRandomMin() const { return TryGeneralInt(*this, "b_name_min").value_or(1000); }
int32_t ConfigurationManager::GetBotNameRandomMax() const { return TryGeneralInt(*this, "b_name_max").value_or(100000); }

// Only a value that reads as a boolean is cached. The false returned for a missing or unreadable
// cell is not, so a later call looks again and picks up a value that has arrived since.
bool ConfigurationManager::AnotherBagButtonIsEnabled() {
  if (anotherBagButtonIsEnabled) return *anotherBagButtonIsEnabled;
  const std::string* text = ExtractValue("openAnotherBagButtonIsEnabled", GeneralSection()).AsString();
  if (text == nullptr) return false;
  auto value = ReadsAsBool(*text);
  if (!value) return false;
  anotherBagButtonIsEnabled = *value;
  return *value;
}

OpenBagSetupData::OpeningPriorityCriteria ConfigurationManager::GetAllBagsPriorityOrder() {
  // The fallback BottomUp is cached like a configured order, so the cell is read once.
  if (!allBagsPriorityOrder)
    allBagsPriorityOrder = ExtractEnumFromDictionary("allBagsPriorityOrderCriteria", GeneralSection(),
                                                     OpenBagSetupData::OpeningPriorityCriteria::BottomUp);
  return *allBagsPriorityOrder;
}

bool ConfigurationManager::GetRateIsEnabled() const {
  const std::string* text = ExtractValue("rateIsEnabled", GeneralSection()).AsString();
  if (text == nullptr) return false;
  // No separate test for "none" is needed: it is no boolean, so value_or turns it into false.
  return ReadsAsBool(*text).value_or(false);
}

// The rate limits are not cached, so each call reflects the current section. The second argument
// is the value used when the key is missing.
int32_t ConfigurationManager::GetRateMinGamesWonSinceStart() const { return GetInt("rateMinGamesWonSinceStart", 5); }
int32_t ConfigurationManager::GetRateMinGamesWonSinceLastPopup() const { return GetInt("rateMinGamesWonSinceLastPopup", 7); }
int32_t ConfigurationManager::GetRateMinConnectionTimeSeconds() const { return GetInt("rateMinConnectionTimeSeconds", 20); }
int32_t ConfigurationManager::GetAndroidInAppReviewMinimumDaysInterval() const {
  return GetInt("androidInAppReviewMinimumDaysInterval", 7);
}
int32_t ConfigurationManager::GetRateNumMinimumSessionStarts() const { return GetInt("rateNumMinimumSessionStarts", 2); }
int32_t ConfigurationManager::GetRateMaxPopupsPerVersion() const { return GetInt("rateMaxPopupsPerVersion", 3); }
int32_t ConfigurationManager::GetRateDaysIntervalBeforeAskingAgain() const {
  return GetInt("rateDaysIntervalBeforeAskingAgain", 7);
}
bool ConfigurationManager::GetRateIntermediatePopupIsEnabledIos() const {
  return ExtractBoolFromDictionary("rateIntermediatePopupIsEnabledIos", GeneralSection(), false);
}
bool ConfigurationManager::GetRateIntermediatePopupIsEnabledAndroid() const {
  return ExtractBoolFromDictionary("rateIntermediatePopupIsEnabledAndroid", GeneralSection(), false);
}
bool ConfigurationManager::GetRateIntermediatePopupIsEnabledAndroidInAppReview() const {
  return ExtractBoolFromDictionary("rateIntermediatePopupIsEnabledAndroidInAppReview", GeneralSection(), false);
}

// The default of 6 also covers a cell that is no integer, since TryGeneralInt reports both cases
// alike.
int32_t ConfigurationManager::ChatPhrasesCount() const { return TryGeneralInt(*this, "chatPhrasesCount").value_or(6); }
int32_t ConfigurationManager::BotChatProb() const { return TryGeneralInt(*this, "botChatProb").value_or(0); }
std::vector<int32_t> ConfigurationManager::NoDerisionChat() const { return ParseChatData("noDerisionChat"); }
bool ConfigurationManager::NoDerisionChatEnabled() const { return GetGeneralParameter("noDerisionChatEnabled", true); }
std::vector<int32_t> ConfigurationManager::GetFacebookInviteLoginLevels() const {
  return ParseChatData("facebookInviteLoginLevels");
}
std::vector<int32_t> ConfigurationManager::GetFacebookInviteSpamRepeatIntervals() const {
  return ParseChatData("facebookInviteSpamRepeatIntervals");
}

// The cell is read as an integer and only then widened to float, so 0 stands for a missing or
// unreadable threshold.
float ConfigurationManager::GetRttValueForCompensation() const {
  return static_cast<float>(TryGeneralInt(*this, "rttCompThreshold").value_or(0));
}
float ConfigurationManager::GetRttValueForCompensationRemove() const {
  return static_cast<float>(TryGeneralInt(*this, "rttCompRemove").value_or(0));
}
int32_t ConfigurationManager::GetMaxWaitingForMatching() const {
  return TryGeneralInt(*this, "maxWatingMatchTime").value_or(60);
}
float ConfigurationManager::GetMaxExitTierTime() const { return TryGeneralFloat(*this, "maxExitTierTime").value_or(0.5f); }

// Unlike most getters here this one has no default and throws when the key is missing or no
// integer. The field is assigned only after a successful read, so a failed call caches nothing and
// the next one tries again.
int32_t ConfigurationManager::GetMaxPingInactivityTime() {
  if (!getMaxPingInactivityTime) getMaxPingInactivityTime = GeneralInt(*this, "maxPingInactivityTime");
  return *getMaxPingInactivityTime;
}

int32_t ConfigurationManager::GetMinPingInactivityTime() {
  if (!getMinPingInactivityTime) getMinPingInactivityTime = GeneralInt(*this, "minPingInactivityTime");
  return *getMinPingInactivityTime;
}

bool ConfigurationManager::IsRealPopulationForced() const {
  return ExtractBoolFromDictionary("realPopulation", GeneralSection(), false);
}
bool ConfigurationManager::IsInviteFriendPopupEnabled() const {
  return ExtractBoolFromDictionary("inviteFriendPopupEnabled", GeneralSection(), false);
}
int32_t ConfigurationManager::GetInviteFriendPopupLevelMin() const { return GetInt("inviteFriendPopupLevelMin", 4); }
bool ConfigurationManager::IsFacebookInvitePrizePopupEnabled() const {
  return ExtractBoolFromDictionary("facebookInvitePrizePopupIsEnable", GeneralSection(), false);
}

// Both outputs are written on every normal return, so callers need not initialize them. The two
// keys belong together: with only one present the result is false and 0. With both, productId is
// filled even if the test comes out as disabled.
void ConfigurationManager::ParseEndlessInfiniteMatchesForCareer(bool& enabled, int32_t& productId) const {
  const ConfigRow& g = GeneralSection();
  enabled = false;
  productId = 0;
  if (!g.Contains("enableEndlessInfiniteMatches") || !g.Contains("endlessInfiniteMatchesProductId")) return;
  enabled = ParseABTest("enableEndlessInfiniteMatches", g, false);
  productId = ExtractIntFromDictionary("endlessInfiniteMatchesProductId", g, 0);
}

bool ConfigurationManager::ParseAreLanguageFlagsEnabled() const {
  // Flags are shown both without a section and without the key; the check covers the time before
  // the first parse.
  if (!generalDictionary) return true;
  return ExtractBoolFromDictionary("enableLanguageFlags_android", *generalDictionary, true);
}

std::string ConfigurationManager::FacebookLike_GetFacebookLikePage() const {
  GeneralText(*this, "facebookLikePage");
  return {};
}

// Stricter than GetRateIsEnabled: a cell that is not a text throws through GeneralText, while
// "none" or an unreadable text gives false.
bool ConfigurationManager::ShowGoldSpinPrice() const {
  const std::string& text = GeneralText(*this, "showGoldSpinPrice");
  if (text == NONE_TEXT) return false;
  return ReadsAsBool(text).value_or(false);
}

// ---- A/B-tested switches ----

int32_t ConfigurationManager::GetCareerRefillLifeTime() const {
  // These switches go to ParseABTest on every call and keep no result, so an answer can change
  // between two calls when the section does. The last argument is the default, and its type sets
  // the kind of value that is read.
  return ParseABTest("careerRefillLifeTimeABTest", GeneralSection(), 7200);
}
bool ConfigurationManager::HasNewCareerLogic() const { return ParseABTest("careerRevampABTest", GeneralSection(), false); }
bool ConfigurationManager::CareerIsEnabled() const { return ParseABTest("careerEnabled", GeneralSection(), true); }
std::string ConfigurationManager::FrameplayAdType() const {
  return ParseABTest("frameplayAdType", GeneralSection(), "Control");
}
bool ConfigurationManager::TimedBagsInCareer() const { return ParseABTest("timedBagsInCareer", GeneralSection(), false); }
int32_t ConfigurationManager::TimedBagsFrequencyPerVictory() const {
  return ParseABTest("timedBagsFrequencyPerVictory", GeneralSection(), 1);
}
bool ConfigurationManager::MiniChatEnabled() const { return ParseABTest("miniChatEnabled", GeneralSection(), true); }
bool ConfigurationManager::MiniChatEnabledForFriendsOnly() const {
  return ParseABTest("miniChatEnabledForFriendsOnly", GeneralSection(), false);
}
bool ConfigurationManager::PomPromosEnabled() const { return ParseABTest("pomPromosEnabled", GeneralSection(), true); }
bool ConfigurationManager::SpinAndWinIsEnabled() const { return ParseABTest("spinAndWinIsEnabled", GeneralSection(), true); }
bool ConfigurationManager::LuckyShotIsEnabled() const { return ParseABTest("luckyShotIsEnabled", GeneralSection(), false); }
bool ConfigurationManager::ShowPlayerLevelInMatchMaking() const {
  return ParseABTest("playerLevelInMatchMaking", GeneralSection(), true);
}
bool ConfigurationManager::CommonBagVideoCardPreloadEnabled() const {
  return ParseABTest("enablePreloadCommonBagVideoCard", GeneralSection(), false);
}
bool ConfigurationManager::PiggyBankIsEnabled() const { return ParseABTest("piggyBankABTest", GeneralSection(), true); }
int32_t ConfigurationManager::BagAdAccellerationTime() const { return ParseABTest("timedBagAds", GeneralSection(), 0); }
bool ConfigurationManager::FreeCoinsRequiresFB() const { return ParseABTest("freeCoinsOnlyFB", GeneralSection(), false); }
bool ConfigurationManager::ProgressiveRewardsPopupIsActive() const {
  return ParseABTest("progressiveRewardsPopup", GeneralSection(), false);
}
bool ConfigurationManager::IosIdfaPopupShouldFollowWelcomePrivacyPolicy() const {
  return ParseABTest("iosIdfaPopupShouldFollowWelcomePrivacyPolicy", GeneralSection(), false);
}

namespace {

// A switch read before the A/B-dependent parse is read again on the first call after it.
bool CachedSwitch(const ConfigurationManager& m, std::optional<bool>& field, std::string_view key) {
  // The held value is returned only while abTestedDataReady is set; before that, each call
  // evaluates the test again and overwrites the field.
  if (field && m.abTestedDataReady) return *field;
  field = m.ParseABTest(key, m.GeneralSection(), false);
  return *field;
}

}  // namespace

// The getters from here on share CachedSwitch, each with a field and key of its own and false as
// the default. They fill that field, which is why they are not const like the switches above.
bool ConfigurationManager::NewUserPanelIsEnabled() { return CachedSwitch(*this, showNewUserPanel, "useNewUserPanel"); }
bool ConfigurationManager::DailyDealsSectionOpenedByFreeCoinsBtnIsEnabled() {
  return CachedSwitch(*this, freeCoinsBtnOpenDeal, "freeCoinsOpenDealSection");
}
bool ConfigurationManager::ExclamationPointOnFooterIsEnabled() {
  return CachedSwitch(*this, showExclamationPoint, "showExclamationPoint");
}
bool ConfigurationManager::IsNewShopEnabled() { return CachedSwitch(*this, newShopEnabled, "newShopEnabled"); }
bool ConfigurationManager::CollectRewardBalloonIsEnabled() {
  return CachedSwitch(*this, collectRewardBalloonIsActive, "collectRewardBalloonIsActive");
}
