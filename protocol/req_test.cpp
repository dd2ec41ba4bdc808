#include "protocol/envelope.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using google::protobuf::FieldDescriptor;
using protocol::req;
using protocol_test::Hex;
using protocol_test::NewMessage;
using protocol_test::Unhex;
using protocol_test::WireSample;

struct WireCase {
    const char* name;
    std::function<std::string()> encode;
    const char* hex;
};

// Optional fields are written exactly when set, also when set to their default;
// repeated fields write one occurrence per element, unpacked, in list order.
TEST(ReqTest, PresenceAndRepetitionOnTheWire) {
    const WireCase cases[] = {
        {"rtt never set", [] {
             req r;
             r.set_type(req::Ping);
             return r.SerializeAsString();
         },
         "08 10"},
        {"rtt set to 0", [] {
             req r;
             r.set_type(req::Ping);
             r.set_rtt_data(0);
             return r.SerializeAsString();
         },
         "08 10 81 01 00 00 00 00 00 00 00 00"},
        {"kind without payload", [] {
             req r;
             r.set_type(req::QuitGame);
             return r.SerializeAsString();
         },
         "08 12"},
        {"prize request without a choice", [] {
             req r;
             r.set_type(req::PomPrizeRequest);
             r.set_pom_id("p1");
             return r.SerializeAsString();
         },
         "08 8e 01 a2 08 02 70 31"},
        {"prize request with a choice", [] {
             req r;
             r.set_type(req::PomPrizeRequest);
             r.set_pom_id("p1");
             r.add_pom_products_list(7);
             r.add_pom_products_list(300);
             return r.SerializeAsString();
         },
         "08 8e 01 a2 08 02 70 31 d0 08 07 d0 08 ac 02"},
        {"guest session without refresh token", [] {
             protocol::create_session s;
             s.set_realm(protocol::create_session::Guest);
             s.set_client_version(3);
             s.set_device_platform(1);
             s.set_device_name("A");
             s.set_authentication_token("t");
             return s.SerializeAsString();
         },
         "08 00 10 03 1a 01 74 40 01 4a 01 41"},
        {"empty refresh token that was set", [] {
             protocol::create_session s;
             s.set_refresh_token("");
             return s.SerializePartialAsString();
         },
         "82 01 00"},
        {"stat report before a match", [] {
             protocol::stat_report_request s;
             s.set_active(false);
             return s.SerializeAsString();
         },
         "08 00"},
        {"equipment slot without back writing", [] {
             protocol::equipment_update e;
             e.set_equipped_items_slot(2);
             e.set_equipped_items_data("1,2");
             return e.SerializeAsString();
         },
         "08 02 12 03 31 2c 32"},
        {"the one packed field", [] {
             protocol::user_data u;
             u.add_achievements_data(1);
             u.add_achievements_data(2);
             u.add_achievements_data(300);
             return u.SerializePartialAsString();
         },
         "aa 01 04 01 02 ac 02"},
        {"session achievements are not packed", [] {
             protocol::session_state s;
             s.add_achievements(1);
             s.add_achievements(2);
             return s.SerializePartialAsString();
         },
         "d0 01 01 d0 01 02"},
        {"bundle ids are not packed", [] {
             protocol::bundles_status b;
             b.add_downloaded(1);
             b.add_downloaded(2);
             return b.SerializeAsString();
         },
         "08 01 08 02"},
        {"settings in list order", [] {
             protocol::update_settings_request u;
             auto* hide = u.add_settings();
             hide->set_name(protocol::setting::HideOnlineStatus);
             hide->mutable_value()->set_bool_value(true);
             auto* quiet = u.add_settings();
             quiet->set_name(protocol::setting::DisableOnlineNotifications);
             quiet->mutable_value()->set_bool_value(false);
             return u.SerializeAsString();
         },
         "0a 06 08 01 12 02 08 01 0a 06 08 02 12 02 08 00"},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(c.encode()), c.hex);
    }
}

