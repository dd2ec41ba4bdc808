/*
 * Checks the wire format that FrameCodec reads and writes against frames put together
 * independently from raw bytes, protobuf messages and zlib streams. The helpers build requests and
 * frames, among them ones with missing fields, wrong sizes or damaged bytes. The tests pass these
 * to the decoder and look at the request, the completeness report or the kind of FrameError that
 * comes back. Encoder output is compared with fixed hex, with a frame rebuilt by a helper, or with
 * the original request after decoding it again. The helpers keep no state between calls.
 */
#include "net/FrameCodec.h"
#include "testing/protocol/ProtocolTestSupport.h"

#include "platform/Zlib.h"
#include "testing/EngineFixture.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using google::protobuf::util::MessageDifferencer;
using net::DecodedFrame;
using net::FrameCodec;
using net::FrameError;
using net::FrameErrorKind;
using net::FrameLimits;
using protocol::envelope;
using protocol::req;
using protocol_test::Hex;
using protocol_test::Unhex;

// Writes the length prefix by hand, so that the codec's own prefix is checked against separate
// code. The shifts put the high byte first and each cast keeps the low eight bits: an envelope of
// 300 bytes (0x12c) gets the prefix 00 00 01 2c. The prefix counts the envelope alone, not its own
// four bytes.
std::string Prefixed(const std::string& envelopeBytes) {
    const auto n = static_cast<uint32_t>(envelopeBytes.size());
    std::string out{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                    static_cast<char>(n)};
    return out + envelopeBytes;
}

// Frames that the encoder would never write (it fills required fields).
std::string PlainFrame(const req& r) {
    envelope env;
    env.set_compression_type(envelope::Uncompressed);
    *env.mutable_uncompressed_data() = r;
    // The partial form is needed because SerializeAsString expects required fields to be set, and
    // callers pass requests that lack some. The gaps then reach the decoder as gaps.
    return Prefixed(env.SerializePartialAsString());
}

// Takes raw bytes rather than a req, so a test can wrap an encoding with missing fields, or bytes
// that are no request at all, in a valid zlib stream. It compresses whatever the length, also
// below the 80-byte threshold. Without statedSize the envelope states the true size; with it, any
// number a test wants to lie with.
std::string CompressedFrame(const std::string& reqBytes, std::optional<int32_t> statedSize = std::nullopt) {
    envelope env;
    env.set_compression_type(envelope::Compressed);
    env.set_compressed_data(platform::Zlib::Compress(reqBytes));
    env.set_uncompressed_size(statedSize.value_or(static_cast<int32_t>(reqBytes.size())));
    return Prefixed(env.SerializeAsString());
}

// Only a FrameError is caught, so an exception of another type fails the calling test by itself.
FrameErrorKind DecodeError(const std::string& frame, const FrameLimits& limits = {}) {
    try {
        FrameCodec::DecodeFrame(frame, limits);
    } catch (const FrameError& e) {
        return e.Kind();
    }
    // Records a failure without leaving the function, which still has to return a kind. A caller
    // that expects Corrupt therefore fails too, although the value returned matches.
    ADD_FAILURE() << "frame was accepted";
    return FrameErrorKind::Corrupt;
}

// A request whose encoding is exactly `size` bytes (5 to 132).
req RequestOfSize(size_t size) {
    req r;
    r.set_type(req::UserInfoRequest);
    // Five bytes are overhead: two for the type (08 15), two for the key of the string field (92
    // 01) and one for its length. That length stays a single byte up to 127, hence the upper bound
    // of 5 + 127 = 132. A size below 5 would wrap around in the unsigned subtraction and ask for
    // an enormous string.
    r.set_user_info_request_data(std::string(size - 5, 'u'));
    EXPECT_EQ(r.ByteSizeLong(), size);
    return r;
}

