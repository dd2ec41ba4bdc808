/*
 * Fits the general newsfeed manager to the game: it supplies the settings, reacts to boards and
 * videos through hooks, and passes the game's configuration on to the video limits. The
 * configuration is kept outside the component, so it may arrive before or after the component
 * wakes. When a board appears, the music volume and an input blocker are recorded, and its
 * disappearance undoes them. Hooks are tested before each call, so an unbound one is skipped.
 */
#include "services/ReroraNewsfeed.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "services/PluginsUtils.h"

namespace {

// Lives apart from the component, so a configuration outlasts it and holds until the engine
// resets.
std::optional<NewsfeedConfigData>& Stored() {
  static std::optional<NewsfeedConfigData> stored;
  static const bool registered = (engine::OnEngineReset([] { stored.reset(); }), true);
  (void)registered;
  return stored;
}

uint32_t ReadPart(const std::string& part) {
  uint32_t value = 0;
  const char* end = part.data() + part.size();
  const auto result = std::from_chars(part.data(), end, value);
  // The pointer test demands that the whole part was read: "9" gives 9, but "9b" gives 0. An empty
  // part or a number above 32 bits fails with an error code and gives 0 too.
  return result.ec == std::errc() && result.ptr == end ? value : 0u;
}

}  // namespace

ReroraNewsfeed::Hooks& ReroraNewsfeed::hooks() {
  static Hooks bound;
  static const bool registered = (engine::OnEngineReset([] { bound = Hooks{}; }), true);
  (void)registered;
  return bound;
}

// Null when there is no manager or when the current one is of another type, so callers must test
// it.
ReroraNewsfeed* ReroraNewsfeed::Instance() { return dynamic_cast<ReroraNewsfeed*>(NewsfeedManager::instance()); }

void ReroraNewsfeed::Awake() {
  NewsfeedManager::Awake();
  // A configuration set before this component existed found no live instance to go to; it takes
  // effect here.
  if (Stored()) Apply(*Stored());
}

Vel_ZoServices::Newsfeed::Settings::NewsfeedSettings ReroraNewsfeed::Game_GetSettings() {
  Vel_ZoServices::Newsfeed::Settings::NewsfeedSettings settings;
  settings.ApplicationId = PluginsUtils::GetBundleIdentifier();
  settings.IsSandbox = PluginsUtils::IsDevelopmentBuild();
  settings.HasToShowBadge = false;
  settings.MinimumSessionDuration = 3;
  return settings;
}

void ReroraNewsfeed::Game_OnBoardDidAppear() {
  // An unbound mainPageActive counts as not active. The early return leaves the saved volume alone
  // and pushes no blocker.
  if (!hooks().mainPageActive || !hooks().mainPageActive()) {
    DismissBoard();
    return;
  }
  isWaitingForUrgentToAppear = false;
  // Saved before a video can mute the music; this is the value the later handlers restore.
  lastGameVolume = hooks().musicVolume ? hooks().musicVolume() : lastGameVolume;
  // Remembers whether a blocker was really pushed, so that the disappearance pops no blocker
  // belonging to someone else.
  pushedBlocker_ = hooks().pushInputBlocker && hooks().pushInputBlocker();
}

void ReroraNewsfeed::Game_OnBoardDidDisappear() {
  // Only the blocker this board pushed: a board dismissed over another page pushed none.
  if (pushedBlocker_ && hooks().popInputBlocker) hooks().popInputBlocker();
  // Copied before the flag is cleared, because the volume step below still needs it. With the flag
  // cleared, a second disappearance pops nothing.
  const bool restoreVolume = pushedBlocker_;
  pushedBlocker_ = false;
  isWaitingForUrgentToAppear = false;
  if (restoreVolume && hooks().setMusicVolume) hooks().setMusicVolume(lastGameVolume);
  if (hooks().enableConnectionTimeout) hooks().enableConnectionTimeout();
  if (hooks().updateNewsfeedButton) hooks().updateNewsfeedButton();
}

void ReroraNewsfeed::Game_OnVideoWillStartPlaying() {
  if (hooks().setMusicVolume) hooks().setMusicVolume(0.0f);
}