TEST(ReqTest, UnsetFieldsReadAsTheirDefaults) {
    req r;
    EXPECT_EQ(r.type(), req::CreateSession);
    EXPECT_FALSE(r.has_rtt_data());
    EXPECT_EQ(r.rtt_data(), 0.0);
    EXPECT_EQ(r.pom_products_list_size(), 0);

    // Enumerations whose default is not their zero value, or that have none.
    const struct {
        const google::protobuf::Descriptor* message;
        const char* field;
        const char* defaultName;
    } cases[] = {
        {req::descriptor(), "type", "CreateSession"},
        {protocol::envelope::descriptor(), "compression_type", "Uncompressed"},
        {protocol::create_session::descriptor(), "realm", "Guest"},
        {protocol::login_context::descriptor(), "entry", "Standard"},
        {protocol::login_context::descriptor(), "type", "None"},
        {protocol::subsystem_auth_token::descriptor(), "type", "Tolvar"},
        {protocol::upgrade_guest_result::descriptor(), "result", "Success"},
        {protocol::disconnect::descriptor(), "reason", "NetworkError"},
        {protocol::setting::descriptor(), "name", "HideOnlineStatus"},
        {protocol::user_info_result::descriptor(), "result", "Success"},
        {protocol::user_info_update::descriptor(), "type", "Coins"},
        {protocol::user_info_update::descriptor(), "origin", "Purchase"},
        {protocol::prize::descriptor(), "type", "Coins"},
        {protocol::bonus_info::descriptor(), "origin", "Undef"},
        {protocol::bonus_info::descriptor(), "type", "Coins"},
        {protocol::session_state::descriptor(), "current_game_state", "NotStarted"},
        {protocol::session_state::descriptor(), "daily_bonus_type", "Coins"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message->name()) + "." + c.field);
        const auto* field = c.message->FindFieldByName(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->default_value_enum()->name(), c.defaultName);
    }

    // An update without origin reads as a purchase.
    protocol::user_info_update update;
    ASSERT_TRUE(update.ParsePartialFromString(Unhex("08 01 10 05 18 0a")));
    EXPECT_FALSE(update.has_origin());
    EXPECT_EQ(update.origin(), protocol::user_info_update::Purchase);
    protocol::item_won item;
    ASSERT_TRUE(item.ParseFromString(Unhex("08 e8 07 10 01")));
    EXPECT_EQ(item.duplicate_id(), 0);
}

TEST(ReqTest, UnknownFieldsAreKeptAndWrittenAgain) {
    // session_state with user_id "u" and a record (500) that this build does not know.
    const std::string state = Unhex("1a 01 75 a2 1f 02 08 01");
    // req SessionState, the state, a field that no kind uses (12) and a field from far in the future (5000).
    const std::string wire = Unhex("08 02 1a 08") + state + Unhex("62 02 08 01 c0 b8 02 07");
    req r;
    ASSERT_TRUE(r.ParsePartialFromString(wire));
    EXPECT_EQ(r.type(), req::SessionState);
    EXPECT_EQ(r.session_state_data().user_id(), "u");
    EXPECT_EQ(r.unknown_fields().field_count(), 2);
    EXPECT_EQ(r.session_state_data().unknown_fields().field_count(), 1);
    EXPECT_EQ(Hex(r.SerializePartialAsString()), Hex(wire));
}

