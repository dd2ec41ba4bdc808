#include "login/LoginDateManager.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/GameUtils.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerPrefWrapper.h"

using RYPlayerPref::PlayerPrefWrapper;

namespace {

[[maybe_unused]] const bool kResetRegistered = (engine::OnEngineReset([] {
                                                  LoginDateManager::localNow = {};
                                                  LoginDateManager::setRateItDayOfGameToday = {};
                                                }),
                                                true);

std::string DecimalText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

double ParseDecimal(const std::string& text) {
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    engine::Debug::LogWarning("[LoginDateManager] stored days from the first session do not read; taken as 0");
    return 0.0;
  }
  return value;
}

}  // namespace

void LoginDateManager::OnDestroy() {
  if (userLoadedToken_ != 0) PlayerPrefWrapper::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
  userLoadedToken_ = 0;
  Manager<LoginDateManager>::OnDestroy();
}

void LoginDateManager::OnLogin() {
  if (PlayerPrefWrapper::IsUserDataInitialized()) {
    HandleLoginDate();
    return;
  }
  if (userLoadedToken_ != 0) return;  // already waiting
  userLoadedToken_ = PlayerPrefWrapper::OnUserDataLoaded().Subscribe([this] {
    PlayerPrefWrapper::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
    userLoadedToken_ = 0;
    HandleLoginDate();
  });
}

std::optional<platform::DateTime> LoginDateManager::StoredDate(const char* key) {
  const std::string text = PlayerPrefWrapper::GetString(key, "");
  if (text.empty()) return std::nullopt;
  try {
    return GameUtils::DateStrToDateTime(text);
  } catch (const std::exception&) {
    engine::Debug::LogWarning(std::string("[LoginDateManager] the stored date ") + key + " does not read; replaced");
    return std::nullopt;
  }
}

void LoginDateManager::HandleLoginDate() {
  const platform::DateTime now = localNow ? localNow() : platform::DateTime::Now();
  const std::string nowText = GameUtils::DateTimeToDateStr(now);

  const std::optional<platform::DateTime> firstPlay = StoredDate(kFirstPlay);
  // A first play in the future: the clock was set back.
  if (!firstPlay || *firstPlay > now) {
    firstSessionDate = now;
    PlayerPrefWrapper::SaveString(kFirstPlay, nowText);
  } else {
    firstSessionDate = *firstPlay;
  }

  DaysFromFirstSession = (now - firstSessionDate).TotalDays();
  const double storedDays = ParseDecimal(PlayerPrefWrapper::GetString(kDaysFromFirstSession, "0"));
  if (std::floor(storedDays) < std::floor(DaysFromFirstSession)) {
    PlayerPrefWrapper::SaveString(kDaysFromFirstSession, DecimalText(DaysFromFirstSession));
    PlayerPrefWrapper::SaveUserData();
  }
  if (setRateItDayOfGameToday) setRateItDayOfGameToday(static_cast<int32_t>(std::floor(DaysFromFirstSession)));

  DayOfGame = PlayerPrefWrapper::GetInt(kDayOfGame, 1);
  const std::optional<platform::DateTime> lastDay = StoredDate(kLastDayOfGame);
  if (lastDay && !(now < *lastDay)) {
    if ((now - *lastDay).TotalHours() < 24.0) return;
    ++DayOfGame;
    PlayerPrefWrapper::SaveInt(kDayOfGame, DayOfGame);
  }
  PlayerPrefWrapper::SaveString(kLastDayOfGame, nowText);
  PlayerPrefWrapper::SaveUserData();
}

ENGINE_REGISTER_TYPE(LoginDateManager, engine::Component);