void ReroraNewsfeed::Game_OnVideoFinishedPlaying() {
  if (hooks().setMusicVolume) hooks().setMusicVolume(lastGameVolume);
}

// A true answer also starts the next interval, so ask only when the check will follow. A refusal
// leaves the timestamp alone; frequent asking therefore doesn't postpone the next check.
bool ReroraNewsfeed::ParametersCheckIsAllowed() {
  const float now = static_cast<float>(PluginsUtils::GetNativeRealtimeSinceStartup());
  if (now - lastCheckTimestamp < kUrgentCheckSeconds) return false;
  lastCheckTimestamp = now;
  return true;
}

bool ReroraNewsfeed::AreThereShowableUrgents() { return GetUnreadUrgentMessagesCount() >= 1 && CanShowUrgentBoard(); }

bool ReroraNewsfeed::ShowUrgentBoard() {
  // Set before the base call: if the board appeared during that call, setting it afterwards would
  // overwrite the cleared flag.
  isWaitingForUrgentToAppear = true;
  if (NewsfeedManager::ShowUrgentBoard()) return true;
  // Nothing will appear or disappear to end the wait.
  isWaitingForUrgentToAppear = false;
  if (hooks().enableConnectionTimeout) hooks().enableConnectionTimeout();
  return false;
}

bool ReroraNewsfeed::ShowBoardFromMenu() {
  if (ShowBoard()) return true;
  // No board opened, so no disappearance will follow to call this hook.
  if (hooks().enableConnectionTimeout) hooks().enableConnectionTimeout();
  return false;
}

void ReroraNewsfeed::OnChangeLanguage() {
  const std::string id = hooks().currentLanguageId ? hooks().currentLanguageId() : std::string();
  if (!id.empty()) SetLanguage(id);
}

void ReroraNewsfeed::SetConfiguration(NewsfeedConfigData data) {
  // Stored first, so that without a live component Awake can still apply it.
  Stored() = std::move(data);
  if (ReroraNewsfeed* live = Instance()) live->Apply(*Stored());
}

const std::optional<NewsfeedConfigData>& ReroraNewsfeed::Configuration() { return Stored(); }

std::optional<uint32_t> ReroraNewsfeed::ToUnsigned(float value) {
  // NaN must go first: it would pass both range comparisons below, since each is false for it.
  if (!std::isfinite(value)) return std::nullopt;
  // Worked in double because a float can't hold 4294967295 and would round the limit up to
  // 4294967296, letting that value through to an undefined cast. In the default rounding mode
  // halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(static_cast<double>(value));
  if (rounded < 0.0 || rounded > 4294967295.0) return std::nullopt;
  return static_cast<uint32_t>(rounded);
}

void ReroraNewsfeed::Apply(const NewsfeedConfigData& data) {
  // A value no unsigned number holds leaves the library's own setting.
  if (const auto timeout = ToUnsigned(data.videoTimeoutSeconds)) {
    SetVideoTimeout(*timeout);
  } else {
    engine::Debug::LogWarning("[ReroraNewsfeed] videoTimeoutSeconds out of range; ignored");
  }
  if (const auto memory = ToUnsigned(data.minimumRam)) {
    SetVideoMinimumMemory(*memory);
  } else {
    engine::Debug::LogWarning("[ReroraNewsfeed] minimumRam out of range; ignored");
  }
  // Without a version text the minimum system setting is left as it was.
  if (!data.minimumAndroidVersion || data.minimumAndroidVersion->empty()) return;
  const OSVersion version = ParseVersion(*data.minimumAndroidVersion);
  SetVideoMinimumOS(1, version.major, version.minor, version.patch);
}

ReroraNewsfeed::OSVersion ReroraNewsfeed::ParseVersion(const std::string& text) {
  OSVersion version;
  if (text.empty()) return version;
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // Needs three parts: "8.1" returns the untouched OSVersion, "8.1.0" gives 8, 1 and 0, and a
  // fourth part is ignored.
  if (parts.size() < 3) return version;
  version.major = ReadPart(parts[0]);
  version.minor = ReadPart(parts[1]);
  version.patch = ReadPart(parts[2]);
  return version;
}

ENGINE_REGISTER_TYPE(ReroraNewsfeed, Vel_ZoServices::Newsfeed::NewsfeedManager);