TEST(ReqTest, MatchPayloadsAreKnownFields) {
    // A shot (9), a ping (14) and a pang (15) decode into their payloads, not aside.
    const struct {
        const char* name;
        const char* hex;
        std::function<bool(const req&)> present;
    } cases[] = {
        {"shot", "08 0b 4a 02 10 07", [](const req& r) { return r.shot_taken_data().shot_id() == 7; }},
        {"ping", "08 10 72 02 08 03", [](const req& r) { return r.ping_data().id() == 3; }},
        {"pang", "08 11 7a 02 08 03", [](const req& r) { return r.pang_data().id() == 3; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        req r;
        ASSERT_TRUE(r.ParsePartialFromString(Unhex(c.hex)));
        EXPECT_TRUE(c.present(r));
        EXPECT_EQ(r.unknown_fields().field_count(), 0);
        EXPECT_EQ(Hex(r.SerializePartialAsString()), c.hex);
    }
}

TEST(ReqTest, TypeOutsideTheEnumerationLeavesNoType) {
    req r;
    ASSERT_TRUE(r.ParsePartialFromString(Unhex("08 e7 07")));
    EXPECT_FALSE(r.has_type());
    EXPECT_FALSE(r.IsInitialized());
    // Kept aside, not lost.
    EXPECT_EQ(Hex(r.SerializePartialAsString()), "08 e7 07");
}

// Each kind of the club and economy families reaches its payload through req,
// under the tag that kind is read from.
TEST(ReqTest, EachKindReachesItsPayload) {
    const struct {
        req::type_enum type;
        const char* field;
        const char* payload;
        const char* hex;
    } kinds[] = {
        {req::TournamentState, "tournament_state_data", "tournament_state", "08 19 b2 01 00"},
        {req::GetFriendResponse, "get_friend_response_data", "friend_info", "08 1e ca 01 00"},
        {req::ChatMessage, "chat_message_data", "chat_message", "08 20 da 01 00"},
        {req::ChatMessageNotification, "chat_message_notification_data", "chat_message_notification", "08 21 e2 01 00"},
        {req::ValidateTransactionRequest, "validate_transaction_request_data", "validate_transaction", "08 25 fa 01 00"},
        {req::ValidateTransactionResponse, "validate_transaction_response_data", "validate_transaction_result", "08 26 82 02 00"},
        {req::PurchaseProductRequest, "purchase_product_request_data", "purchase_product", "08 28 92 02 00"},
        {req::PurchaseProductResponse, "purchase_product_response_data", "purchase_product_result", "08 29 9a 02 00"},
        {req::SpinResponse, "spin_response_data", "spin_result", "08 35 ea 02 00"},
        {req::TournamentEvent, "tournament_event_data", "tournament_event", "08 3c ba 03 00"},
        {req::TournamentQueueProgress, "tournament_queue_progress_data", "tournament_queue_progress", "08 3d c2 03 00"},
        {req::GetMissionProgressRequest, "get_mission_progress_request_data", "mission_progress_request", "08 47 8a 04 00"},
        {req::GetMissionProgressResponse, "get_mission_progress_response_data", "mission_progress", "08 48 92 04 00"},
        {req::GiftActionRequest, "gift_action_request_data", "gift_action", "08 4a a2 04 00"},
        {req::GiftActionResponse, "gift_action_response_data", "gift_action_result", "08 4b aa 04 00"},
        {req::BagRequest, "bag_request_data", "bag_request", "08 60 ca 05 00"},
        {req::BagResponse, "bag_response_data", "bag_response", "08 61 d2 05 00"},
        {req::GetLeaderboardResponse, "get_leaderboard_response_data", "leaderboard", "08 67 f2 05 00"},
        {req::GetLeaderboardResultResponse, "get_leaderboard_result_response_data", "leaderboard_result_info_list", "08 69 fa 05 00"},
        {req::CareerStatusUpdate, "career_status_update_data", "career_status_data", "08 73 ea 06 00"},
        {req::CareerReward, "career_reward_data", "career_reward", "08 76 fa 06 00"},
        {req::CareerFriendsProgressResponse, "career_friends_progress_data", "career_friends_progress", "08 79 82 07 00"},
        {req::FriendOnline, "friend_online_data", "friend_online", "08 7b da 06 00"},
        {req::FriendsActivity, "friends_activity_data", "friends_activity", "08 7c 92 07 00"},
        {req::PurchaseOtherRequest, "purchase_other_request_data", "purchase_other", "08 7d 9a 07 00"},
        {req::PurchaseOtherResponse, "purchase_other_response_data", "purchase_other_result", "08 7e a2 07 00"},
        {req::OpenTimedBagForProductRequest, "open_timed_bag_for_product_request_field", "open_timed_bag_for_product_request", "08 7f aa 07 00"},
        {req::OpenTimedBagForProductResponse, "open_timed_bag_for_product_response_field", "open_timed_bag_for_product_response", "08 80 01 b2 07 00"},
        {req::StartTimedBagForSlotRequest, "start_timed_bag_for_slot_request_field", "start_timed_bag_for_slot_request", "08 81 01 ba 07 00"},
        {req::StartTimedBagForSlotResponse, "start_timed_bag_for_slot_response_field", "start_timed_bag_for_slot_response", "08 82 01 c2 07 00"},
        {req::OpenTimedBagForSlotRequest, "open_timed_bag_for_slot_request_field", "open_timed_bag_for_slot_request", "08 83 01 d2 07 00"},
        {req::OpenTimedBagForSlotResponse, "open_timed_bag_for_slot_response_field", "open_timed_bag_for_slot_response", "08 84 01 da 07 00"},
        {req::ShopCards, "shop_card_data", "shop_cards", "08 85 01 e2 07 00"},
        {req::GetAdsRewardTokenRequest, "ads_reward_token_request_data", "ads_reward_token_origin", "08 86 01 f2 07 00"},
        {req::GetAdsRewardTokenResponse, "ads_reward_token_data", "ads_reward_token", "08 87 01 ea 07 00"},
        {req::NewAchievementResponse, "new_achievement_response_data", "new_achievement_response", "08 89 01 82 08 00"},
        {req::AchievementRewardResponse, "achievement_reward_response_data", "achievement_reward_response", "08 8b 01 92 08 00"},
        {req::CupEventStatusUpdate, "cup_event_status_update_data", "cup_event_status_data", "08 8f 01 ca 08 00"},
        {req::CupEventReward, "bag_response_data", "bag_response", "08 94 01 d2 05 00"},
        {req::SeasonalLeaderboardResponse, "seasonal_leaderboard_response_data", "seasonal_leaderboard_response", "08 98 01 e2 08 00"},
        {req::SeasonalLeaderboardCountryResponse, "seasonal_leaderboard_country_response_data", "seasonal_leaderboard_country_result", "08 9a 01 f2 08 00"},
        {req::SeasonalLeaderboardAwardResponse, "seasonal_leaderboard_result_data", "seasonal_leaderboard_result", "08 9c 01 fa 08 00"},
        {req::VideoAdsResponse, "video_ads_response_data", "video_ads_response", "08 9e 01 92 09 00"},
        {req::VideoAdsResetProgressiveRequest, "video_ads_reset_progressive_request_data", "video_ads_reset_progressive_request", "08 9f 01 9a 09 00"},
        {req::VideoAdsResetProgressiveResponse, "video_ads_reset_progressive_response_data", "video_ads_reset_progressive_response", "08 a0 01 a2 09 00"},
        {req::VideoAdsTokenRequest, "video_ads_token_request_data", "video_ads_token_request", "08 aa 01 82 0a 00"},
        {req::VideoAdsTokenResponse, "video_ads_token_response_data", "video_ads_token_response", "08 ab 01 8a 0a 00"},
        {req::VideoAdsEndRequest, "video_ads_end_request_data", "video_ads_end_request", "08 ac 01 92 0a 00"},
        {req::VideoAdsTimeout, "video_ads_timeout_data", "video_ads_timeout", "08 ad 01 9a 0a 00"},
        {req::UpdateShopCards, "shop_deal_status_data", "shop_deal_status", "08 b0 01 b2 0a 00"},
        {req::ShopDealRequest, "shop_deal_request_data", "shop_deal_request", "08 b1 01 ba 0a 00"},
        {req::ShopDealResponse, "shop_deal_response_data", "shop_deal_response", "08 b2 01 c2 0a 00"},
        {req::SeasonPassResponse, "season_pass_response_data", "season_pass_response", "08 bc 01 fa 0a 00"},
        {req::SeasonPassPrizeRequest, "season_pass_prize_request_data", "season_pass_prize_request", "08 bd 01 82 0b 00"},
        {req::SeasonPassPrizeResponse, "season_pass_prize_response_data", "season_pass_prize_response", "08 be 01 8a 0b 00"},
        {req::SeasonStateUpdate, "season_pass_updated_event", "season_state", "08 bf 01 92 0b 00"},
        {req::BoosterUpdate, "booster_update_data", "booster_update", "08 c0 01 9a 0b 00"},
        {req::SeasonSkipRankResponse, "skip_rank_response_data", "skip_rank_response", "08 c2 01 a2 0b 00"},
        {req::BoosterRequest, "booster_request_data", "booster_request", "08 c3 01 aa 0b 00"},
        {req::BoosterResponse, "booster_response_data", "booster_response", "08 c4 01 b2 0b 00"},
        {req::GetMissionsResponse, "get_missions_response_data", "get_missions_response", "08 c9 01 ca 0b 00"},
        {req::ScoreMissionRequest, "score_mission_request_data", "score_mission_request", "08 ca 01 d2 0b 00"},
        {req::ScoreMissionResponse, "score_mission_response_data", "score_mission_response", "08 cb 01 da 0b 00"},
        {req::ReplaceMissionRequest, "replace_mission_request_data", "replace_mission_request", "08 cc 01 e2 0b 00"},
        {req::ReplaceMissionResponse, "replace_mission_response_data", "replace_mission_response", "08 cd 01 ea 0b 00"},
        {req::ClaimMissionRequest, "claim_mission_request_data", "claim_mission_request", "08 ce 01 f2 0b 00"},
        {req::ClaimMissionResponse, "claim_mission_response_data", "claim_mission_response", "08 cf 01 fa 0b 00"},
        {req::CareerRewardTrackResponse, "career_reward_track_response_data", "career_reward_track_response", "08 d1 01 82 0c 00"},
        {req::CareerRewardTrackPrizeRequest, "career_reward_track_prize_request_data", "career_reward_track_prize_request", "08 d2 01 8a 0c 00"},
        {req::CareerRewardTrackPrizeResponse, "career_reward_track_prize_response_data", "career_reward_track_prize_response", "08 d3 01 92 0c 00"},
        {req::PiggyStatusResponse, "piggy_status_response_data", "piggy_status_response", "08 d5 01 9a 0c 00"},
        {req::ClaimPiggyResponse, "claim_piggy_response_data", "claim_piggy_response", "08 d7 01 a2 0c 00"},
        {req::UpdatePiggyStatus, "update_piggy_status_data", "update_piggy_status", "08 d8 01 aa 0c 00"},
        {req::ClubRequest, "clubs_wrapper_request_data", "clubs_wrapper_request", "08 db 01 c2 0c 00"},
        {req::ClubResponse, "clubs_wrapper_response_data", "clubs_wrapper_response", "08 dc 01 ca 0c 00"},
        {req::ClubsServerEvent, "clubs_server_event_data", "clubs_wrapper_server_event", "08 dd 01 d2 0c 00"},
        {req::ClubsNotificationEvent, "clubs_notification_event_data", "clubs_notification_event", "08 de 01 da 0c 00"},
        {req::ClubLeaguesClaimRequest, "club_leagues_claim_request_data", "club_leagues_claim_request", "08 df 01 f2 0c 00"},
        {req::ClubLeaguesClaimResponse, "club_leagues_claim_response_data", "club_leagues_claim_response", "08 e0 01 fa 0c 00"},
        {req::ClubLeaguesEntryRequest, "club_leagues_entry_request_data", "club_leagues_entry_request", "08 e1 01 92 0d 00"},
        {req::ClubLeaguesEntryResponse, "club_leagues_entry_response_data", "club_leagues_entry_response", "08 e2 01 82 0d 00"},
        {req::SystemMessageResponse, "system_message_response_data", "system_message", "08 e4 01 8a 0d 00"},
        {req::ClubLeaguesRequest, "club_leagues_request_data", "club_leagues_request", "08 e5 01 e2 0c 00"},
        {req::ClubLeaguesResponse, "club_leagues_response_data", "club_leagues_response", "08 e6 01 ea 0c 00"},
        {req::StreetsoccerRewardTrackResponse, "streetsoccer_reward_track_response_data", "streetsoccer_reward_track_response", "08 e8 01 9a 0d 00"},
        {req::StreetsoccerRewardTrackPrizeRequest, "streetsoccer_reward_track_prize_request_data", "streetsoccer_reward_track_prize_request", "08 e9 01 a2 0d 00"},
        {req::StreetsoccerRewardTrackPrizeResponse, "streetsoccer_reward_track_prize_response_data", "streetsoccer_reward_track_prize_response", "08 ea 01 aa 0d 00"},
        {req::StreetsoccerScoreRequest, "streetsoccer_score_request_data", "streetsoccer_score_request", "08 ec 01 b2 0d 00"},
        {req::StreetsoccerScoreResponse, "streetsoccer_score_response_data", "streetsoccer_score_response", "08 ed 01 ba 0d 00"},
        {req::CupEventKnockoutMetadataRequest, "cup_event_knockout_metadata_matches", "cup_event_knockout_metadata", "08 ee 01 c2 0d 00"},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.field);
        const FieldDescriptor* field = req::descriptor()->FindFieldByName(k.field);
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->cpp_type(), FieldDescriptor::CPPTYPE_MESSAGE);
        EXPECT_EQ(field->message_type()->name(), k.payload);

        req sent;
        sent.set_type(k.type);
        const auto* reflection = sent.GetReflection();
        if (field->is_repeated())
            reflection->AddMessage(&sent, field);
        else
            reflection->MutableMessage(&sent, field);
        EXPECT_EQ(Hex(sent.SerializePartialAsString()), k.hex);

        req received;
        ASSERT_TRUE(received.ParsePartialFromString(Unhex(k.hex)));
        EXPECT_EQ(received.type(), k.type);
        EXPECT_EQ(received.unknown_fields().field_count(), 0);
        if (field->is_repeated()) {
            EXPECT_EQ(reflection->FieldSize(received, field), 1);
        } else {
            EXPECT_TRUE(reflection->HasField(received, field));
        }
    }
}

