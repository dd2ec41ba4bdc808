// An answer's status as the features hear it: proto2 reads a value the
// client does not list, or a missing one, as the field's default (Success),
// so only a known value counts and a failure the client cannot name is
// never taken for a success.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "net/FeatureServices.h"
#include "testing/net/OpenSessionFixture.h"

namespace {

using protocol::req;
using F = net::FeatureServices;

// A status field's wire value: listed, unlisted, or none at all.
struct Wire {
  // Left empty, SetRaw writes no field at all, which differs from writing 0.
  std::optional<uint64_t> value;
};

// Writes `wire` into the status field `tag` of `message` as raw bytes, so an
// unlisted value travels as a newer server would send it.
void SetRaw(google::protobuf::Message& message, int32_t tag, Wire wire) {
  // The generated setters take only listed enum values, so the number goes in as an unknown
  // varint. In memory the field still counts as unset; it takes effect once the message is
  // serialized and parsed again. A listed number then becomes the field's value, while an unlisted
  // one stays among the unknown fields and leaves the has_ check false.
  if (wire.value) message.GetReflection()->MutableUnknownFields(&message)->AddVarint(tag, *wire.value);
}

// Turns each mission or achievement answer into one line of text in `heard`, so that a table of
// wire values can be compared with a table of strings.
class AnswerStatusTest : public OpenSessionFixture {
 protected:
  void SetUp() override {
    OpenSessionFixture::SetUp();
    // `present` tells an answer that carries no status from one whose mission list is empty, which
    // would give "missions 0".
    F::missionsStatus = [this](const protocol::get_missions_response& s, bool present) {
      heard.push_back(present ? "missions " + std::to_string(s.missions_size()) : std::string("no missions"));
    };
    F::missionScored = [this](const protocol::score_mission_response&, const net::AnswerStatus& s) { Note("score", s); };
    F::missionReplaced = [this](const protocol::replace_mission_response&, const net::AnswerStatus& s) {
      Note("replace", s);
    };
    F::missionClaimed = [this](const protocol::claim_mission_response&, const net::AnswerStatus& s) { Note("claim", s); };
    // The achievement hooks get only a bool, so a listed failure and an unlisted value both read
    // "failed" here; the mission hooks also pass the value.
    F::achievementLevelUp = [this](int32_t id, bool ok) { heard.push_back("level " + std::to_string(id) + (ok ? " ok" : " failed")); };
    F::achievementRewardCollected = [this](int32_t id, bool ok, const protocol::user_info_update*) {
      heard.push_back("reward " + std::to_string(id) + (ok ? " ok" : " failed"));
    };
  }

  // Keeps a named failure apart from an unnamed one: a listed 2 gives "score 2 failed", an
  // unlisted 3 gives "score none failed".
  void Note(const std::string& what, const net::AnswerStatus& s) {
    heard.push_back(what + " " + (s.value ? std::to_string(*s.value) : std::string("none")) + (s.success ? " ok" : " failed"));
  }

  // Hands `message` to the connection as it would read it off the wire (a
  // sender fills missing required fields, so a missing one cannot travel from
  // the loopback server) and returns what was heard.
  std::string Heard(const req& message) {
    // The size taken beforehand shows whether this message added a line. Without it, an answer
    // that reached no hook would return the line of the case before.
    const size_t before = heard.size();
    req read;
    // The partial calls skip the check for required fields; the plain ones would reject a message
    // whose status is left out on purpose.
    if (!read.ParsePartialFromString(message.SerializePartialAsString())) return "undecodable";
    sc->HandleIncoming(read, 0.0);
    return heard.size() > before ? heard.back() : "nothing";
  }