// Fills every required field, nested ones included, because EachMessageFamilyRoundTrips asserts
// that the request is initialized and the unknown-field test expects a complete frame. A field
// that becomes required in session_state has to be set here as well.
protocol::session_state SessionState() {
    protocol::session_state s;
    s.set_latest_configuration(412);
    s.set_current_game_state(protocol::session_state::NotStarted);
    s.set_user_id("5f3a9c0e12");
    s.set_user_display_name("Keeper Joe");
    s.set_user_coins(125000);
    s.set_user_xp(48211);
    s.set_user_level(23);
    s.set_authentication_token("guest-token-0123456789");
    // The mutable_ and add_ calls return pointers into s, which keeps ownership. They are used
    // before s is returned and must not be kept past that.
    auto* bonus = s.mutable_free_coins_bonus();
    bonus->set_secs_since_last(3600);
    bonus->set_interval_in_secs(14400);
    bonus->set_delta_amount(500);
    s.set_games_won(310);
    s.set_tournaments_won(2);
    s.set_goals_scored(2201);
    s.set_win_streak(3);
    // Setting a zero is not the same as leaving the field unset: it has presence, is written to
    // the wire, and MessageDifferencer::Equals tells the two apart. The zeros and false values
    // here check that presence survives the round trip.
    s.set_loss_streak(0);
    for (int id : {101, 102, 205})
        s.add_achievements(id);
    // Twelve entries with ids 9000 to 9011 and quantities that cycle through 1 to 5; the last one,
    // i = 11, gets 11 % 5 + 1 = 2. Neighbours differ, so a lost or swapped entry shows up in the
    // comparison.
    for (int i = 0; i < 12; ++i) {
        auto* p = s.add_products();
        p->set_id(9000 + i);
        p->set_quantity(i % 5 + 1);
    }
    for (int i = 1; i <= 6; ++i) {
        auto* t = s.add_tier_population();
        t->set_id(i);
        t->set_population(1000 * i + 17);
    }
    s.set_user_bucks(340);
    s.set_is_paying_customer(false);
    s.set_setting_accept_challenges(1);
    s.mutable_upgrade_bonus()->set_type(protocol::user_info_update::Cash);
    s.mutable_upgrade_bonus()->set_delta_amount(20);
    s.mutable_upgrade_bonus()->set_final_amount(360);
    s.set_is_client_update_available(false);
    s.set_secs_until_next_free_bonus_spin(-1);
    // The slot number is appended as text, not added: slot 3 gives "5000,123".
    for (int slot = 1; slot <= 5; ++slot) {
        auto* e = s.add_equipped_items();
        e->set_slot_id(slot);
        e->set_equipped_items("5000,12" + std::to_string(slot));
    }
    s.set_new_items("");
    s.set_daily_bonus_type(protocol::session_state::Cash);
    s.set_daily_bonus_quantity(5);
    s.mutable_tutorial_data()->set_index(7);
    s.mutable_tutorial_data()->add_completed_states(1);
    s.mutable_tutorial_data()->add_completed_states(2);
    s.set_seconds_to_competition_end(86000);
    s.set_competition_id(77);
    s.set_current_league(3);
    // Larger than 4294967295, so the value would change if it passed through 32 bits anywhere on
    // the way.
    s.set_session_id(9876543210ULL);
    s.set_best_win_streak(9);
    s.set_best_ad("3-1");
    s.set_best_shots("5");
    auto* ab = s.add_user_abtests();
    ab->set_test_id("shop_layout");
    ab->set_test_group("b");
    auto* setting = s.add_settings();
    setting->set_name(protocol::setting::HideOnlineStatus);
    setting->mutable_value()->set_bool_value(false);
    s.set_server_props(R"({"ping_interval":"1","maintenance":"false"})");
    s.set_server_timestamp(1798000000000ULL);
    auto* token = s.add_subsystem_auth_token_data();
    token->set_type(protocol::subsystem_auth_token::Tolvar);
    token->set_token("consent-token");
    s.set_country_code("PT");
    s.mutable_welcome_bonus_data()->set_type(3);
    s.mutable_welcome_bonus_data()->set_seconds_to_next_bonus(0);
    s.set_equipment_selected_slots("1,2,3");
    s.set_session_counter(41);
    auto* stadium = s.add_stadium_override_trigger_data();
    stadium->set_stadium("winter");
    stadium->set_start_date(1797000000);
    stadium->set_end_date(1799000000);
    s.set_club_id("");
    auto* career = s.mutable_career_status();
    career->set_lives(3);
    career->set_max_lives(5);
    career->set_secs_to_next_free_life(1200);
    career->set_secs_to_infinite_match_end(0);
    s.mutable_shop_card_data()->set_seconds_remaining(3600);
    return s;
}

// The name labels a failure through SCOPED_TRACE. The request is held as a function, so it is
// built only when its case runs and each call gives a fresh one.
struct FamilyCase {
    const char* name;
    std::function<req()> make;
};

