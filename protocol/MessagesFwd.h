#pragma once
// Names of the protocol messages that widely included headers pass around by
// reference. The generated headers are large; a file that reads or builds a
// message includes its .pb.h itself. Enums nested in messages cannot be
// declared here: headers take those as plain integers.

namespace protocol {

class bag_response;
class booster_response;
class booster_update;
class bot_match_reward;
class bot_match_start;
class career_friends_progress;
class career_reward;
class career_status_data;
class chat_message_notification;
class claim_mission_response;
class club_leagues_claim_response;
class club_leagues_entry_response;
class club_leagues_response;
class clubs_notification_event;
class clubs_wrapper_response;
class collect_free_coins_result;
class create_session;
class cup_event_knockout_metadata;
class cup_event_status_data;
class disconnect;
class enter_game_queue_request;
class enter_game_queue_result;
class envelope;
class equipment_update;
class extra_time;
class free_coins_bonus;
class friend_challenge;
class friend_online;
class friend_progress;
class friends_activity;
class game_ended;
class game_started;
class game_starting;
class game_timeout_state;
class get_missions_response;
class goalkeeper_outcome;
class item_won;
class leaderboard;
class leaderboard_award;
class leaderboard_result;
class leaderboard_result_info_list;
class locale_info;
class match_request;
class match_request_declined;
class open_timed_bag_for_product_response;
class open_timed_bag_for_slot_response;
class product_info;
class purchase_other_result;
class purchase_product_result;
class referee_request;
class referee_request_goalkeeper;
class referral_reward_info;
class replace_mission_response;
class req;
class score_mission_response;
class seasonal_leaderboard_country_result;
class seasonal_leaderboard_response;
class seasonal_leaderboard_result;
class session_state;
class shop_cards;
class shop_deal_status;
class shot_outcome;
class shot_taken;
class spin_result;
class start_timed_bag_for_slot_response;
class stat_report_response;
class system_message;
class target;
class tier_info;
class time_out;
class timed_bag_info;
class turn_start;
class turn_timeout;
class update_client_state;
class update_state;
class upgrade_guest_result;
class user_data;
class user_info_result;
class user_info_update;
class user_timed_bag;
class validate_transaction;
class validate_transaction_result;
class vector;
class video_ads_reset_progressive_response;
class video_ads_response;
class video_ads_token_response;
class video_progressive;
class wall_configuration;

}  // namespace protocol
