// Frame encode and decode of a typical session state, against the plain
// protobuf parse of the same request bytes.
#include "net/FrameCodec.h"
#include "net/FrameDecoder.h"
#include "testing/SessionStateSample.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using protocol::req;

// Roughly what a player some months into the game receives at sign-in.
req TypicalSessionState() {
    req r;
    r.set_type(req::SessionState);
    auto& s = *r.mutable_session_state_data();
    // Every required field, then what this player's state holds.
    s = freekick::testing::CompleteSessionState();
    s.set_latest_configuration(412);
    s.set_current_game_state(protocol::session_state::NotStarted);
    s.set_user_id("5f3a9c0e12ab44d1");
    s.set_user_display_name("Keeper Joe");
    s.set_user_coins(125000);
    s.set_user_xp(48211);
    s.set_user_level(23);
    s.set_authentication_token("4c1f0d7e-3b2a-4f43-9a77-0d2b3c4e5f60");
    s.mutable_free_coins_bonus()->set_secs_since_last(3600);
    s.mutable_free_coins_bonus()->set_interval_in_secs(14400);
    s.mutable_free_coins_bonus()->set_delta_amount(500);
    s.set_games_won(310);
    s.set_tournaments_won(2);
    s.set_goals_scored(2201);
    s.set_win_streak(3);
    s.set_loss_streak(0);
    for (int i = 0; i < 60; ++i)
        s.add_achievements(100 + i * 3);
    for (int i = 0; i < 120; ++i) {
        auto* p = s.add_products();
        p->set_id(i < 40 ? 9000 + i : i < 80 ? 5000 + i : 12000 + i * 7);
        p->set_quantity(i % 9 + 1);
    }
    for (int i = 1; i <= 12; ++i) {
        auto* t = s.add_tier_population();
        t->set_id(i);
        t->set_population(1000 * i + 17);
    }
    s.set_user_bucks(340);
    s.set_is_paying_customer(true);
    s.set_setting_accept_challenges(1);
    s.set_is_client_update_available(false);
    s.set_secs_until_next_free_bonus_spin(5400);
    for (int slot = 1; slot <= 5; ++slot) {
        auto* e = s.add_equipped_items();
        e->set_slot_id(slot);
        e->set_equipped_items("5003,12" + std::to_string(slot) + ",340" + std::to_string(slot) + ",7781,7790,8123");
        auto* b = s.add_back_writing();
        b->set_slot_id(slot);
        b->set_equipped_items("JOE|10|2");
    }
    s.set_new_items("");
    s.set_daily_bonus_type(protocol::session_state::Coins);
    s.set_daily_bonus_quantity(250);
    s.mutable_tutorial_data()->set_index(31);
    for (int i = 1; i <= 30; ++i)
        s.mutable_tutorial_data()->add_completed_states(i);
    s.set_seconds_to_competition_end(86000);
    s.set_competition_id(77);
    s.set_current_league(3);
    s.set_session_id(9876543210ULL);
    s.set_best_win_streak(9);
    s.set_best_ad("3-1");
    s.set_best_shots("5");
    for (int i = 0; i < 25; ++i) {
        auto* ab = s.add_user_abtests();
        ab->set_test_id("test_" + std::to_string(i));
        ab->set_test_group(i % 2 ? "control" : "variant_b");
    }
    for (int i = 0; i < 40; ++i) {
        auto* p = s.add_purchase_history();
        p->set_id(20000 + i % 6);
        p->set_quantity(1);
    }
    for (auto name : {protocol::setting::HideOnlineStatus, protocol::setting::DisableOnlineNotifications}) {
        auto* setting = s.add_settings();
        setting->set_name(name);
        setting->mutable_value()->set_bool_value(false);
    }
    std::string props = "{";
    for (int i = 0; i < 40; ++i)
        props += (i ? "," : "") + std::string("\"switch_") + std::to_string(i) + "\":\"" + (i % 3 ? "true" : "1800") + "\"";
    s.set_server_props(props + "}");
    for (int i = 0; i < 8; ++i)
        s.add_achievements_to_collect(300 + i);
    s.set_server_timestamp(1798000000000ULL);
    auto* token = s.add_subsystem_auth_token_data();
    token->set_type(protocol::subsystem_auth_token::Tolvar);
    token->set_token("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI1ZjNhOWMwZTEyIn0.c2lnbmF0dXJl");
    s.set_country_code("PT");
    s.set_rate_it_enabled(true);
    for (int i = 0; i < 15; ++i) {
        auto* kv = s.add_user_kv_map();
        kv->set_kv_id("key_" + std::to_string(i));
        kv->set_kv_group("group_" + std::to_string(i % 4));
    }
    s.set_alternate_token("alt-7d1e2f");
    s.mutable_welcome_bonus_data()->set_type(3);
    s.mutable_welcome_bonus_data()->set_seconds_to_next_bonus(0);
    s.set_equipment_selected_slots("1,2,3,4,5");
    s.set_session_counter(41);
    s.set_leaderboard_tag("eu_west");
    auto* stadium = s.add_stadium_override_trigger_data();
    stadium->set_stadium("winter");
    stadium->set_start_date(1797000000);
    stadium->set_end_date(1799000000);
    s.set_career_unlocked(true);
    s.set_club_id("club-8842");
    return r;
}

void BM_SessionStateRawParse(benchmark::State& state) {
    const std::string bytes = TypicalSessionState().SerializeAsString();
    for (auto _ : state) {
        req r;
        benchmark::DoNotOptimize(r.ParseFromString(bytes));
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["req_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SessionStateRawParse);

void BM_SessionStateFrameEncode(benchmark::State& state) {
    const req r = TypicalSessionState();
    const size_t reqBytes = r.ByteSizeLong();
    size_t frameBytes = 0;
    for (auto _ : state) {
        std::string frame = net::FrameCodec::EncodeFrame(r);
        frameBytes = frame.size();
        benchmark::DoNotOptimize(frame);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reqBytes));
    state.counters["frame_bytes"] = static_cast<double>(frameBytes);
}
BENCHMARK(BM_SessionStateFrameEncode);

void BM_SessionStateFrameDecode(benchmark::State& state) {
    const req r = TypicalSessionState();
    const size_t reqBytes = r.ByteSizeLong();
    const std::string frame = net::FrameCodec::EncodeFrame(r);
    for (auto _ : state) {
        net::DecodedFrame decoded = net::FrameCodec::DecodeFrame(frame);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reqBytes));
}
BENCHMARK(BM_SessionStateFrameDecode);

// As the receive thread sees it: the frame arrives in TLS-record-sized pieces.
void BM_SessionStateStreamDecode(benchmark::State& state) {
    const req r = TypicalSessionState();
    const size_t reqBytes = r.ByteSizeLong();
    const std::string frame = net::FrameCodec::EncodeFrame(r);
    net::FrameDecoder decoder;
    for (auto _ : state) {
        for (size_t at = 0; at < frame.size(); at += 16384)
            decoder.Feed(std::string_view(frame).substr(at, 16384));
        auto decoded = decoder.Next();
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reqBytes));
}
BENCHMARK(BM_SessionStateStreamDecode);

} // namespace
