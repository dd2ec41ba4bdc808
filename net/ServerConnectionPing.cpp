#include "net/ServerConnection.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "net/ServerConnectionServices.h"
#include "protocol/req.pb.h"

namespace {

using protocol::req;
using S = net::ServerConnectionServices;

constexpr const char* kConnectionProblemsText = "feedback_connection_problems";

float Lerp(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}

}  // namespace

double ServerConnection::NowMs() const {
  if (pingClock_) return pingClock_();
  // Monotonic, so a change of the wall clock cannot bend a round trip.
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void ServerConnection::StartRTTLoop() {
  StopRTTLoop();
  rttRoutine_ = StartRoutine(ComputeRTTLoop());
}

void ServerConnection::StopRTTLoop() {
  if (rttRoutine_.valid()) StopRoutine(rttRoutine_);
  rttRoutine_ = {};
}

engine::Routine ServerConnection::ComputeRTTLoop() {
  for (;;) {
    // Each check that holds delays the ping by one frame and none skips it, so
    // a connection that cannot ping still counts towards the time-out.
    if (state_.load() == ClientState::Offline) co_await engine::NextFrame{};
    if (net::ServerConnectionServices::IsOfflineMode()) co_await engine::NextFrame{};
    if (net::ServerConnectionServices::ActivePageName() == kLoginPage) co_await engine::NextFrame{};
    if (exceptionCatched_) co_await engine::NextFrame{};
    if (isInterstitialActive) co_await engine::NextFrame{};
    if (net::ServerConnectionServices::IsInHardTutorial() && !IsConnected()) {
      if (NetworkReachable()) LoginToServer();
      co_await engine::NextFrame{};
    }

    ++pingResponseNotArrived_;
    SendPingToServer();
    if (engine::Time::timeScale() < 0.2f) pingResponseNotArrived_ = 0;

    if (state_.load() == ClientState::Playing && extraTimeWindow_) {
      // The extra time is being announced: the notice stays as it is until
      // its countdown ends, and a notice already up is taken down after it.
    } else if (state_.load() == ClientState::Playing) {
      const int32_t limit =
          net::ServerConnectionServices::MinPingInactivityTime() + (net::ServerConnectionServices::BotEnabled() ? 2 : 0);
      if (pingResponseNotArrived_ > limit && !problemsWithNetwork_) {
        net::ServerConnectionServices::ShowWaitingMiniPanel(kConnectionProblemsText, 100);
        problemsWithNetwork_ = true;
        if (S::BotEnabled() && S::setBotFrozen) S::setBotFrozen(true);
      } else if (pingResponseNotArrived_ <= limit && problemsWithNetwork_) {
        net::ServerConnectionServices::RemoveWaitingMiniPanel(kConnectionProblemsText);
        problemsWithNetwork_ = false;
        // Back in a started match the computer catches up on the seconds lost.
        if (S::BotEnabled()) {
          if (S::isMatchStarted && S::isMatchStarted()) {
            if (S::restartBot) S::restartBot(static_cast<float>(pingResponseNotArrived_));
          } else if (S::setBotFrozen) {
            S::setBotFrozen(false);
          }
        }
      }
    } else {
      problemsWithNetwork_ = false;
    }

    if (pingResponseNotArrived_ > net::ServerConnectionServices::MaxPingInactivityTime() &&
        !net::ServerConnectionServices::IsInPracticeGameplay()) {
      CatchExceptionEvent("PING : " + std::to_string(pingResponseNotArrived_), "ping timeout");
      pingResponseNotArrived_ = 0;
    }

    co_await engine::WaitForSecondsRealtime{frequencyRTTTime};
  }
}

void ServerConnection::SendPingToServer() {
  if (state_.load() == ClientState::Offline) return;
  req r;
  r.set_type(req::Ping);
  r.set_rtt_data(lastRTT_Raw_);
  net::PingCodec::WritePing(r, {pingId_RTT_, lastRTT_Raw_, NowMs()});
  SendRequest(r, false, true);
  ++pingId_RTT_;
}

void ServerConnection::UpdateRTT(const net::PangData& pang) {
  if (pang.id >= pingId_RTT_) return;
  // Any answer shows the server is there, whatever its numbers are worth.
  pingResponseNotArrived_ = 0;
  // A value that is not a time would stay in the smoothed one for good.
  const float opponentRtt = static_cast<float>(pang.opponent_rtt);
  if (std::isfinite(opponentRtt) && opponentRtt >= 0.0f) {
    lastOpponentRTT_Raw_ = opponentRtt;
    lastOpponentRTT_LERP_ = Lerp(lastOpponentRTT_LERP_, lastOpponentRTT_Raw_, lerpRTTFactor_);
  } else {
    engine::Debug::LogWarning("[ServerConnection] pang " + std::to_string(pang.id) + " carries the opponent time " +
                              std::to_string(pang.opponent_rtt) + "; kept " + std::to_string(lastOpponentRTT_Raw_));
  }
  // No echo, or the 0 of an answer that echoes nothing, would make the whole
  // clock reading a round trip; one from the future a negative one.
  if (!pang.timestamp || *pang.timestamp == 0.0) return;
  const double sent = *pang.timestamp;
  const double now = NowMs();
  const float rtt = static_cast<float>(now - sent);
  if (!std::isfinite(sent) || sent < 0.0 || sent > now || !std::isfinite(rtt)) {
    engine::Debug::LogWarning("[ServerConnection] pang " + std::to_string(pang.id) + " echoes the time " +
                              std::to_string(sent) + ", which is no time this client sent; round trip kept");
    return;
  }
  lastRTT_Raw_ = rtt;
  lastRTT_LERP_ = Lerp(lastRTT_LERP_, lastRTT_Raw_, lerpRTTFactor_);
}

float ServerConnection::GetConnectionRTT_RAW() const {
  return IsMultiplayerMatchPlaying() ? (lastRTT_Raw_ + lastOpponentRTT_Raw_) * 0.5f : 0.0f;
}
float ServerConnection::GetConnectionRTTEstimation() const {
  return IsMultiplayerMatchPlaying() ? (lastRTT_LERP_ + lastOpponentRTT_LERP_) * 0.5f : 0.0f;
}
float ServerConnection::GetConnectionRTTEstimationMS() const {
  return IsMultiplayerMatchPlaying() ? (lastRTT_LERP_ + lastOpponentRTT_LERP_) * 0.5f * 0.001f : 0.0f;
}
float ServerConnection::GetConnectionRTTTotalSumMSLerp() const {
  return IsMultiplayerMatchPlaying() ? (lastRTT_LERP_ + lastOpponentRTT_LERP_) * 0.001f : 0.0f;
}
float ServerConnection::GetConnectionRTTTotalSumMS() const {
  if (!IsMultiplayerMatchPlaying()) return 0.0f;
  return (std::max(lastRTT_LERP_, lastRTT_Raw_) + std::max(lastOpponentRTT_LERP_, lastOpponentRTT_Raw_)) * 0.001f;
}