std::vector<FamilyCase> FamilyCases() {
    return {
        {"session", [] {
             req r;
             r.set_type(req::CreateSession);
             auto* s = r.mutable_create_session_data();
             s->set_realm(protocol::create_session::Apple);
             s->set_client_version(2210);
             s->set_authentication_token("auth");
             s->set_device_platform(1);
             s->set_device_name("Android+Pixel 7+Android OS 14");
             s->set_openuid("ad-id");
             s->set_iad("ad-id");
             s->mutable_locale()->set_language_code("pt");
             s->mutable_locale()->set_region_code("pt-PT");
             s->mutable_locale()->set_game_language_code("pt");
             s->mutable_context()->set_entry(protocol::login_context::Notification);
             s->mutable_context()->set_type(protocol::login_context::Push);
             s->mutable_context()->set_entry_point("msg-17");
             s->set_refresh_token("refresh");
             s->set_full_name("Ana");
             return r;
         }},
        {"player", [] {
             req r;
             r.set_type(req::UserInfoResponse);
             auto* result = r.mutable_user_info_response_data();
             result->set_result(protocol::user_info_result::Success);
             auto* u = result->mutable_user_data();
             u->set_user_id("opponent-1");
             u->set_display_name("Striker");
             u->set_level(40);
             u->set_games_played(900);
             u->set_games_won(480);
             u->set_tournaments_played(3);
             u->set_tournaments_won(1);
             u->set_country_code("BR");
             u->set_total_winnings(10000000);
             u->set_goals_scored(4000);
             u->set_win_streak(2);
             u->set_loss_streak(0);
             u->set_xp(120000);
             u->set_league(5);
             u->set_best_win_streak(14);
             u->set_best_ad("4-0");
             u->set_best_shots("9");
             u->set_latest_achievements("none");
             // Unsorted and with 1 twice, since a repeated field is a list: order and duplicates
             // have to come back as they were sent.
             for (int a : {3, 1, 4, 1, 5})
                 u->add_achievements_data(a);
             u->set_career_stage(88);
             u->set_equipped_ball("5003");
             u->set_equipped_ball_level(4);
             auto* cup = u->add_cups();
             cup->set_id(7001);
             cup->set_quantity(2);
             u->set_is_online(true);
             u->set_last_login(1798000000);
             return r;
         }},
        {"notices", [] {
             req r;
             r.set_type(req::SystemMessageResponse);
             auto* m = r.add_system_message_response_data();
             m->set_id("sm-1");
             m->set_timestamp(1798000000);
             auto* text = m->mutable_system_message_text_data();
             text->set_headline("Maintenance");
             text->set_text("Back soon.");
             auto* button = text->add_buttons();
             button->set_text("More");
             button->set_url("https://example.com/status");
             // This entry is left without text data, next to one that has it, so presence has to
             // be kept for each list element separately.
             auto* second = r.add_system_message_response_data();
             second->set_id("sm-2");
             second->set_timestamp(1798000001);
             return r;
         }},
        {"prizes", [] {
             req r;
             r.set_type(req::CollectFreeCoinsResponse);
             auto* c = r.mutable_collect_free_coins_response_data();
             c->mutable_next_bonus()->set_secs_since_last(0);
             c->mutable_next_bonus()->set_interval_in_secs(14400);
             c->mutable_next_bonus()->set_delta_amount(600);
             auto* granted = c->mutable_result();
             granted->set_type(protocol::user_info_update::Coins);
             granted->set_delta_amount(500);
             granted->set_final_amount(125500);
             granted->set_origin(protocol::user_info_update::Purchase);
             return r;
         }},
        {"session state", [] {
             // Far longer than 80 bytes, so this case takes the compressed path with a large,
             // deeply filled payload.
             req r;
             r.set_type(req::SessionState);
             *r.mutable_session_state_data() = SessionState();
             return r;
         }},
        {"minimize, plain", [] {
             // Comes to a handful of bytes, so it stays under the threshold and covers the
             // uncompressed path.
             req r;
             r.set_type(req::MinimizeGame);
             r.mutable_minimize_game_data()->set_pause(true);
             return r;
         }},
    };
}

TEST(FrameCodecTest, SmallRequestsTravelPlainly) {
    req quit;
    quit.set_type(req::QuitGame);
    // Read from the left: length 6, then compression_type 0 (08 00), then uncompressed_data of two
    // bytes (12 02), which are the request itself, type 18 (08 12).
    EXPECT_EQ(Hex(FrameCodec::EncodeFrame(quit)), "00 00 00 06 08 00 12 02 08 12");
    // A newly made request is a CreateSession and says so.
    EXPECT_EQ(Hex(FrameCodec::EncodeFrame(req())), "00 00 00 06 08 00 12 02 08 01");
}

// Tests both sides of the limit: 80 bytes still travel plainly and 81 is the first size to be
// compressed. The has_ checks make sure that an envelope carries one form of the request and not
// both.
TEST(FrameCodecTest, CompressesEncodingsLongerThan80Bytes) {
    const req at80 = RequestOfSize(80);
    const envelope plain = FrameCodec::AddEnvelope(at80);
    EXPECT_EQ(plain.compression_type(), envelope::Uncompressed);
    EXPECT_TRUE(plain.has_uncompressed_data());
    EXPECT_FALSE(plain.has_compressed_data());
    EXPECT_FALSE(plain.has_uncompressed_size());
    EXPECT_EQ(plain.uncompressed_data().SerializeAsString(), at80.SerializeAsString());

    const req at81 = RequestOfSize(81);
    const envelope packed = FrameCodec::AddEnvelope(at81);
    EXPECT_EQ(packed.compression_type(), envelope::Compressed);
    EXPECT_FALSE(packed.has_uncompressed_data());
    // The stated size is that of the request's encoding before compression, not of the zlib
    // stream.
    EXPECT_EQ(packed.uncompressed_size(), 81);
    EXPECT_EQ(platform::Zlib::Decompress(packed.compressed_data(), 81), at81.SerializeAsString());
    // Level 9 marks itself in the zlib header.
    EXPECT_EQ(Hex(packed.compressed_data().substr(0, 2)), "78 da");

    for (const req& r : {at80, at81}) {
        const DecodedFrame frame = FrameCodec::DecodeFrame(FrameCodec::EncodeFrame(r));
        ASSERT_TRUE(frame.request);
        EXPECT_TRUE(frame.complete);
        EXPECT_TRUE(MessageDifferencer::Equals(*frame.request, r));
    }
}