// The session state's records of these families, and the req fields that no
// kind carries, each at its tag.
TEST(ReqTest, FamilyRecordsOfTheSessionStateSitAtTheirTags) {
    const WireSample samples[] = {
        {"session_state",
         R"pb(ongoing_missions { mission_id: 1 } ongoing_tournament { size: 8 } last_sent_gifts { )pb"
         R"pb(ttl_next: 1 } last_sent_gift_requests { ttl_next: 2 } last_received_gifts { amount: 3 } )pb"
         R"pb(last_received_gift_requests { amount: 4 } leaderboard_result_data { winnings: 5 } )pb"
         R"pb(career_status { lives: 3 } user_timed_bags { slot: 1 } user_timed_bags { slot: 2 } )pb"
         R"pb(shop_card_data { seconds_remaining: 60 } cup_event_status { lives: 1 } )pb"
         R"pb(seasonal_leaderboard_result_data { award { amount: 7 } } )pb"
         R"pb(seasonal_leaderboard_registration_data { seasonal_leaderboard_id: "w" } )pb"
         R"pb(cup_event_visibility { visible_chapter_id: 9 } video_ads_status { video_cup_event_data { )pb"
         R"pb(cooldown: 10 } } cup_event_status_list { cup_event_type: "current" } )pb"
         R"pb(new_shop_deal_status { seconds_remaining: 11 } promo_updates { tokens { id: "o" } } )pb"
         R"pb(promo_rewards { rewards { id: "o" } } available_boosts { type: "bag_boost" } )pb"
         R"pb(piggy_points { product_id: 9001 points: 5 } new_league_info_data { prev_league: 2 } )pb"
         R"pb(streetsoccer_schedule_data { reward_track_id: "t" } club_settings_data { )pb"
         R"pb(enable_winnings: false })pb",
         "ea 02 02 08 01 aa 03 02 10 08 ba 03 02 10 01 c2 03 02 10 02 ca 03 02 18 03"
         " d2 03 02 18 04 8a 04 02 10 05 ea 04 02 08 03 fa 04 02 08 01 fa 04 02 08 02"
         " 82 05 02 10 3c 9a 05 02 48 01 aa 05 04 1a 02 10 07 b2 05 03 0a 01 77 c2 05 02 08 09"
         " da 05 04 1a 02 08 0a 8a 06 09 0a 07 63 75 72 72 65 6e 74 da 06 02 10 0b"
         " ea 06 05 0a 03 0a 01 6f f2 06 05 0a 03 0a 01 6f"
         " 82 07 0b 0a 09 62 61 67 5f 62 6f 6f 73 74 aa 07 05 08 a9 46 10 05 b2 07 02 08 02"
         " c2 07 03 0a 01 74 ca 07 02 10 00"},
        {"req",
         R"pb(type: GetAdsRewardTokenResponse ads_reward_token_data { token: "t" } )pb"
         R"pb(ads_reward_token_request_data { origin: Career } video_ads_status_data { } )pb"
         R"pb(cross_promo_updates_data { } cross_promo_rewards_data { })pb",
         "08 87 01 ea 07 03 0a 01 74 f2 07 02 08 02 8a 09 00 ea 0a 00 f2 0a 00"},
    };
    protocol_test::ExpectWireSamples(samples);
}

