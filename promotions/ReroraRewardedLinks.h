#pragma once
// Rewarded links: a marketing link can open the game with a reward token in its
// query. The token goes with the player's id to the reward-link service; the
// service's answer, or the prize the game server then grants, becomes a
// feedback popup that waits here until the main page is idle.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/quillon/TimeOut.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace protocol {
class user_info_update;
}

class ReroraRewardedLinks : public engine::MonoBehaviour, public Quillon::Core::TimeOutListener {
 public:
  static constexpr const char* REWARD_HEADER = "reward=";
  static constexpr const char* kTimeOutId = "rewarded_links_www";
  static constexpr float kTimeOutSeconds = 10.0f;

  static ReroraRewardedLinks* Instance() { return instance_; }

  // Deployment settings (scene data): the service's HTTPS base addresses, a CA
  // trusted besides the system store, and the longest token accepted.
  std::string ENDPOINT_URL_DEVELOPMENT;
  std::string ENDPOINT_URL_PRODUCTION;
  std::string extraCaFile;
  int32_t maxTokenLength = 256;

  // The popup to show; empty when none waits.
  std::function<void()> showPopupAction;
  const std::function<void()>& ShowPopupAction() const { return showPopupAction; }
  void ClearShowPopupAction() { showPopupAction = nullptr; }

  // The token after "reward=" among the link's "&"/"?" pieces; empty when none.
  static std::string ParseRewardToken(const std::string& appLink);
  // Only tokens the service can have issued go out: URL-safe characters, not too long.
  bool IsAcceptableToken(const std::string& token) const;

  bool IsConnected() const;
  std::string EndpointUrl() const;
  // The request's address, with the id and the token percent-encoded.
  std::string RequestUrl(const std::string& userId, const std::string& token) const;

  void TryUseRewardToken();
  void OnSessionStateReceived() { TryUseRewardToken(); }
  void HandleResponse(const std::string& response);
  // A reward-link grant from the game server (origin AdsReward, "quillon_reward").
  void OnServerCallback(const protocol::user_info_update& data);
  void OnTimeOut(const std::string& timeoutId) override;
  bool RequestRunning() const { return requestRunning_; }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  static engine::Routine EndpointCall(ReroraRewardedLinks* self, std::string url, std::shared_ptr<bool> alive);
  void SetupTimeout();
  void EndRequest();

  static inline ReroraRewardedLinks* instance_ = nullptr;
  std::unique_ptr<Quillon::Core::TimeOut> wwwTimeout_;
  engine::RoutineHandle request_{};
  bool requestRunning_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