TEST(FrameCodecTest, FrameIsTheLengthPrefixedEnvelope) {
    // 5 is the smallest request the helper can build, 80 and 81 lie on either side of the
    // compression limit, and 129 needs two varint bytes for the stated uncompressed size (81 01).
    for (size_t size : {size_t{5}, size_t{80}, size_t{81}, size_t{129}}) {
        SCOPED_TRACE(size);
        const req r = RequestOfSize(size);
        EXPECT_EQ(Hex(FrameCodec::EncodeFrame(r)), Hex(Prefixed(FrameCodec::AddEnvelope(r).SerializeAsString())));
    }
    // AppendFrame has to add to what the string already holds. A plain frame followed by a
    // compressed one must equal the two separate encodings joined, with nothing between them.
    std::string two;
    FrameCodec::AppendFrame(RequestOfSize(5), two);
    FrameCodec::AppendFrame(RequestOfSize(90), two);
    EXPECT_EQ(two, FrameCodec::EncodeFrame(RequestOfSize(5)) + FrameCodec::EncodeFrame(RequestOfSize(90)));
}

TEST(FrameCodecTest, HandBuiltFramesDecode) {
    // req: type UserInfoRequest (21), user_info_request_data (18) "abc".
    const char* reqHex = "08 15 92 01 03 61 62 63";
    // The length is 2 bytes for the type, 2 for the key and length of the data, and 8 for the
    // request: 12, or 0c.
    const char* plainFrame = "00 00 00 0c"            // length 12
                             "08 00"                  // compression_type Uncompressed
                             "12 08 08 15 92 01 03 61 62 63"; // uncompressed_data
    // The stream holds 2 + 5 + 8 + 4 = 19 bytes (13), the envelope 2 + 2 + 19 + 2 = 25 (19). In
    // the stored block 08 00 is the length, low byte first, and f7 ff its complement. For the
    // checksum, the request's bytes add up to 473; plus the starting 1 that is 474 (01 da), and
    // the running sums total 1698 (06 a2). The request is shorter than 80 bytes, so the decoder
    // must go by compression_type and not by size.
    const char* compressedFrame = "00 00 00 19"       // length 25
                                  "08 01"             // compression_type Compressed
                                  "1a 13"             // compressed_data, 19 bytes:
                                  "78 01"             //   zlib header
                                  "01 08 00 f7 ff"    //   final stored block of 8 bytes
                                  "08 15 92 01 03 61 62 63"
                                  "06 a2 01 da"       //   Adler-32 of the 8 bytes
                                  "20 08";            // uncompressed_size 8
    for (const char* frameHex : {plainFrame, compressedFrame}) {
        SCOPED_TRACE(frameHex);
        const DecodedFrame frame = FrameCodec::DecodeFrame(Unhex(frameHex));
        ASSERT_TRUE(frame.request);
        EXPECT_TRUE(frame.complete);
        EXPECT_EQ(frame.request->type(), req::UserInfoRequest);
        EXPECT_EQ(frame.request->user_info_request_data(), "abc");
        EXPECT_EQ(Hex(frame.request->SerializeAsString()), reqHex);
    }
}

TEST(FrameCodecTest, EachMessageFamilyRoundTrips) {
    for (const FamilyCase& c : FamilyCases()) {
        SCOPED_TRACE(c.name);
        const req original = c.make();
        // A precondition of the comparison below. The encoder sends unset required fields with
        // their defaults, so a request with gaps would come back fuller than the original and not
        // equal it.
        ASSERT_TRUE(original.IsInitialized()) << original.InitializationErrorString();
        const std::string frameBytes = FrameCodec::EncodeFrame(original);
        const DecodedFrame frame = FrameCodec::DecodeFrame(frameBytes);
        ASSERT_TRUE(frame.request);
        EXPECT_TRUE(frame.complete) << frame.missingFields;
        EXPECT_TRUE(MessageDifferencer::Equals(*frame.request, original));
        // Stronger than message equality: encoding the decoded request must give the same bytes,
        // compressed stream included.
        EXPECT_EQ(FrameCodec::EncodeFrame(*frame.request), frameBytes);
    }
}

