/*
 * Reads the server's switches out of a JSON text and computes when the competition reminder is
 * due. Parse takes each value as text and passes most of them through strict parsers that give
 * nothing on malformed input, so one bad key does not affect the others.
 */
#include "net/ServerProps.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "core/qrt/Json.h"
#include "engine/Debug.h"

namespace net {

namespace {

using QRT::JSON::Json;

std::optional<int32_t> ParseInt(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be a number: "12" gives 12, while "12px", " 12", "+12" and values beyond
  // 32 bits give nothing.
  if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> ParseDecimal(const std::string& text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  // from_chars accepts "inf" and "nan", hence the finite check.
  if (ec != std::errc() || at != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string text) {
  // Taking unsigned char matters, as tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

}  // namespace

ServerProps ServerProps::Parse(const std::string& text) {
  ServerProps props;
  const Json::Value parsed = Json::Deserialize(text);
  const Json::Object* root = parsed.AsObject();
  if (root == nullptr) {
    // Empty text gives the defaults without a warning.
    if (!text.empty()) engine::Debug::LogWarning("[ServerConnection] server_props is not a JSON object; using defaults");
    return props;
  }
  auto textOf = [root](const char* key) -> std::optional<std::string> {
    const Json::Value* value = root->Find(key);
    if (value == nullptr) return std::nullopt;
    return value->ToText();
  };
  auto read = [&textOf](const char* key, auto parse, auto& target) {
    if (auto t = textOf(key)) {
      if (auto v = parse(*t)) target = *v;
    }
  };
  if (auto id = textOf("server_id"); id && !id->empty()) props.serverId = *id;
  if (auto t = textOf("scoreboard_max_rank")) props.scoreboardMaxRank = ParseInt(*t);
  read("club_main_exp", ParseDecimal, props.clubMainExp);
  read("club_ldb_exp", ParseDecimal, props.clubLdbExp);
  read("club_app_exp", ParseDecimal, props.clubAppExp);
  read("disable_clubs", ParseBool, props.disableClubs);
  read("clubs_logo_mm", ParseBool, props.clubsLogoInMatchmaking);
  read("stickers_enabled", ParseBool, props.stickersEnabled);
  read("gift_suggestions", ParseBool, props.giftSuggestions);
  if (auto t = textOf("lowEndMT")) props.lowEndMT = ParseInt(*t);
  // The match is exact, so "Enabled" gives false.
  if (auto t = textOf("luckyshot_and_spin_flow"); t && !t->empty()) props.luckyShotAndSpinFlow = *t == "enabled";
  // Must follow server_id and precede club_region: server_id "3" without a club_region gives
  // region "3".
  props.clubRegion = props.serverId;
  if (auto region = textOf("club_region"); region && !region->empty()) props.clubRegion = *region;
  return props;
}

platform::DateTime CompetitionNotifDateTime(platform::DateTime localNow, double secondsToEnd) {
  const platform::DateTime end = localNow.AddSeconds(secondsToEnd);
  const int32_t weekday = static_cast<int32_t>(end.GetDayOfWeek());
  // Days until Monday, 0 to 6, with Sunday as 0: Sunday gives 8 % 7 = 1, Monday 0, Tuesday 6.
  const int32_t days = (8 - weekday) % 7;
  const platform::DateTime base = end.Date().AddHours(19);
  if (days != 0) return base.AddDays(days);
  // For a Monday, an end at 18:59 gives 19:00 that day and one at 20:15 gives the next Monday.
  return end.Hour() < 19 ? base : base.AddDays(7);
}

}  // namespace net
