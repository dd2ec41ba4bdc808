// Writes the seed corpus of the frame decoder target: one decodable frame of
// each message family, its required values filled as a sender fills them.
// Each file starts with the byte that the target reads as its piece size,
// then the frame.
//   frame_corpus_generator DIR
#include "net/FrameCodec.h"
#include "protocol/RequiredFields.h"

#include <google/protobuf/text_format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One corpus entry. Both pointers refer to string literals, so the table needs no storage of its
// own and nothing has to be freed.
struct Seed {
    // Used as the file name inside DIR and in the parse error message, so each must be unique and
    // valid as a file name: a duplicate would overwrite the earlier seed. The name "session_state"
    // is also matched in main to write a second file.
    const char* name;
    // Protobuf text format for a protocol::req. Required fields may be left out here, since main
    // fills them after parsing, but a field or enumeration name unknown to the schema makes the
    // parse fail and stops the generator.
    const char* text; // a req in text form
};

// Lean on purpose: mutations of a short frame reach further into its
// messages than mutations of a long one.
constexpr Seed kSeeds[] = {
    {"session", R"pb(type: CreateSession create_session_data { realm: Apple client_version: 2210
        device_platform: 1 device_name: "d" locale { language_code: "pt" } context { entry: Notification } })pb"},
    {"player", R"pb(type: UserInfoResponse user_info_response_data { result: Success user_data {
        user_id: "u" display_name: "n" level: 3 achievements_data: 1 achievements_data: 2
        user_perks { perk_category: "vip" perk_value: 0.5 } } })pb"},
    {"notices", R"pb(type: SystemMessageResponse system_message_response_data { id: "sm" timestamp: 1
        system_message_text_data { headline: "h" text: "t" buttons { text: "b" } }
        system_message_club_league_data { type: ClubLeagueChanged } })pb"},
    {"prizes", R"pb(type: CollectFreeCoinsResponse collect_free_coins_response_data {
        next_bonus { secs_since_last: 0 interval_in_secs: 60 delta_amount: 5 }
        result { type: Coins delta_amount: 5 final_amount: 10 ads_origin { origin: Career } } })pb"},
    {"session_state", R"pb(type: SessionState session_state_data { user_id: "u" user_coins: 10
        career_status { lives: 3 max_lives: 5 stages { id: 1 status: 2 } } shop_card_data { seconds_remaining: 60
        cards { id: 9001 prizes: 100 currencies: "coins" } } user_timed_bags { slot: 1 status: Waiting id: 3 }
        video_ads_status { video_progressive_reward_data { prize_index: 1 prize_list { type: "coins" items_id: 1 quantity: 2 } } }
        cup_event_status_list { cup_event_type: "current" cup_event_status { current_chapter_id: 4 } }
        last_received_gifts { other_party { user_id: "f" } ttl_next: 0 } club_settings_data { enable_winnings: true
        default_search { filter { league { from: 1 } members { from: 0 to: 50 } types: ClubTypeOpen } } }
        new_league_info_data { prev_league: 2 } piggy_points { product_id: 1 points: 2 } })pb"},
    {"match", R"pb(type: GoalkeeperOutcome goalkeeper_outcome_data { target { x: 1 y: 2 z: 3 } ball_saved: true
        timestamp: 1.5 animation_id: -1 delta_movement { x: 0 y: 0 z: 0 } speed: 2 mirrored: false hitbox_id: 4 })pb"},
    {"lifecycle", R"pb(type: GameTimeoutEvent game_timeout_data { timer_state: On game_state: Offgame })pb"},
    {"chat", R"pb(type: ChatMessageNotification chat_message_notification_data {
        user_id_from: "bot" message_type: 51 message_category: 22 })pb"},
    {"club_search", R"pb(type: ClubResponse clubs_wrapper_response_data { outcome: Success
        inner_type: ResSearchClubResponse search_club_response { results { id: "c" name: "n" members: 3
        league: 1 avatar_id: 9 type: ClubTypeClosed winnings_required: 5 } cursor: "k" } })pb"},
    {"club_membership", R"pb(type: ClubResponse clubs_wrapper_response_data { outcome: ApplicationSpecific
        inner_type: ResGetClubDataResponse get_club_data_response { club_data { id: "c" name: "n" type: ClubTypeInviteOnly
        members { user_id: "m" role: 4 application_member_data { [protocol.application_member_data.level]: 3 } }
        chat_info { host: "h" port: 80 path: "/" token: "t" room_id: "r" } } }
        members { user_id: "m" role: 4 display_name: "d" } specific_data { failure_reason: CensoredName } })pb"},
    {"club_invitations", R"pb(type: ClubResponse clubs_wrapper_response_data { outcome: Success
        inner_type: ResListInvitesAndApplicationsForUserResponse list_invites_and_applications_for_user_response {
        invites_list { user_from_id: "a" user_to_id: "b" club_id: "c" sent_time: 1 }
        member_infos { user_id: "a" display_name: "n" level: 2 } club_infos { id: "c" name: "n" avatar_id: 1 } } })pb"},
    {"club_request", R"pb(type: ClubRequest clubs_wrapper_request_data { inner_type: ReqSearchClubStart
        search_club_start_request { filter { name: "x" league { from: 1 to: 2 } members { from: 0 } } sort { random: true } n: 50 } })pb"},
    {"club_server_event", R"pb(type: ClubsServerEvent clubs_server_event_data { clubs_server_event_data {
        context: GiftComplete application_specific_data { [protocol.clubs_application_specific.gift_donors]: "u"
        [protocol.clubs_application_specific.failure_reason]: InsufficientFunds } } members { user_id: "u" role: 1 } })pb"},
    {"club_notification", R"pb(type: ClubsNotificationEvent clubs_notification_event_data { type: "invite_received"
        club_data { id: "c" } members { user_id: "u" role: 4 } user_from_id: "u" })pb"},
    {"club_leagues", R"pb(type: ClubLeaguesResponse club_leagues_response_data { result: Success week: LastWeek
        leagues { boards { type: ClubLeague prizes { type: Cash amount: 5 } top_entries { id: "c" rank: 1 }
        club_entry { id: "c" rank: 1 } } end_timestamp: 9 } })pb"},
    {"club_league_claim", R"pb(type: ClubLeaguesClaimResponse club_leagues_claim_response_data {
        awards { club_id: "c" type: ClubLeague user_prize { type: Coins amount: 1 } timestamp: 2 }
        league_changes { club_id: "c" previous_league: 1 next_league: 2 top_prize { amount: 3 } } })pb"},
    {"purchases", R"pb(type: ValidateTransactionResponse validate_transaction_response_data { transaction_id: 42
        result: Duplicated product_updates { type: Product delta_amount: 1 final_amount: 2 product_id: 9 } purchase_id: "p" })pb"},
    {"shop", R"pb(type: UpdateShopCards shop_deal_status_data { cards { box_type: Big id: "deal_daily" items: 1
        quantities: 2 costs: 3 currencies: "cash" remaining: 1 max_buyable: 2 } seconds_remaining: 60 creation_timestamp: 1 })pb"},
    {"piggy", R"pb(type: ClaimPiggyResponse claim_piggy_response_data { status: Success
        next_piggy_bank { id: "1" goal: 5 currency: "c" rewards { product_id: 1 amount: 1 } product_id: "p" }
        items_won { items_id: 1 quantity: 1 } })pb"},
    {"bags", R"pb(type: SpinResponse spin_response_data { result: Success spins_left: 1
        prize { type: TimedBag delta_amount: 1 final_amount: 1 } secs_until_next_free_bonus_spin: 60 is_gold: true
        timed_bag_id: 3 items_won { items_id: 1 quantity: 1 } })pb"},
    {"timed_bags", R"pb(type: OpenTimedBagForSlotResponse open_timed_bag_for_slot_response_field { result: Success
        items_won { items_id: 1 quantity: 2 } user_timed_bags { slot: 2 status: Ready id: 3 } video_card_available: true })pb"},
    {"adverts", R"pb(type: VideoAdsResponse video_ads_response_data { result: Success placement: bagcommoncard
        video_ads_data { video_open_timed_bag_data { cooldown: -1 } video_indexed_bag_common_card_data { counter: 1 indexes: 2 } }
        indexed_prizes_result { items_id: 1 quantity: 1 } })pb"},
    {"missions", R"pb(type: GetMissionsResponse get_missions_response_data { can_replace: true secs_to_next_timestamp: 5
        missions { slot_id: "s" id: "m" current_progression: 1 goal: 2 prizes { type: Coins amount: 3 } } })pb"},
    {"career", R"pb(type: SeasonPassResponse season_pass_response_data { status: Success seasons { status: Active id: "s"
        season_points: 5 claimed_prizes { type: Premium rank: 2 position: 2 } premium_user: true seconds_left: 9 first_season_pass: false } })pb"},
    {"street_soccer", R"pb(type: StreetsoccerScoreResponse streetsoccer_score_response_data { status: Success
        state { points: 7 claimed_prizes { type: Free rank: 1 position: 1 } } secs_until_next_free_attempt: 0 })pb"},
    {"events", R"pb(type: CupEventStatusUpdate cup_event_status_update_data { current_chapter_id: 1 lives: 2
        allowed_tier_ids: 3 matches_metadata { match_num: 1 user_id: "bot" level: 2 } })pb"},
    {"leaderboards", R"pb(type: GetLeaderboardResponse get_leaderboard_response_data { country: "PT" league: 1
        top_world_leaderboard { user_id: "u" display_name: "n" level: 1 rank: 1 winnings: 5 country_code: "PT" league: 1 }
        league_award { type: Product amount: 1 product_id: 9 } })pb"},
    {"friends", R"pb(type: GiftActionRequest gift_action_request_data { type: SendGift
        other_party { user_id: "f" display_name: "n" } amount: 5 })pb"},
};