TEST(FrameCodecTest, UnknownFieldsSurviveDecodeAndReencode) {
    // A session state carrying a record that this build does not know (500),
    // and a req field (12) that no kind uses.
    req known;
    known.set_type(req::SessionState);
    *known.mutable_session_state_data() = SessionState();
    // The key a2 1f is 0x22 + 0x1f * 128 = 4002, which is field 500 with wire type 2; two bytes of
    // content follow. It goes at the end because protobuf writes unknown fields after the known
    // ones, and the test compares bytes.
    std::string state = known.session_state_data().SerializeAsString() + Unhex("a2 1f 02 08 01");
    // Type 2, SessionState, then 1a, the key of field 3 with wire type 2, which opens
    // session_state_data. The loop below adds its length.
    std::string wire = Unhex("08 02 1a");
    // Seven bits at a time, lowest first, with the top bit set while more follow. The loop leaves
    // only through the break: 300 writes ac, shifts to 2, writes 02 and stops.
    for (size_t n = state.size(); ; n >>= 7) { // length varint
        if (n < 0x80) {
            wire.push_back(static_cast<char>(n));
            break;
        }
        wire.push_back(static_cast<char>((n & 0x7f) | 0x80));
    }
    // 62 is the key of field 12 with wire type 2. It follows the whole session state and so
    // belongs to the req, not to the nested message; hence one unknown field is expected at each
    // level.
    wire += state + Unhex("62 02 08 01");

    const DecodedFrame first = FrameCodec::DecodeFrame(CompressedFrame(wire));
    ASSERT_TRUE(first.request);
    EXPECT_TRUE(first.complete);
    EXPECT_EQ(first.request->unknown_fields().field_count(), 1);
    EXPECT_EQ(first.request->session_state_data().unknown_fields().field_count(), 1);
    EXPECT_EQ(first.request->SerializeAsString(), wire);

    const DecodedFrame second = FrameCodec::DecodeFrame(FrameCodec::EncodeFrame(*first.request));
    ASSERT_TRUE(second.request);
    EXPECT_EQ(second.request->SerializeAsString(), wire);
}

TEST(FrameCodecTest, MissingRequiredFieldsAreReportedNotRefused) {
    req lean;
    lean.set_type(req::SessionState);
    lean.mutable_session_state_data()->set_user_id("u7");
    lean.mutable_session_state_data()->set_user_coins(10);

    // The same gaps are sent in both forms, because a plain request is parsed as part of the
    // envelope and a compressed one only after inflating.
    for (const std::string& frameBytes : {PlainFrame(lean), CompressedFrame(lean.SerializePartialAsString())}) {
        const DecodedFrame frame = FrameCodec::DecodeFrame(frameBytes);
        ASSERT_TRUE(frame.request);
        EXPECT_FALSE(frame.complete);
        EXPECT_NE(frame.missingFields.find("session_state_data.free_coins_bonus"), std::string::npos);
        EXPECT_NE(frame.missingFields.find("session_state_data.latest_configuration"), std::string::npos);
        // A field that did arrive must not be listed, even though it sits in the same message as
        // the missing ones.
        EXPECT_EQ(frame.missingFields.find("user_id"), std::string::npos);
        EXPECT_EQ(frame.request->type(), req::SessionState);
        EXPECT_EQ(frame.request->session_state_data().user_coins(), 10u);
        EXPECT_EQ(frame.request->session_state_data().user_level(), 0);
    }

    // No type, or a type value that names no kind: the request has no type.
    for (const char* reqHex : {"", "08 e7 07"}) {
        SCOPED_TRACE(reqHex);
        req typeless;
        // 08 e7 07 is type 999: 0x67 is 103, plus 7 * 128. For a proto2 enum the parser accepts
        // such a value but files it under the unknown fields, so has_type() stays false.
        // PlainFrame writes it out again, and the decoder meets the same bytes.
        ASSERT_TRUE(typeless.ParsePartialFromString(Unhex(reqHex)));
        const DecodedFrame frame = FrameCodec::DecodeFrame(PlainFrame(typeless));
        ASSERT_TRUE(frame.request);
        EXPECT_FALSE(frame.complete);
        EXPECT_FALSE(frame.request->has_type());
        EXPECT_EQ(frame.missingFields, "type");
    }
}

