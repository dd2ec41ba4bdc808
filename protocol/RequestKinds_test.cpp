/*
 * Checks the table of message kinds against the protobuf enumeration and against fixed
 * expectations of who sends what. The first test proves that both list the same values, the next
 * two pin the directions and the send and receive answers drawn from them, and the last covers
 * numbers that name no kind. The tests only read the table, so they share no state and can run in
 * any order.
 */
#include "protocol/RequestKinds.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using protocol::Direction;
using protocol::req;
using protocol::RequestKinds;

TEST(RequestKindsTest, TableAndEnumerationListTheSameKinds) {
    const auto* enumeration = req::type_enum_descriptor();
    // Equal sizes, a hit for each enumerated value and the strictly rising order below together
    // rule out missing, extra and duplicate rows.
    ASSERT_EQ(RequestKinds::All().size(), static_cast<size_t>(enumeration->value_count()));
    for (int i = 0; i < enumeration->value_count(); ++i) {
        const int value = enumeration->value(i)->number();
        // A null result has to end the test here, because the next check reads through the
        // pointer.
        const auto* kind = RequestKinds::Find(value);
        ASSERT_NE(kind, nullptr) << enumeration->value(i)->name();
        EXPECT_EQ(kind->type, value);
    }
    for (size_t i = 1; i < RequestKinds::All().size(); ++i)
        EXPECT_LT(RequestKinds::All()[i - 1].type, RequestKinds::All()[i].type);
}

TEST(RequestKindsTest, DirectionsAsTheProtocolGivesThem) {
    std::map<Direction, int> counts;
    for (const auto& kind : RequestKinds::All())
        ++counts[kind.direction];
    // A direction with no rows reads as 0 from the map. The four totals add up to 208, so a new
    // kind changes one of them.
    EXPECT_EQ(counts[Direction::ClientToServer], 81);
    EXPECT_EQ(counts[Direction::ServerToClient], 89);
    EXPECT_EQ(counts[Direction::Both], 7);
    EXPECT_EQ(counts[Direction::NotUsed], 31);

    // Two kinds that swapped directions would leave the totals unchanged, so each direction is
    // also pinned by two named kinds.
    const struct {
        req::type_enum type;
        Direction direction;
    } samples[] = {
        {req::CreateSession, Direction::ClientToServer},
        {req::SessionState, Direction::ServerToClient},
        {req::ShotTaken, Direction::Both},
        {req::MinimizeGame, Direction::Both},
        {req::AnimateShot, Direction::NotUsed},
        {req::TournamentEvent, Direction::NotUsed},
        {req::GetAdsRewardTokenResponse, Direction::ServerToClient},
        {req::CupEventKnockoutMetadataRequest, Direction::ClientToServer},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(req::type_enum_Name(s.type));
        EXPECT_EQ(RequestKinds::Find(s.type)->direction, s.direction);
    }
}

TEST(RequestKindsTest, SendAndReceiveFollowTheDirection) {
    EXPECT_TRUE(RequestKinds::ClientSends(req::Ping));
    EXPECT_FALSE(RequestKinds::ClientReceives(req::Ping));
    EXPECT_FALSE(RequestKinds::ClientSends(req::Pang));
    EXPECT_TRUE(RequestKinds::ClientReceives(req::Pang));
    EXPECT_TRUE(RequestKinds::ClientSends(req::GoalkeeperOutcome));
    EXPECT_TRUE(RequestKinds::ClientReceives(req::GoalkeeperOutcome));
    EXPECT_FALSE(RequestKinds::ClientSends(req::TournamentState));
    EXPECT_FALSE(RequestKinds::ClientReceives(req::TournamentState));
    // The value 9 names no kind, and both questions must answer false for it.
    EXPECT_FALSE(RequestKinds::ClientSends(static_cast<req::type_enum>(9)));
    EXPECT_FALSE(RequestKinds::ClientReceives(static_cast<req::type_enum>(9)));
}

TEST(RequestKindsTest, ValuesInTheGapsNameNoKind) {
    for (int value : {0, 9, 19, 168, 169, 239, -1, 100000}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(RequestKinds::Find(value), nullptr);
        EXPECT_EQ(RequestKinds::Name(value), "");
    }
    EXPECT_EQ(RequestKinds::Name(1), "CreateSession");
    EXPECT_EQ(RequestKinds::Name(238), "CupEventKnockoutMetadataRequest");
}

} // namespace