// An uncompressed envelope whatever the request's size: mutations of a zlib
// stream rarely inflate, so plain frames reach the messages.
std::string PlainFrame(const protocol::req& request) {
    protocol::envelope envelope;
    // The type field travels with the payload and must agree with the member filled on the next
    // line, here the plain request rather than compressed bytes.
    envelope.set_compression_type(protocol::envelope::Uncompressed);
    *envelope.mutable_uncompressed_data() = request;
    // The partial form serializes without checking required fields, so an unset one does not stop
    // the frame from being built.
    const std::string body = envelope.SerializePartialAsString();
    // The unsigned 32-bit type matches the four prefix bytes written below and makes the right
    // shifts bring in zeros.
    const auto n = static_cast<uint32_t>(body.size());
    // The prefix is the body's length, most significant byte first, and does not count its own
    // four bytes. A body of 300 bytes (0x012C) gives 00 00 01 2C, each cast keeping the low eight
    // bits of its shifted value. The braces build the string from a list of chars, so the zero
    // bytes stay in it; built from a C string it would end at the first zero.
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)} +
           body;
}

// Writes one corpus file, the piece byte and then the frame, with no separator between them. The
// target takes the first byte off and feeds the rest to the decoder, so this order must match what
// it reads.
bool Write(const std::filesystem::path& file, char piece, const std::string& frame) {
    // Binary mode keeps a 0x0A byte in the prefix or body from being expanded on platforms that
    // translate line ends, which would make the length wrong. Truncation lets a second run replace
    // a longer older seed without leaving its tail behind.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.put(piece);
    out << frame;
    // Stream errors stick, so this one test covers a failed open as well as a failure seen in
    // either write above.
    return static_cast<bool>(out);
}

} // namespace