  std::vector<std::string> heard;
};

TEST_F(AnswerStatusTest, MissionAnswersSucceedOnlyByAKnownSuccess) {
  const struct {
    req::type_enum type;
    // Each type has its own accessor, so the case carries it as a function. Calling it also
    // creates the payload, so the answer is present even when its status is not.
    std::function<google::protobuf::Message*(req&)> payload;
    Wire status;
    const char* expected;
  } cases[] = {
      {req::ScoreMissionResponse, [](req& r) { return r.mutable_score_mission_response_data(); }, {1}, "score 1 ok"},
      {req::ScoreMissionResponse, [](req& r) { return r.mutable_score_mission_response_data(); }, {2}, "score 2 failed"},
      {req::ScoreMissionResponse, [](req& r) { return r.mutable_score_mission_response_data(); }, {3}, "score none failed"},
      {req::ReplaceMissionResponse, [](req& r) { return r.mutable_replace_mission_response_data(); }, {3},
       "replace 3 failed"},
      {req::ReplaceMissionResponse, [](req& r) { return r.mutable_replace_mission_response_data(); }, {}, "replace none failed"},
      {req::ClaimMissionResponse, [](req& r) { return r.mutable_claim_mission_response_data(); }, {1}, "claim 1 ok"},
      {req::ClaimMissionResponse, [](req& r) { return r.mutable_claim_mission_response_data(); }, {9}, "claim none failed"},
  };
  for (const auto& c : cases) {
    req r;
    r.set_type(c.type);
    // The status is field 1 in all three mission answers, but its numbers are listed per answer: 3
    // is a known failure for a replacement and unknown for a score.
    SetRaw(*c.payload(r), 1, c.status);
    EXPECT_EQ(Heard(r), c.expected) << req::type_enum_Name(c.type);
  }
  req status;
  status.set_type(req::GetMissionsResponse);
  status.mutable_get_missions_response_data()->add_missions()->set_slot_id("big_chest");
  EXPECT_EQ(Heard(status), "missions 1");
  // Drops the payload and keeps the type, so the message still finds its handler but has no status
  // to give.
  status.clear_get_missions_response_data();
  EXPECT_EQ(Heard(status), "no missions") << "an answer without its status is told apart from an empty one";
  // Logged by the claim case with the unlisted 9. Such a value is worth a warning, not an error,
  // hence the error count of 0 below.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "a mission claim answer without an outcome the client knows"));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(AnswerStatusTest, AchievementAnswersSucceedOnlyByAKnownSuccess) {
  // InternalError is 100 in both lists; 4 is listed in neither.
  const struct {
    req::type_enum type;
    Wire status;
    const char* expected;
  } cases[] = {
      {req::NewAchievementResponse, {1}, "level 7 ok"},
      {req::NewAchievementResponse, {100}, "level 7 failed"},
      {req::NewAchievementResponse, {4}, "level 7 failed"},
      {req::NewAchievementResponse, {}, "level 7 failed"},
      {req::AchievementRewardResponse, {1}, "reward 7 ok"},
      {req::AchievementRewardResponse, {100}, "reward 7 failed"},
      {req::AchievementRewardResponse, {4}, "reward 7 failed"},
  };
  for (const auto& c : cases) {
    req r;
    r.set_type(c.type);
    google::protobuf::Message* payload = nullptr;
    if (c.type == req::NewAchievementResponse) {
      // The id is set in the normal way and shows up in each expected text: a failed answer must
      // still name its achievement.
      r.mutable_new_achievement_response_data()->set_id(7);
      payload = r.mutable_new_achievement_response_data();
    } else {
      r.mutable_achievement_reward_response_data()->set_id(7);
      payload = r.mutable_achievement_reward_response_data();
    }
    // In both achievement answers the status is field 2, not 1 as in the mission answers.
    SetRaw(*payload, 2, c.status);
    EXPECT_EQ(Heard(r), c.expected) << req::type_enum_Name(c.type) << " " << c.status.value.value_or(0);
  }
}

// Adds the advert hooks to the same `heard` list. The cooldown and the waiting panel are not noted
// here, so a timed bag success gives two lines only.
class AdvertStatusTest : public AnswerStatusTest {
 protected:
  void SetUp() override {
    AnswerStatusTest::SetUp();
    F::timedBagAdvertReward = [this] { heard.push_back("timed bag reward"); };
    F::progressiveLadderAdvanced = [this](const protocol::video_progressive&) { heard.push_back("ladder advanced"); };
    F::progressiveLadderReset = [this](const protocol::video_progressive&) { heard.push_back("ladder reset"); };
    F::rewardedVideoShown = [this](int32_t p, const std::string& r) { heard.push_back(r + " " + std::to_string(p)); };
  }
};

// With the unlisted placement 9 even a success does nothing: the handler returns before its
// switch, so the "success" report is left out too.
TEST_F(AdvertStatusTest, AnAdvertRewardSucceedsOnlyByAKnownSuccessForAKnownPlacement) {
  using V = protocol::video_ads_response;
  const struct {
    Wire result;
    Wire placement;
    std::vector<std::string> expected;
  } cases[] = {
      {{V::Success}, {V::openTimedBag}, {"timed bag reward", "success 2"}},
      {{V::GenericError}, {V::openTimedBag}, {}},
      // A result or a placement newer than the client.
      {{7}, {V::openTimedBag}, {}},
      {{}, {V::openTimedBag}, {}},
      {{V::Success}, {9}, {}},
  };
  for (const auto& c : cases) {
    heard.clear();
    V answer;
    SetRaw(answer, V::kResultFieldNumber, c.result);
    SetRaw(answer, V::kPlacementFieldNumber, c.placement);
    req wire;
    wire.set_type(req::VideoAdsResponse);
    *wire.mutable_video_ads_response_data() = answer;
    // As the client decodes it.
    req read;
    // Parsing is what sorts the raw numbers: result 7 and placement 9 end as unknown fields, and
    // the handler sees them as missing.
    ASSERT_TRUE(read.ParsePartialFromString(wire.SerializePartialAsString()));
    sc->OnVideoAdsResponse(read.video_ads_response_data());
    EXPECT_EQ(heard, c.expected) << c.result.value.value_or(0) << " " << c.placement.value.value_or(0);
  }
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(AdvertStatusTest, ALadderResetTakesOnlyAKnownSuccessWhoseGenericErrorIsFive) {
  using R = protocol::video_ads_reset_progressive_response;
  const struct {
    Wire result;
    // Checked before the result, so a success without a placement, or for Unknown, resets nothing.
    Wire placement;
    bool reset;
  } cases[] = {
      {{R::Success}, {R::progressiveReward}, true},
      // 5 is this answer's GenericError, 6 is listed only by the reward answer.
      {{5}, {R::progressiveReward}, false},
      {{6}, {R::progressiveReward}, false},
      {{}, {R::progressiveReward}, false},
      {{R::Success}, {}, false},
      {{R::Success}, {R::Unknown}, false},
  };
  for (const auto& c : cases) {
    heard.clear();
    req wire;
    wire.set_type(req::VideoAdsResetProgressiveResponse);
    R* answer = wire.mutable_video_ads_reset_progressive_response_data();
    SetRaw(*answer, R::kResultFieldNumber, c.result);
    SetRaw(*answer, R::kPlacementFieldNumber, c.placement);
    // Each case carries a full ladder, so only the result and the placement decide whether it is
    // taken.
    answer->mutable_video_ads_data()->mutable_video_progressive_reward_data()->set_prize_index(1);
    req read;
    ASSERT_TRUE(read.ParsePartialFromString(wire.SerializePartialAsString()));
    sc->OnVideoAdsResetProgressiveResponse(read.video_ads_reset_progressive_response_data());
    EXPECT_EQ(heard, c.reset ? std::vector<std::string>{"ladder reset"} : std::vector<std::string>{})
        << c.result.value.value_or(0) << " " << c.placement.value.value_or(0);
  }
}

// Here the answers come from the peer over the connection, so the route from the message type to
// the token hook is tested too.
TEST_F(AdvertStatusTest, AnEmptyTokenIsDropped) {
  std::vector<std::string> tokens;
  F::videoAdsToken = [&](const protocol::video_ads_token_response& t) { tokens.push_back(t.token()); };
  req empty;
  empty.set_type(req::VideoAdsTokenResponse);
  empty.mutable_video_ads_token_response_data()->set_token("");
  // Copied for its type; only the token is replaced.
  req token = empty;
  token.mutable_video_ads_token_response_data()->set_token("tok-1");
  peer_->Push(peer_->Connections(), empty);
  peer_->Push(peer_->Connections(), token);
  // Waits for both answers, since the empty one must reach the hook as well, and first, as it was
  // pushed first.
  ASSERT_TRUE(StepUntil([&] { return tokens.size() == 2; }));
  // The empty one is handed on as the refusal it is, so no show waits for it.
  EXPECT_EQ(tokens, (std::vector<std::string>{"", "tok-1"}));
}

}  // namespace