// A value the enumeration does not list reads as the field's default and, for
// a required field, shows as missing; the value itself stays aside and goes
// out again unchanged, also when the sender fills defaults.
TEST(ReqTest, UnlistedEnumerationValuesAreKeptAsideAndReported) {
    const struct {
        const char* message;
        const char* hex; // the unlisted value comes last, where it is written back
        const char* field;
        const char* reads;
        const char* missing;
    } cases[] = {
        {"club_leagues_request", "08 03", "week", "ThisWeek", "week"},
        {"system_message_club_league", "08 03", "type", "ClubLeagueAward", "type"},
        {"video_ads_reset_progressive_request", "08 02", "placement", "progressiveReward", "placement"},
        {"gift_action_result", "08 01 1a 03 0a 01 66 10 05", "type", "SendGift", "type"},
        {"user_timed_bag", "08 01 18 ad 02 20 00 2a 00 30 00 10 09", "status", "Empty", "status"},
        {"bag_request", "08 00 10 07", "page", "Skill", ""},
        // A list keeps the values it knows.
        {"search_club_filter", "1a 02 08 00 22 02 08 00 30 02 30 04", "types", "ClubTypeInviteOnly", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + "." + c.field);
        const auto message = NewMessage(c.message);
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(message->ParsePartialFromString(Unhex(c.hex)));
        const auto* reflection = message->GetReflection();
        const FieldDescriptor* field = message->GetDescriptor()->FindFieldByName(c.field);
        ASSERT_NE(field, nullptr);
        if (field->is_repeated()) {
            ASSERT_EQ(reflection->FieldSize(*message, field), 1);
            EXPECT_EQ(reflection->GetRepeatedEnum(*message, field, 0)->name(), c.reads);
        } else {
            EXPECT_FALSE(reflection->HasField(*message, field));
            EXPECT_EQ(reflection->GetEnum(*message, field)->name(), c.reads);
        }
        EXPECT_EQ(reflection->GetUnknownFields(*message).field_count(), 1);
        EXPECT_EQ(message->InitializationErrorString(), c.missing);
        EXPECT_EQ(Hex(message->SerializePartialAsString()), Hex(Unhex(c.hex)));

        protocol::RequiredFields::FillDefaults(*message);
        EXPECT_EQ(Hex(message->SerializePartialAsString()), Hex(Unhex(c.hex)));
    }
}

} // namespace