// An answer that lacks a required field is logged by the field's name and
// reaches its handler as a failure of its kind, never as the success its
// defaults would read as. A kind without a verdict keeps what arrived.
TEST(FrameCodecTest, AnAnswerMissingARequiredFieldIsAFailedAnswerOfItsKind) {
    using W = protocol::clubs_wrapper_response;
    const struct {
        const char* name;
        std::function<void(req&)> fill;
        const char* missing;  // a path in missingFields
        const char* verdict;  // the payload's verdict, as the log names it; empty: none
        const char* failure;  // the value it reads after
    } cases[] = {
        {"a purchase without its id",
         [](req& r) {
             r.set_type(req::PurchaseProductResponse);
             r.mutable_purchase_product_response_data()->set_result(protocol::purchase_product_result::Success);
         },
         "purchase_product_response_data.purchase_id", "purchase_product_response_data.result", "TransientError"},
        {"a mission prize without its amounts",
         [](req& r) {
             r.set_type(req::ClaimMissionResponse);
             auto* claim = r.mutable_claim_mission_response_data();
             claim->set_status(protocol::claim_mission_response::Success);
             // The prize has a type but no amounts. The path reported for it carries the index of
             // the list element, as in prizes[0].
             claim->add_prizes()->set_type(protocol::user_info_update::Coins);
         },
         "claim_mission_response_data.prizes[0].delta_amount", "claim_mission_response_data.status", "Failure"},
        {"a club member without an id",
         [](req& r) {
             r.set_type(req::ClubResponse);
             auto* club = r.mutable_clubs_wrapper_response_data();
             club->set_outcome(W::Success);
             club->set_inner_type(W::ResJoinClubResponse);
             club->add_members()->set_role(4);
         },
         "clubs_wrapper_response_data.members[0].user_id", "clubs_wrapper_response_data.outcome", "GenericFailure"},
        {"a club outcome this client does not list",
         [](req& r) {
             r.set_type(req::ClubResponse);
             auto* club = r.mutable_clubs_wrapper_response_data();
             club->set_inner_type(W::ResLeaveClubResponse);
             // Outcome 99 cannot be set through the generated setter's enum, so it is stored where
             // a parser would put it, among the unknown fields. On the wire it looks like an
             // ordinary outcome field, and the decoder has to report the required outcome as
             // missing.
             club->mutable_unknown_fields()->AddVarint(W::kOutcomeFieldNumber, 99);
         },
         "clubs_wrapper_response_data.outcome", "clubs_wrapper_response_data.outcome", "GenericFailure"},
        {"an advert reward without its placement",
         [](req& r) {
             r.set_type(req::VideoAdsResponse);
             r.mutable_video_ads_response_data()->set_result(protocol::video_ads_response::Success);
         },
         "video_ads_response_data.placement", "video_ads_response_data.result", "GenericError"},
        {"a session state, which has no verdict",
         [](req& r) {
             r.set_type(req::SessionState);
             r.mutable_session_state_data()->set_user_id("u7");
         },
         "session_state_data.free_coins_bonus", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        req lean;
        c.fill(lean);
        for (const std::string& frameBytes : {PlainFrame(lean), CompressedFrame(lean.SerializePartialAsString())}) {
            LogCapture log;
            // Set up before the decode, whose warnings the checks below look for, and scoped to a
            // single frame.
            const DecodedFrame frame = FrameCodec::DecodeFrame(frameBytes);
            ASSERT_TRUE(frame.request);
            EXPECT_FALSE(frame.complete);
            EXPECT_NE(frame.missingFields.find(c.missing), std::string::npos) << frame.missingFields;
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.missing));
            EXPECT_EQ(frame.request->type(), lean.type());
            // Without a verdict there is nothing to turn into a failure: the log says that
            // defaults are read, and the user id that arrived must still be there. The reflection
            // checks below need a path, so they are skipped.
            if (*c.verdict == '\0') {
                EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "read with their defaults"));
                EXPECT_EQ(frame.request->session_state_data().user_id(), "u7");
                continue;
            }
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("taken as a failed answer (") + c.verdict));
            // The verdict as the handler reads it, and as it would be sent on.
            const std::string path = c.verdict;
            // The path is split at its dot: "purchase_product_response_data.result" names a
            // payload field of req and an enum field inside that payload. Reflection lets one loop
            // check payloads of different types; a path with more than one dot would not resolve.
            const auto* payloadField = req::descriptor()->FindFieldByName(path.substr(0, path.find('.')));
            ASSERT_NE(payloadField, nullptr);
            const google::protobuf::Message& payload = frame.request->GetReflection()->GetMessage(*frame.request, payloadField);
            const auto* verdict = payload.GetDescriptor()->FindFieldByName(path.substr(path.find('.') + 1));
            ASSERT_NE(verdict, nullptr);
            // The failure must be set, not merely read as a default, or the field would still be
            // absent when the request is sent on.
            EXPECT_TRUE(payload.GetReflection()->HasField(payload, verdict));
            EXPECT_EQ(payload.GetReflection()->GetEnum(payload, verdict)->name(), c.failure);
            // Matters for outcome 99. Unknown fields are written after known ones and the last
            // value of a field wins, so a leftover 99 would override the failure for a reader that
            // knows it.
            EXPECT_EQ(payload.GetReflection()->GetUnknownFields(payload).field_count(), 0);
        }
    }
}

