#include "protocol/club_wrappers.pb.h"
#include "testing/protocol/ProtocolTestSupport.h"
#include "protocol/RequiredFields.h"
#include "protocol/req.pb.h"

#include <gtest/gtest.h>

namespace {

using protocol::clubs_wrapper_request;
using protocol::clubs_wrapper_response;
using protocol::req;
using protocol_test::EnumDefault;
using protocol_test::ExpectEnumDefaults;
using protocol_test::ExpectWireSamples;
using protocol_test::Hex;
using protocol_test::NewMessage;
using protocol_test::Unhex;
using protocol_test::WireSample;

// Every message of the family, each field at its tag with its wire type.
TEST(ClubWrappersTest, MessagesSitAtTheirTags) {
    const WireSample samples[] = {
        {"clubs_wrapper_request",
         R"pb(inner_type: ReqSearchClubFetch search_club_fetch_request { cursor: "next" })pb",
         "58 16 92 02 06 12 04 6e 65 78 74"},
        {"clubs_wrapper_request",
         R"pb(inner_type: ReqListApplyToForClubEnriched list_apply_to_for_club_enriched_request { )pb"
         R"pb(club_id: "c1" })pb",
         "58 1e d2 02 04 0a 02 63 31"},
        {"clubs_wrapper_request",
         R"pb(inner_type: ReqTransferLeadership transfer_leadership_request { club_id: "c1" )pb"
         R"pb(user_id: "u2" })pb",
         "58 1b ba 02 08 0a 02 63 31 12 02 75 32"},
        {"clubs_wrapper_response",
         R"pb(outcome: ApplicationSpecific inner_type: ResListApplyToForClubEnrichedResponse )pb"
         R"pb(list_apply_to_for_club_enriched_response { applications_list { user_id: "u5" } } )pb"
         R"pb(members { user_id: "u1" role: 4 } specific_data { failure_reason: CensoredName })pb",
         "10 05 18 1d 82 02 06 0a 02 75 31 10 04 8a 02 02 28 02 9a 02 06 0a 04 0a 02 75 35"},
        {"clubs_wrapper_response",
         R"pb(outcome: Success inner_type: ResListApplyToForClubResponse )pb"
         R"pb(list_apply_to_for_club_response { })pb",
         "10 01 18 13 ba 01 00"},
        {"clubs_wrapper_response",
         R"pb(outcome: CooledDown inner_type: ResGetClubsDataResponse get_clubs_data_response { })pb",
         "10 13 18 1b fa 01 00"},
        {"clubs_wrapper_response",
         R"pb(outcome: Success inner_type: ResListInvitesAndApplicationsForUserResponse )pb"
         R"pb(list_invites_and_applications_for_user_response { })pb",
         "10 01 18 1c 92 02 00"},
        {"wrapped_member_data",
         R"pb(user_id: "u1" role: 3 rank: 7 display_name: "Ana" country_code: "PT" )pb"
         R"pb(winnings: 5000000000 level: 40 league: 6)pb",
         "0a 02 75 31 10 03 18 07 22 03 41 6e 61 2a 02 50 54 30 80 e4 97 d0 12 38 28 40 06"},
        {"wrapped_application_specific_data",
         R"pb(cost_info { type: Cash delta_amount: -20 final_amount: 340 } msg_ref { msg_id: 77 } )pb"
         R"pb(updates { type: Coins delta_amount: 1 final_amount: 2 } gift_donors: "u2" )pb"
         R"pb(failure_reason: CensoredDescription)pb",
         "0a 10 08 06 10 ec ff ff ff ff ff ff ff ff 01 18 d4 02 12 02 08 4d"
         " 1a 06 08 01 10 01 18 02 22 02 75 32 28 03"},
        {"clubs_notification_event",
         R"pb(type: "invite_received" club_data { id: "c1" } members { user_id: "u2" role: 4 )pb"
         R"pb(display_name: "Bo" } user_from_id: "u2")pb",
         "0a 0f 69 6e 76 69 74 65 5f 72 65 63 65 69 76 65 64 12 04 0a 02 63 31"
         " 1a 0a 0a 02 75 32 10 04 22 02 42 6f 22 02 75 32"},
        {"clubs_wrapper_server_event",
         R"pb(clubs_server_event_data { context: Silent } members { user_id: "u1" role: 1 })pb",
         "0a 02 10 05 12 06 0a 02 75 31 10 01"},
        {"clubs_server_event",
         R"pb(application_specific_data { [protocol.clubs_application_specific.gift_donors]: "u2" } )pb"
         R"pb(context: GiftComplete club_data { id: "c1" })pb",
         "0a 04 22 02 75 32 10 06 1a 04 0a 02 63 31"},
        {"clubs_client_request",
         R"pb(application_specific_data { } request_id: "r1" search_club_request { )pb"
         R"pb(search_club_start_request { n: 10 } })pb",
         "0a 00 12 02 72 31 8a 02 04 0a 02 18 0a"},
        {"clubs_client_request",
         R"pb(request_id: "r2" get_clubs_data_request { club_ids: "c1" })pb",
         "12 02 72 32 ba 02 04 0a 02 63 31"},
        {"clubs_server_response",
         R"pb(outcome: RateLimited request_id: "r1" get_clubs_data_response { clubs_data { id: "c1" } )pb"
         R"pb(})pb",
         "10 14 1a 02 72 31 fa 01 06 0a 04 0a 02 63 31"},
        {"clubs_server_response",
         R"pb(outcome: Success request_id: "r3" create_club_response { })pb",
         "10 01 1a 02 72 33 22 00"},
        {"clubs_application_specific",
         R"pb([protocol.clubs_application_specific.cost_info] { type: Cash delta_amount: -20 )pb"
         R"pb(final_amount: 340 } [protocol.clubs_application_specific.msg_ref] { msg_id: 5 } )pb"
         R"pb([protocol.clubs_application_specific.updates] { type: Xp delta_amount: 3 final_amount: 4 )pb"
         R"pb(} [protocol.clubs_application_specific.gift_donors]: "u7" )pb"
         R"pb([protocol.clubs_application_specific.gift_donors]: "u8" )pb"
         R"pb([protocol.clubs_application_specific.failure_reason]: InsufficientFunds)pb",
         "0a 10 08 06 10 ec ff ff ff ff ff ff ff ff 01 18 d4 02 12 02 08 05"
         " 1a 06 08 02 10 03 18 04 22 02 75 37 22 02 75 38 28 01"},
    };
    ExpectWireSamples(samples);
}

TEST(ClubWrappersTest, UnsetEnumerationsReadTheirListedDefaults) {
    const EnumDefault defaults[] = {
        {"clubs_server_event", "context", "RecipientBanned", 1},
        {"clubs_server_response", "outcome", "Success", 1},
        {"clubs_wrapper_request", "inner_type", "ReqCreateClub", 0},
        {"clubs_wrapper_response", "outcome", "Success", 1},
        {"clubs_wrapper_response", "inner_type", "ResCreateClubResponse", 0},
        {"wrapped_application_specific_data", "failure_reason", "InsufficientFunds", 1},
    };
    ExpectEnumDefaults(defaults);
}

// The answer's numbering is not the request's: the two plain lists swap
// places, both searches share one answer, and every later answer is one lower.
TEST(ClubWrappersTest, RequestAndResponseNumberingsAreNotMixed) {
    const struct {
        clubs_wrapper_request::inner_type_request_enum request;
        int requestValue;
        int requestTag;
        const char* requestPayload;
        clubs_wrapper_response::inner_type_response_enum response;
        int responseValue;
        int responseTag;
        const char* responsePayload;
    } operations[] = {
        {clubs_wrapper_request::ReqListInvitesForUser, 19, 31, "list_invites_for_user",
         clubs_wrapper_response::ResListInvitesForUserResponse, 20, 24, "list_invites_for_user_response"},
        {clubs_wrapper_request::ReqListApplyToForClub, 20, 32, "list_apply_to_for_club",
         clubs_wrapper_response::ResListApplyToForClubResponse, 19, 23, "list_apply_to_for_club_response"},
        {clubs_wrapper_request::ReqSearchClubStart, 21, 33, "search_club_start",
         clubs_wrapper_response::ResSearchClubResponse, 21, 25, "search_club_response"},
        {clubs_wrapper_request::ReqSearchClubFetch, 22, 34, "search_club_fetch",
         clubs_wrapper_response::ResSearchClubResponse, 21, 25, "search_club_response"},
        {clubs_wrapper_request::ReqRequestClubGift, 23, 35, "request_club_gift",
         clubs_wrapper_response::ResRequestClubGiftResponse, 22, 26, "request_club_gift_response"},
        {clubs_wrapper_request::ReqGetClubGifts, 26, 38, "get_club_gifts",
         clubs_wrapper_response::ResGetClubGiftsResponse, 25, 29, "get_club_gifts_response"},
        {clubs_wrapper_request::ReqTransferLeadership, 27, 39, "transfer_leadership",
         clubs_wrapper_response::ResTransferLeadershipResponse, 26, 30, "transfer_leadership_response"},
        {clubs_wrapper_request::ReqGetClubsData, 28, 40, "get_clubs_data",
         clubs_wrapper_response::ResGetClubsDataResponse, 27, 31, "get_clubs_data_response"},
        {clubs_wrapper_request::ReqListInvitesAndApplicationsForUser, 29, 41, "list_invites_and_applications_for_user",
         clubs_wrapper_response::ResListInvitesAndApplicationsForUserResponse, 28, 34,
         "list_invites_and_applications_for_user_response"},
        {clubs_wrapper_request::ReqListApplyToForClubEnriched, 30, 42, "list_apply_to_for_club_enriched",
         clubs_wrapper_response::ResListApplyToForClubEnrichedResponse, 29, 35,
         "list_apply_to_for_club_enriched_response"},
    };
    for (const auto& op : operations) {
        SCOPED_TRACE(op.requestPayload);
        EXPECT_EQ(op.request, op.requestValue);
        EXPECT_EQ(op.response, op.responseValue);
        const auto* sent = clubs_wrapper_request::descriptor()->FindFieldByNumber(op.requestTag);
        const auto* answered = clubs_wrapper_response::descriptor()->FindFieldByNumber(op.responseTag);
        ASSERT_NE(sent, nullptr);
        ASSERT_NE(answered, nullptr);
        EXPECT_EQ(sent->message_type()->name(), op.requestPayload);
        EXPECT_EQ(answered->message_type()->name(), op.responsePayload);
    }

    // The answer to the club's application list: inner type 19 with its payload at 23.
    clubs_wrapper_response answer;
    ASSERT_TRUE(answer.ParseFromString(Unhex("10 01 18 13 ba 01 00")));
    EXPECT_EQ(answer.inner_type(), clubs_wrapper_response::ResListApplyToForClubResponse);
    EXPECT_TRUE(answer.has_list_apply_to_for_club_response());
    EXPECT_FALSE(answer.has_list_invites_for_user_response());
}

// An inner type or outcome that this build does not list: the response still
// decodes with what it carries, the completeness report names the field, and
// the value goes out again unchanged.
TEST(ClubWrappersTest, UnlistedInnerTypeOrOutcomeIsKeptAndReported) {
    const struct {
        const char* name;
        const char* hex; // ClubResponse; members {u1, 1}; the unlisted value last
        const char* missing;
        bool innerTypeHeld;
        bool outcomeHeld;
    } cases[] = {
        {"inner type 30", "08 dc 01 ca 0c 0d 10 01 82 02 06 0a 02 75 31 10 01 18 1e",
         "clubs_wrapper_response_data.inner_type", false, true},
        {"outcome 99", "08 dc 01 ca 0c 0d 18 06 82 02 06 0a 02 75 31 10 01 10 63",
         "clubs_wrapper_response_data.outcome", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        req r;
        ASSERT_TRUE(r.ParsePartialFromString(Unhex(c.hex)));
        ASSERT_EQ(r.type(), req::ClubResponse);
        const clubs_wrapper_response& response = r.clubs_wrapper_response_data();
        EXPECT_EQ(response.has_inner_type(), c.innerTypeHeld);
        EXPECT_EQ(response.has_outcome(), c.outcomeHeld);
        if (!c.innerTypeHeld) {
            EXPECT_EQ(response.inner_type(), clubs_wrapper_response::ResCreateClubResponse);
        }
        if (!c.outcomeHeld) {
            EXPECT_EQ(response.outcome(), clubs_wrapper_response::Success);
        }
        ASSERT_EQ(response.members_size(), 1);
        EXPECT_EQ(response.members(0).user_id(), "u1");
        EXPECT_EQ(response.unknown_fields().field_count(), 1);

        EXPECT_FALSE(r.IsInitialized());
        EXPECT_EQ(r.InitializationErrorString(), c.missing);
        EXPECT_EQ(Hex(r.SerializePartialAsString()), Hex(Unhex(c.hex)));
        protocol::RequiredFields::FillDefaults(r);
        EXPECT_EQ(Hex(r.SerializePartialAsString()), Hex(Unhex(c.hex)));
    }
}

// At most one member of a union is written; of several members on the wire
// the one read last holds, whatever its tag.
TEST(ClubWrappersTest, UnionHoldsTheMemberReadLast) {
    const struct {
        const char* message;
        const char* hex;
        int heldTag;
        const char* reencoded;
    } cases[] = {
        // request_id "r", create_club_request {name "a"}, join_club_request {club_id "b"}
        {"clubs_client_request", "12 01 72 62 03 0a 01 61 92 01 03 0a 01 62", 18, "12 01 72 92 01 03 0a 01 62"},
        {"clubs_client_request", "12 01 72 92 01 03 0a 01 62 62 03 0a 01 61", 12, "12 01 72 62 03 0a 01 61"},
        // outcome Success, request_id "r", get_clubs_data_response, create_club_response
        {"clubs_server_response", "10 01 1a 01 72 fa 01 00 22 00", 4, "10 01 1a 01 72 22 00"},
        // search_club_fetch_request {cursor ""}, search_club_start_request
        {"search_club", "12 02 12 00 0a 00", 1, "0a 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + ": " + c.hex);
        const auto message = NewMessage(c.message);
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(message->ParsePartialFromString(Unhex(c.hex)));
        const auto* oneof = message->GetDescriptor()->oneof_decl(0);
        ASSERT_NE(oneof, nullptr);
        const auto* held = message->GetReflection()->GetOneofFieldDescriptor(*message, oneof);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->number(), c.heldTag);
        EXPECT_EQ(Hex(message->SerializePartialAsString()), c.reencoded);
    }
}

// The extension-only records travel by tag; an extension that is absent reads
// 0 or nothing, and a tag that no extension declares is kept aside.
TEST(ClubWrappersTest, ExtensionsTravelByTagAndReadNothingWhenAbsent) {
    using protocol::clubs_application_specific;
    clubs_application_specific sent;
    sent.AddExtension(clubs_application_specific::gift_donors, "u2");
    sent.SetExtension(clubs_application_specific::failure_reason, protocol::CensoredName);
    EXPECT_EQ(Hex(sent.SerializeAsString()), "22 02 75 32 28 02");

    clubs_application_specific received;
    ASSERT_TRUE(received.ParseFromString(Unhex("22 02 75 32 28 02 48 01")));
    EXPECT_EQ(received.GetExtension(clubs_application_specific::failure_reason), protocol::CensoredName);
    ASSERT_EQ(received.ExtensionSize(clubs_application_specific::gift_donors), 1);
    EXPECT_EQ(received.GetExtension(clubs_application_specific::gift_donors, 0), "u2");
    EXPECT_EQ(received.ExtensionSize(clubs_application_specific::cost_info), 0);
    EXPECT_FALSE(received.HasExtension(clubs_application_specific::msg_ref));
    EXPECT_EQ(received.unknown_fields().field_count(), 1);
    EXPECT_EQ(Hex(received.SerializeAsString()), "22 02 75 32 28 02 48 01");

    using protocol::application_member_data;
    application_member_data member;
    ASSERT_TRUE(member.ParseFromString(Unhex("28 0c")));
    EXPECT_EQ(member.GetExtension(application_member_data::level), 12u);
    EXPECT_FALSE(member.HasExtension(application_member_data::rank));
    EXPECT_EQ(member.GetExtension(application_member_data::rank), 0u);
    EXPECT_EQ(member.GetExtension(application_member_data::winnings), 0u);
    EXPECT_EQ(member.GetExtension(application_member_data::display_name), "");
}

} // namespace
