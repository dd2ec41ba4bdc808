#pragma once

// What the journeys through a bot match's reward share: the device's start,
// the frames a whole match may take, the reward page once shown, a timed bag
// the reward puts in a slot, and a client started against a game server
// that opens the session and plays the match.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/CompositionRoot.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "testing/BotMatchAnswers.h"
#include "testing/ClientFixture.h"

#include "protocol/bags.pb.h"
#include "protocol/botmatch.pb.h"
#include "protocol/req.pb.h"
#include "match_ui/UIRewardPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app::journey {

inline constexpr int64_t kDeviceStartMs = 1767000000000;
inline constexpr int32_t kMatchFrames = 9000;

inline UIRewardPage* ShownRewardPage() {
  if (UIManager::ActivePageName() != "RewardPage") return nullptr;
  UIPage* page = UIManager::Instance() != nullptr ? UIManager::Instance()->ActivePage() : nullptr;
  return page != nullptr ? page->GetComponent<UIRewardPage>() : nullptr;
}

// The reward's bag went to a free slot: nothing was refused.
inline protocol::user_timed_bag* PutWonBagInSlot(protocol::req& reward, uint32_t bagId, int32_t slot = 1) {
  protocol::timed_bag_info* info = reward.mutable_bot_match_reward_data()->mutable_timed_bag_info();
  info->set_would_have_won_timed_bag(false);
  protocol::user_timed_bag* bag = info->mutable_new_user_timed_bag();
  bag->set_slot(slot);
  bag->set_status(protocol::user_timed_bag::Collected);
  bag->set_id(bagId);
  bag->set_expiration_time(3600);
  bag->set_category("common");
  return bag;
}

// A session state for `createSession`: its token (`freshToken` for a new
// guest), the coins and, when asked, the four slots empty.
inline protocol::req SessionStateFor(const protocol::req& createSession, const std::string& freshToken, int64_t coins,
                                     bool emptySlots) {
  protocol::req reply;
  reply.set_type(protocol::req::SessionState);
  const std::string& token = createSession.create_session_data().authentication_token();
  reply.mutable_session_state_data()->set_authentication_token(token.empty() ? freshToken : token);
  reply.mutable_session_state_data()->set_user_coins(coins);
  if (emptySlots) {
    for (int32_t slot = 1; slot <= 4; ++slot) {
      protocol::user_timed_bag* empty = reply.mutable_session_state_data()->add_user_timed_bags();
      empty->set_slot(slot);
      empty->set_status(protocol::user_timed_bag::Empty);
      empty->set_id(0);
      empty->set_expiration_time(0);
      empty->set_category("");
      empty->set_tier_id(0);
    }
  }
  return reply;
}

// The client against a game server that plays bot matches (`answers_`) and
// opens the session; the device clock follows the frames driven.
class RewardJourneyFixture : public freekick::testing::ClientFixture {
 protected:
  explicit RewardJourneyFixture(const char* answersName) : answers_(answersName) {}

  void SetUp() override {
    ClientFixture::SetUp();
    PlayerData::utcNow = [this] { return platform::DateTime::FromUnixTimeMilliseconds(kDeviceStartMs + frames_ * 1000 / 60); };
    peer_->SetAnswerCreateSession(false);
  }
  void TearDown() override {
    ClientFixture::TearDown();
    PlayerData::utcNow = nullptr;
  }
  bool Frames(const std::function<bool()>& condition, int32_t maxFrames) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (condition()) return true;
      ++frames_;
      Step(kFrame);
      if (onFrame_) onFrame_();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
  }
  bool Start() {
    freekick::app::ClientOptions options;
    options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer_->Port(), certificates_->CaFile().string()};
    options.contentHost = "http://127.0.0.1:" + std::to_string(noContentHost_.Port());
    return freekick::app::CompositionRoot::Start(options);
  }

  freekick::testing::BotMatchAnswers answers_;
  freekick::testing::ClosedPort noContentHost_;
  int64_t frames_ = 0;
  std::function<void()> onFrame_;
};

}  // namespace freekick::app::journey
