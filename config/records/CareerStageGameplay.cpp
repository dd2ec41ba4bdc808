// A mini-game stage's gameplay text: the set-up of its mini-game and the
// price of a retry. Keys are read in a fixed order and the first broken rule
// stops the reading, keeping what was read before it.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/records/CareerStageData.h"
#include "core/qrt/Json.h"
#include "engine/Debug.h"

namespace {

using QRT::JSON::Json;
using Object = Json::Object;
using Value = Json::Value;

// Carries the first broken rule out of the nested readers to the one catch in
// ParseMiniGameConfiguration, which logs its message.
struct Broken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Empty parts and spaces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty
// part.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The loop has no condition of its own, because the part after the last comma must still be
  // stored before leaving.
  for (size_t comma = text.find(','); ; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// The whole text must be the number: "-12" is read, while "12 " and "+12" give nothing.
std::optional<int64_t> IntOf(const std::string& text) {
  int64_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

std::optional<float> FloatOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    size_t used = 0;
    // stof skips leading spaces, so " 2" from a list such as "1, 2" is read. It throws on text
    // that is no number or is out of range, which the catch turns into an empty result.
    const float v = std::stof(text, &used);
    // Refuses trailing characters, as in "1.5x".
    if (used != text.size()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// For keys the set-up cannot do without: a missing one ends the whole parse instead of returning
// null.
const Value& Required(const Object& o, const char* key) {
  const Value* v = o.Find(key);
  if (v == nullptr) throw Broken(std::string("missing key \"") + key + "\"");
  return *v;
}

// A text key must hold a JSON string.
std::optional<std::string> Text(const Object& o, const char* key) {
  const Value* v = o.Find(key);
  // A missing key is no error here; each caller decides what its absence means.
  if (v == nullptr) return std::nullopt;
  const std::string* text = v->AsString();
  if (text == nullptr) throw Broken(std::string("\"") + key + "\" is not a text: " + v->ToText());
  return *text;
}

// On only for the text "true" in any letter case; a missing key is off. A bare JSON true is not a
// text, so it throws through Text.
bool Switch(const Object& o, const char* key) {
  const std::optional<std::string> text = Text(o, key);
  return text && Lower(*text) == "true";
}

std::optional<int64_t> WideIntValue(const Value& v) {
  if (const int64_t* n = v.AsInt64()) return *n;
  // An integer that AsInt64 does not hand out is tried through its text; stoll throws when it is
  // too large, which gives an empty result.
  if (v.IsInteger()) {
    try {
      return static_cast<int64_t>(std::stoll(v.ToText()));
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  if (const std::string* text = v.AsString()) return IntOf(*text);
  return std::nullopt;
}

// Counts are 32-bit: a downloaded number past that range is unreadable, not
// wrapped into another count.
std::optional<int64_t> IntValue(const Value& v) {
  const std::optional<int64_t> n = WideIntValue(v);
  // 3000000000 fits the 64-bit read but not a count, so it gives nothing. This check is what makes
  // the callers' casts to int32_t keep the value.
  if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return n;
}

// An integer with a fallback for what cannot be read.
int32_t IntOr(const Value& v, int32_t fallback) {
  // Logs and carries on with the fallback, so one bad count does not stop the parse; IntMust
  // throws instead.
  if (const std::optional<int64_t> n = IntValue(v)) return static_cast<int32_t>(*n);
  engine::Debug::LogError("ERROR PARSING INT " + v.ToText());
  return fallback;
}

int32_t IntMust(const Object& o, const char* key) {
  const Value& v = Required(o, key);
  if (const std::optional<int64_t> n = IntValue(v)) return static_cast<int32_t>(*n);
  throw Broken(std::string("\"") + key + "\" is no integer: " + v.ToText());
}

// A number a float cannot hold is unreadable, like a text that is no number.
std::optional<float> FloatValue(const Value& v) {
  if (v.IsNumber()) {
    const double d = v.ToDouble();
    // Checked before the cast, because converting a finite double beyond the float range is
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
  }
  if (const std::string* text = v.AsString()) return FloatOf(*text);
  return std::nullopt;
}

float FloatMust(const Object& o, const char* key) {
  const Value& v = Required(o, key);
  if (const std::optional<float> f = FloatValue(v)) return *f;
  throw Broken(std::string("\"") + key + "\" is no number: " + v.ToText());
}

// Falls back without logging, both for a missing key and for a value that cannot be read.
float FloatOr(const Object& o, const char* key, float fallback) {
  const Value* v = o.Find(key);
  if (v == nullptr) return fallback;
  return FloatValue(*v).value_or(fallback);
}

// Null means the section is absent and the caller skips it; a section of the wrong kind ends the
// parse.
const Object* Section(const Object& o, const char* key) {
  const Value* v = o.Find(key);
  if (v == nullptr) return nullptr;
  const Object* section = v->AsObject();
  if (section == nullptr) throw Broken(std::string("\"") + key + "\" is not an object: " + v->ToText());
  return section;
}

// Letter case is ignored. An unknown name ends the parse, and the message quotes it as it was
// written.
Rerora::MiniGameType TypeOf(const std::string& text) {
  const std::string type = Lower(text);
  if (type == "shootingrace") return Rerora::MiniGameType::TargetShoting;
  if (type == "goalkeeper") return Rerora::MiniGameType::Goalkeeper;
  if (type == "crossbar") return Rerora::MiniGameType::Crossbar;
  if (type == "boxtakedown") return Rerora::MiniGameType::BoxTakedown;
  throw Broken("unknown mini-game type \"" + text + "\"");
}

}  // namespace

void CareerStageData::ParseMiniGameConfiguration() {
  const Value json = Json::Deserialize(gameplayConfigJson ? std::optional<std::string_view>(*gameplayConfigJson)
                                                          : std::nullopt);
  // Clears what an earlier parse left. tryAgainValue and tryAgainCost are not cleared, so they
  // keep their former values if a rule breaks before the end.
  minigameData = Rerora::MiniGameData{};
  Rerora::MiniGameData& m = minigameData;
  try {
    const Object* root = json.AsObject();
    if (root == nullptr) throw Broken("the text is not a JSON object");
    const Object& o = *root;
    const std::optional<std::string> type = Text(o, "type");
    if (!type) throw Broken("missing key \"type\"");
    m.minigameType = TypeOf(*type);
    // Needs ParseStarsConfiguration or a copied list beforehand. The lowest medal completes the
    // stage: thresholds 10, 20, 30 give a completeScore of 10.
    if (StarsDataList.empty()) throw Broken("the stage has no medal threshold");
    m.completeScore = StarsDataList.front();
    m.previousCompleteScore = 0;

    m.useMovingTargets = Switch(o, "movingTargets");
    m.useAnimatedTargets = Switch(o, "animatedTargets");
    m.randomAnimatedTargets = Switch(o, "randomTargets");
    if (const auto pattern = Text(o, "targetsPattern")) m.animatedTargetsPattern = Split(*pattern);
    if (const auto speeds = Text(o, "targetsSpeeds")) {
      for (const std::string& entry : Split(*speeds)) {
        // Unreadable entries are left out, so "1,x,2" gives two speeds and the later one moves up
        // a place.
        if (const auto f = FloatOf(entry)) m.animatedTargetsSpeeds.push_back(*f);
      }
    }
    // The fallback of 3 is for a value that is present but unreadable; without the key, the
    // default of MiniGameData stays.
    if (const Value* lifes = o.Find("targetsLifes")) m.animatedTargetsLifes = IntOr(*lifes, 3);
    if (const Value* time = o.Find("timeLimit")) {
      // The key's presence turns the limit on, even when its value is unreadable and 20 is used.
      m.useTimeLimit = true;
      m.timeLimit = static_cast<float>(IntOr(*time, 20));
    }
    // Kept beyond this block because the default retry value at the end depends on whether the key
    // exists.
    const Value* lives = o.Find("livesLimit");
    if (lives != nullptr) {
      m.useLifesLimit = true;
      m.lifesLimit = IntOr(*lives, 3);
    }
    if (const Object* wave = Section(o, "wave")) {
      // The three keys are looked up before anything is set, so a missing one ends the parse with
      // the wave settings untouched.
      const Value& spawnAt = Required(*wave, "spawnAt");
      const Value& low = Required(*wave, "targetCountMin");
      const Value& high = Required(*wave, "targetCountMax");
      m.useWaves = true;
      m.waveConfig.minTargets = IntOr(low, 1);
      m.waveConfig.maxTargets = IntOr(high, 1);
      m.waveConfig.spawnAt = IntOr(spawnAt, 0);
    }
    if (const auto sets = Text(o, "boxsets")) m.boxTakedownConfig.boxTakedownSets = Split(*sets);
    // Only 1 turns the sequence on; 0, other numbers and unreadable values leave it off.
    if (const Value* sequence = o.Find("useSequence")) m.boxTakedownConfig.useSequence = IntOr(*sequence, 0) == 1;
    const std::optional<std::string> rule = Text(o, "ruleType");
    // The comparison is exact in letter case, unlike the type above. A missing or unknown rule
    // gives TakeAllDown.
    m.boxTakedownConfig.RuleType = rule == "allButRed" ? Rerora::BoxTakedownRuleType::KeepRedsUp
                                   : rule == "points"  ? Rerora::BoxTakedownRuleType::Points
                                                       : Rerora::BoxTakedownRuleType::TakeAllDown;
    const Value* boxPoint = o.Find("boxPoint");
    m.boxTakedownConfig.boxPoint = boxPoint != nullptr ? IntOr(*boxPoint, 1) : 1;
    const Value* redPoint = o.Find("redBoxPoint");
    // A missing key gives -1, while a present but unreadable one gives 1.
    m.boxTakedownConfig.redBoxPoints = redPoint != nullptr ? IntOr(*redPoint, 1) : -1;
    if (const Object* ring = Section(o, "fireRing")) {
      m.fireRingConfig.moving = Switch(*ring, "moving");
      m.fireRingConfig.displacementMin = FloatMust(*ring, "dispMin");
      m.fireRingConfig.displacementMax = FloatMust(*ring, "dispMax");
      m.fireRingConfig.speedMin = FloatMust(*ring, "speedMin");
      m.fireRingConfig.speedMax = FloatMust(*ring, "speedMax");
      // Set last, so a broken number above ends the parse before the ring is switched on. The wall
      // and wind sections follow the same order.
      m.useFireRing = true;
    }
    if (const Object* wall = Section(o, "wall")) {
      m.wallConfig.moving = Switch(*wall, "moving");
      m.wallConfig.displacementMin = FloatMust(*wall, "dispMin");
      m.wallConfig.displacementMax = FloatMust(*wall, "dispMax");
      m.wallConfig.speedMin = FloatMust(*wall, "speedMin");
      m.wallConfig.speedMax = FloatMust(*wall, "speedMax");
      // Optional, but once present it must be an integer or the parse ends.
      if (wall->Contains("wallConfig")) m.wallConfig.wallConfig = IntMust(*wall, "wallConfig");
      m.useWall = true;
    }
    if (const Object* wind = Section(o, "wind")) {
      m.windConfig.accelerationMin = FloatMust(*wind, "accelerationMin");
      m.windConfig.accelerationMax = FloatMust(*wind, "accelerationMax");
      m.windConfig.maxSpeed = FloatMust(*wind, "speedMax");
      m.useWind = true;
    }
    m.canDoSpecialMoves = false;
    if (const Object* redBlue = Section(o, "redAndBlue")) {
      // Read into locals first, so redBlueConfig is replaced as a whole or not at all.
      const int32_t shots = IntMust(*redBlue, "shotCount");
      const float blue = FloatMust(*redBlue, "blueChance");
      const float same = FloatMust(*redBlue, "maxSameColor");
      m.redBlueConfig = Rerora::RedBlueConfig{true, shots, blue, same};
      if (redBlue->Contains("canDoSpecialMoves")) m.canDoSpecialMoves = Switch(*redBlue, "canDoSpecialMoves");
    }
    if (const Object* crossbar = Section(o, "crossbar")) {
      Rerora::CrossbarChallengeConfig& c = m.crossbarChallengeConfig;
      // Each number here has a fallback, so inside this section nothing can end the parse.
      c.crossbarActivePortion = FloatOr(*crossbar, "activePortion", 1.0f);
      c.crossbarActivePortionVariance = FloatOr(*crossbar, "variance", 0.0f);
      c.crossbarActivePortionReductionStep = FloatOr(*crossbar, "reductionStep", 0.0f);
      c.crossbarActivePortionMinValue = FloatOr(*crossbar, "minValue", 0.05f);
      c.activePortionSpeed = FloatOr(*crossbar, "speed", 0.0f);
      c.activePortionSpeedIncrementStep = FloatOr(*crossbar, "speedIncrementStep", 0.0f);
      c.activePortionMaxSpeed = FloatOr(*crossbar, "maxSpeed", 1.0f);
      c.activePortionMaxMovement = FloatOr(*crossbar, "maxMovement", 0.5f);
    }
    if (const Object* bot = Section(o, "botShoot")) {
      const int32_t shots = IntMust(*bot, "shotCount");
      // The result is dropped on purpose: this only insists that the key exists, since Switch
      // would take a missing one as false.
      Required(*bot, "canDoSpecialMoves");
      // Comes after redAndBlue, so when both sections are present this one replaces its
      // configuration and its special moves setting.
      m.redBlueConfig = Rerora::RedBlueConfig{false, shots, 0.0f, 0.0f};
      m.canDoSpecialMoves = Switch(*bot, "canDoSpecialMoves");
    }
    // The default depends on the limit in use: 1 when livesLimit is given, otherwise 15.
    const float retry = o.Contains("tryAgain") ? FloatMust(o, "tryAgain") : (lives != nullptr ? 1.0f : 15.0f);
    const float cost = o.Contains("tryAgainCost") ? FloatMust(o, "tryAgainCost") : 5.0f;
    // Stored only after both numbers were read, so an unreadable cost does not leave a new value
    // beside an old cost.
    tryAgainValue = retry;
    tryAgainCost = cost;
  } catch (const Broken& e) {
    // The failure ends here and is not passed on; the caller gets no result to check, only a
    // partly filled minigameData.
    engine::Debug::LogError(std::string("ERROR PARSING JSON MINIGAME ") + e.what());
  }
}
