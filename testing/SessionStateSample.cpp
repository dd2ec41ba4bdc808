/*
 * Builds a sign-in session state in two independent steps. The first returns a fresh message by
 * value, seeded with finished tutorials and then filled with fixed numbers; the second adds kit to
 * a session the caller already holds. Nothing is shared between calls, so a caller may change its
 * copy freely.
 */
#include "testing/SessionStateSample.h"

#include <tuple>

#include "testing/GameServerTestPeer.h"

namespace freekick::testing {

protocol::session_state CompleteSessionState() {
  constexpr int32_t kFreeCoinsInterval = 4 * 3600;

  protocol::req wrapped;
  // The tutorial helper works on a whole request, hence this temporary wrapper around the session.
  wrapped.set_type(protocol::req::SessionState);
  // A player who has finished the guided tutorial, as the loopback servers assume.
  GameServerTestPeer::SetTutorialsFinished(wrapped);
  // Copied only after the tutorials are marked finished; a copy taken earlier would lack them.
  protocol::session_state session = wrapped.session_state_data();

  // Zeros are set explicitly because protobuf counts a required field as missing until it is
  // assigned, whatever its value.
  session.set_latest_configuration(0);
  session.set_current_game_state(protocol::session_state::NotStarted);
  session.set_user_id("u-sample");
  session.set_user_display_name("Sample Player");
  session.set_user_coins(2500);
  session.set_user_xp(120);
  session.set_user_level(2);
  session.set_user_bucks(20);

  protocol::free_coins_bonus* bonus = session.mutable_free_coins_bonus();
  bonus->set_interval_in_secs(kFreeCoinsInterval);
  // Dated back so that the remainder is the due time: 14400 - 60 = 14340 seconds gone, 60 left.
  bonus->set_secs_since_last(kFreeCoinsInterval - kSampleFreeCoinsDueSeconds);
  bonus->set_delta_amount(500);

  session.set_games_won(4);
  session.set_tournaments_won(0);
  session.set_goals_scored(17);
  session.set_win_streak(1);
  session.set_loss_streak(0);
  session.set_best_win_streak(2);
  session.set_best_ad("3-1");
  session.set_best_shots("5");

  session.set_is_paying_customer(false);
  session.set_setting_accept_challenges(1);
  session.set_is_client_update_available(false);
  // The next free wheel spin in an hour.
  session.set_secs_until_next_free_bonus_spin(3600);
  session.set_new_items("");
  session.set_daily_bonus_type(protocol::session_state::Coins);
  session.set_daily_bonus_quantity(250);

  // Three days left of the weekly competition, in the first league.
  session.set_seconds_to_competition_end(3 * 24 * 3600);
  session.set_competition_id(1);
  session.set_current_league(0);
  session.set_session_id(1);

  protocol::career_status_data* career = session.mutable_career_status();
  career->set_lives(5);
  career->set_max_lives(5);
  career->set_secs_to_next_free_life(0);
  career->set_secs_to_infinite_match_end(0);

  // The shop's cards turn over in a day.
  session.mutable_shop_card_data()->set_seconds_remaining(24 * 3600);
  session.set_server_props("{}");
  return session;
}

// Appends without clearing, so a second call on the same session would list each slot twice.
void AddSampleEquipment(protocol::session_state& session) {
  session.set_equipment_selected_slots("1,2,3");
  for (const auto& [slot, items, writing] :
       {std::tuple{2, "100,200", "Sample, 10"}, std::tuple{3, "300,200", "Sample, 1"},
        std::tuple{4, "100,200", "Sample, 10"}, std::tuple{5, "300,200", "Sample, 1"}}) {
    protocol::customization_info* worn = session.add_equipped_items();
    worn->set_slot_id(slot);
    worn->set_equipped_items(items);
    // Same message type as the kit, with the shirt's name and number in the items field; the slot
    // id pairs the two entries.
    protocol::customization_info* text = session.add_back_writing();
    text->set_slot_id(slot);
    text->set_equipped_items(writing);
  }
}

}  // namespace freekick::testing