// Exits with 2 for a wrong argument count, 1 at the first seed that does not parse or cannot be
// written, and 0 otherwise. Files written before a failure stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Makes missing parent folders too and accepts a folder that already exists. It has to run
    // before the first Write, because opening an output stream creates no folders.
    std::filesystem::create_directories(dir);

    google::protobuf::TextFormat::Parser parser;
    // Without this the parser rejects a text that lacks a required field, before FillDefaults gets
    // the chance to supply it.
    parser.AllowPartialMessage(true);
    // Counts the seeds written so far, in table order, so inserting a seed shifts the piece byte
    // of those after it.
    int piece = 0;
    for (const Seed& seed : kSeeds) {
        protocol::req request;
        if (!parser.ParseFromString(seed.text, &request)) {
            std::fprintf(stderr, "seed %s does not parse\n", seed.name);
            return 1;
        }
        // Has to follow the parse, which clears the message first and would discard values filled
        // earlier, and precede both encodings below, so that they carry the same completed
        // request.
        protocol::RequiredFields::FillDefaults(request);
        // The first byte picks a piece size from 1 to 16; vary it across seeds.
        const char pieceByte = static_cast<char>(piece++ % 16);
        // The target turns the byte into byte % 16 + 1: "session", the first seed, gets 0 and is
        // fed one byte at a time, "session_state", the fifth, gets 4 and goes in pieces of five,
        // and "purchases", the seventeenth, wraps back to 0.
        if (!Write(dir / seed.name, pieceByte, PlainFrame(request)))
            return 1;
        // This seed is written a second time through the codec's own encoder instead of
        // PlainFrame, with the same piece byte. The std::string makes the comparison one of text,
        // not of pointers. Renaming the table entry without changing this literal would drop the
        // second file with no error.
        if (std::string(seed.name) == "session_state" &&
            !Write(dir / "session_state_compressed", pieceByte, net::FrameCodec::EncodeFrame(request)))
            return 1;
    }
    return 0;
}