TEST(FrameCodecTest, EnvelopeWithoutRequestYieldsNone) {
    const struct {
        const char* name;
        const char* envelopeHex;
        bool complete;
    } cases[] = {
        {"plain without data", "08 00", true},
        {"compressed without data", "08 01 20 05", true},
        {"empty envelope", "", false},
        {"unknown compression", "08 02 1a 00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedFrame frame = FrameCodec::DecodeFrame(Prefixed(Unhex(c.envelopeHex)));
        EXPECT_FALSE(frame.request);
        // Having no data does not make an envelope incomplete; lacking a usable compression_type
        // does. The last two cases have none: one is empty, and the other states type 2, which the
        // enum does not list.
        EXPECT_EQ(frame.complete, c.complete);
    }
}

TEST(FrameCodecTest, StatedUncompressedSizeIsNotConsulted) {
    const req r = RequestOfSize(100);
    // The true size is 100. The values try zero, one off on either side, a negative number and 1
    // GiB, which is past the inflate cap; as the decode still succeeds, neither the cap nor the
    // result may depend on the stated number.
    for (int32_t stated : {0, 99, 101, -1, 1 << 30}) {
        SCOPED_TRACE(stated);
        const DecodedFrame frame = FrameCodec::DecodeFrame(CompressedFrame(r.SerializeAsString(), stated));
        ASSERT_TRUE(frame.request);
        EXPECT_TRUE(MessageDifferencer::Equals(*frame.request, r));
    }
}

TEST(FrameCodecTest, BrokenFramesAreRefused) {
    const std::string good = FrameCodec::EncodeFrame(RequestOfSize(120));
    std::string badZlib = good;
    // Index 8 is 4 prefix bytes, 2 for the type, 1 key and 1 length byte; the stream is short
    // enough for its length to fit in one. The flip turns 78 into 2d, whose low four bits no
    // longer name the deflate method.
    badZlib[8] ^= 0x55; // the zlib header after prefix, key and length
    // Truncated means that the buffer is shorter than its prefix announces. A cut inside an
    // envelope of the announced length is Corrupt: in 08 00 12 05 08 01 the data field claims five
    // bytes and two follow.
    const struct {
        const char* name;
        std::string frame;
        FrameErrorKind kind;
    } cases[] = {
        {"no bytes", "", FrameErrorKind::Truncated},
        {"part of the prefix", good.substr(0, 3), FrameErrorKind::Truncated},
        {"prefix only", good.substr(0, 4), FrameErrorKind::Truncated},
        {"cut in the envelope", good.substr(0, good.size() - 1), FrameErrorKind::Truncated},
        {"a byte after the frame", good + "x", FrameErrorKind::Corrupt},
        {"not an envelope", Prefixed("\xff\xff\xff"), FrameErrorKind::Corrupt},
        {"envelope field cut short", Prefixed(Unhex("08 00 12 05 08 01")), FrameErrorKind::Corrupt},
        {"corrupt zlib stream", badZlib, FrameErrorKind::Corrupt},
        {"inflates to no req", CompressedFrame("\xff\xff\xff\xff"), FrameErrorKind::Corrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeError(c.frame), c.kind);
    }
}

TEST(FrameCodecTest, LengthOverTheCapIsRefused) {
    // 16 MiB + 1 is refused from the prefix alone; 16 MiB itself is allowed and
    // so only waits for its bytes.
    EXPECT_EQ(DecodeError(Unhex("01 00 00 01 08 00")), FrameErrorKind::TooLarge);
    // The top byte must be read as unsigned. Taken as a signed number this prefix would be -1 and
    // slip under the cap.
    EXPECT_EQ(DecodeError(Unhex("ff ff ff ff")), FrameErrorKind::TooLarge);
    // 01 00 00 00 is 16777216, exactly the default cap, which is inclusive. Only two bytes follow,
    // so the error is about missing bytes and not about size.
    EXPECT_EQ(DecodeError(Unhex("01 00 00 00 08 00")), FrameErrorKind::Truncated);

    FrameLimits small;
    // A plain envelope adds 4 bytes to its request, two for the type and two for the key and
    // length of the data. Size 16 thus fills the cap exactly and 17 exceeds it by one; the 4-byte
    // prefix is not counted.
    small.maxFrameBytes = 20;
    EXPECT_NO_THROW(FrameCodec::DecodeFrame(FrameCodec::EncodeFrame(RequestOfSize(16)), small)); // 20-byte envelope
    EXPECT_EQ(DecodeError(FrameCodec::EncodeFrame(RequestOfSize(17)), small), FrameErrorKind::TooLarge);
}

TEST(FrameCodecTest, ZipBombIsRefused) {
    // 17 MiB of zeros, past the default cap, in a frame of some 17 KiB.
    const std::string bomb = CompressedFrame(std::string(17u << 20, '\0'));
    // Keeps the frame far below maxFrameBytes, so that the TooLarge below can come only from the
    // cap on inflated data.
    ASSERT_LT(bomb.size(), 64u * 1024);
    EXPECT_EQ(DecodeError(bomb), FrameErrorKind::TooLarge);

    FrameLimits small;
    // Inclusive like the frame cap: a request of 100 bytes passes and 101 is refused.
    small.maxInflatedBytes = 100;
    EXPECT_NO_THROW(FrameCodec::DecodeFrame(CompressedFrame(RequestOfSize(100).SerializeAsString()), small));
    EXPECT_EQ(DecodeError(CompressedFrame(RequestOfSize(101).SerializeAsString()), small), FrameErrorKind::TooLarge);
}

// The outcome of a decode: the request's bytes and completeness, or the refusal.
std::string DecodeOutcome(const std::function<DecodedFrame()>& decode) {
    try {
        const DecodedFrame frame = decode();
        return (frame.request ? frame.request->SerializePartialAsString() : std::string("<none>")) + "|" +
               (frame.complete ? "complete" : "incomplete:" + frame.missingFields);
    } catch (const FrameError& e) {
        return "error:" + std::to_string(static_cast<int>(e.Kind()));
    }
}

// The cast keeps the low eight bits, so v | 0x80 yields seven bits of value and the continuation
// flag. 120 gives 78 and 300 gives ac 02. ~uint64_t{0} gives ten bytes, the form in which protobuf
// writes an int32 of -1.
std::string Varint(uint64_t v) {
    std::string out;
    for (; v >= 0x80; v >>= 7)
        out.push_back(static_cast<char>(v | 0x80));
    out.push_back(static_cast<char>(v));
    return out;
}

// Encodes a length-delimited field: key, length, content. The key is a single char, which is
// enough for field numbers up to 15.
std::string Bytes(char key, const std::string& data) { return std::string(1, key) + Varint(data.size()) + data; }

// The encoder's own compressed layout is read without an envelope message;
// every envelope, in that layout or not, decodes as the message parser reads it.
TEST(FrameCodecTest, CompressedEnvelopesDecodeAsTheParserReadsThem) {
    const req r = RequestOfSize(120);
    const std::string encoding = r.SerializeAsString();
    const std::string zipped = platform::Zlib::Compress(encoding);
    // A valid stream of a different request. In the case with data twice, a decoder that kept the
    // first copy would return this one and differ from the parser, which keeps the last.
    const std::string other = platform::Zlib::Compress(RequestOfSize(90).SerializeAsString());
    const std::string type = "\x08\x01";
    const std::string size = "\x20" + Varint(encoding.size());
    const std::string data = Bytes('\x1a', zipped);
    // The broken stream loses its last two bytes, half of the Adler-32 trailer: its compressed
    // data is whole, but the stream never ends properly.
    const struct {
        const char* name;
        std::string envelopeBytes;
    } cases[] = {
        {"the encoder's layout", type + data + size},
        {"a wrong stated size", type + data + "\x20" + Varint(encoding.size() - 3)},
        {"a negative stated size", type + data + "\x20" + Varint(~uint64_t{0})},
        {"no stated size", type + data},
        {"size before data", type + size + data},
        {"data twice, the last counts", type + Bytes('\x1a', other) + data + size},
        {"an unknown field after", type + data + size + "\x28\x07"},
        {"type written long", "\x08\x81\x00" + data + size},
        {"type plain", std::string("\x08\x00", 2) + data + size},
        {"data cut short", type + "\x1a" + Varint(zipped.size() + 1) + zipped},
        {"a broken stream", type + Bytes('\x1a', zipped.substr(0, zipped.size() - 2)) + size},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference result: the generated parser reads the envelope and RemoveEnvelope does
        // the rest. A failed parse is thrown as Corrupt, so it compares equal to a refusal by the
        // decoder.
        const std::string viaParser = DecodeOutcome([&] {
            envelope env;
            if (!env.ParsePartialFromString(c.envelopeBytes))
                throw FrameError(FrameErrorKind::Corrupt, "not an envelope");
            return FrameCodec::RemoveEnvelope(env);
        });
        EXPECT_EQ(DecodeOutcome([&] { return FrameCodec::DecodeEnvelope(c.envelopeBytes); }), viaParser);
        EXPECT_EQ(DecodeOutcome([&] { return FrameCodec::DecodeFrame(Prefixed(c.envelopeBytes)); }), viaParser);
    }
    // The loop only shows that the ways agree. This pins one case to a known answer, so that they
    // cannot agree on a wrong one.
    EXPECT_EQ(DecodeOutcome([&] { return FrameCodec::DecodeEnvelope(type + data + size); }), encoding + "|complete");
}

} // namespace
