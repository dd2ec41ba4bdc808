#include "protocol/missions.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include <gtest/gtest.h>

namespace {

using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(MissionsTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"get_missions_response",
         R"pb(missions { slot_id: "big_chest" id: "bc" current_progression: 40 goal: 100 } )pb"
         R"pb(can_replace: true secs_to_next_timestamp: 3600)pb",
         "0a 13 0a 09 62 69 67 5f 63 68 65 73 74 12 02 62 63 18 28 28 64 10 01 18 90 1c"},
        {"mission",
         R"pb(slot_id: "s1" id: "win_3" current_progression: 1 goal: 3 data: "x" prizes { type: Coins )pb"
         R"pb(amount: 500 } big_chest_points: 10)pb",
         "0a 02 73 31 12 05 77 69 6e 5f 33 18 01 28 03 32 01 78 3a 05 08 01 10 f4 03 40 0a"},
        {"score_mission_request",
         R"pb(slot_id: "s1" value: 2 data: "d")pb",
         "0a 02 73 31 10 02 1a 01 64"},
        {"score_mission_response",
         R"pb(status: Failure mission { slot_id: "s1" })pb",
         "08 02 12 04 0a 02 73 31"},
        {"replace_mission_request",
         R"pb(type: NewMission slot_id: "s2" purchase_id: 9100)pb",
         "08 02 12 02 73 32 18 8c 47"},
        {"replace_mission_response",
         R"pb(status: NotAllowed mission { slot_id: "s2" } duration: -5)pb",
         "08 03 12 04 0a 02 73 32 18 fb ff ff ff ff ff ff ff ff 01"},
        {"claim_mission_request",
         R"pb(slot_id: "big_chest")pb",
         "0a 09 62 69 67 5f 63 68 65 73 74"},
        {"claim_mission_response",
         R"pb(status: Success prizes { type: BigChestPoint delta_amount: 10 final_amount: 50 } )pb"
         R"pb(timed_bag_id: 301 items_won { items_id: 5001 quantity: 2 } secs_to_next_timestamp: 600 )pb"
         R"pb(skip_timestamp: true duration: 86400 video_card_available: false)pb",
         "08 01 12 06 08 09 10 0a 18 32 18 ad 02 22 05 08 89 27 10 02 28 d8 04 30 01"
         " 38 80 a3 05 40 00"},
        {"new_achievement_response",
         R"pb(id: 1203 status: InternalError)pb",
         "08 b3 09 10 64"},
        {"achievement_reward_response",
         R"pb(id: 1203 status: AlreadyConsumed reward { type: Coins delta_amount: 100 )pb"
         R"pb(final_amount: 200 })pb",
         "08 b3 09 10 03 1a 07 08 01 10 64 18 c8 01"},
        {"get_missions_request",
         "",
         ""},
        {"mission_progress_request",
         R"pb(mission_id: 7 include_friends_progress: true)pb",
         "08 07 10 01"},
        {"mission_progress",
         R"pb(timings { mission_id: 7 starts_in_s: 0 ends_in_s: 60 } is_final_prize_acquired: false )pb"
         R"pb(progress: 0.5 friend_mission_progress_list { user_id: "f1" progress: 1.0 } )pb"
         R"pb(is_active: true)pb",
         "0a 06 08 07 10 00 18 3c 10 00 19 00 00 00 00 00 00 e0 3f"
         " 22 0d 0a 02 66 31 11 00 00 00 00 00 00 f0 3f 28 01"},
        {"mission_timings",
         R"pb(mission_id: 7 starts_in_s: -10 ends_in_s: 3600)pb",
         "08 07 10 f6 ff ff ff ff ff ff ff ff 01 18 90 1c"},
        {"user_mission_progress",
         R"pb(user_id: "f1" progress: 0.25)pb",
         "0a 02 66 31 11 00 00 00 00 00 00 d0 3f"},
        {"mission_progress_update",
         R"pb(mission_id: 7 reached_objective_id: 2 objective_type: Other reached_objective_award { )pb"
         R"pb(type: Xp delta_amount: 5 final_amount: 105 })pb",
         "08 07 10 02 18 03 22 06 08 02 10 05 18 69"},
    };
    ExpectWireSamples(samples);
}

TEST(MissionsTest, UnsetEnumerationsReadTheirListedDefaults) {
    const EnumDefault defaults[] = {
        {"achievement_reward_response", "status", "Success", 1},
        {"claim_mission_response", "status", "Success", 1},
        {"mission_progress_update", "objective_type", "Last", 1},
        {"new_achievement_response", "status", "Success", 1},
        {"replace_mission_request", "type", "Replace", 1},
        {"replace_mission_response", "status", "Success", 1},
        {"score_mission_response", "status", "Success", 1},
    };
    ExpectEnumDefaults(defaults);
}

} // namespace
