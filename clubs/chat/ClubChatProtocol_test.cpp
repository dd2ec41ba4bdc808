// The club chat's frames and lines: the compression threshold, inflation,
// envelopes without a request, the caps on what a frame may inflate to, and
// how each kind of line becomes a chat item.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "clubs/chat/BaseData.h"
#include "clubs/chat/WSChatConnection.h"
#include "platform/Zlib.h"
#include "protocol/club_chat.pb.h"

namespace club_chat_protocol {

namespace chat = zo::clubs::chat;

// A text request whose own encoding is exactly `size` bytes.
chat::req TextOfEncodedSize(size_t size) {
  // Tries content as long as the target and shortens it one byte at a time until the encoding
  // fits. Where a length prefix gains a byte the encoded size jumps by more than one, so some
  // targets have no exact match; a test that depends on the exact size has to assert it.
  chat::req r;
  // Length prefixes grow with the content: shorten until it fits.
  for (size_t content = size; content > 0; --content) {
    r.mutable_user_input_data()->set_content(std::string(content, 'x'));
    if (r.ByteSizeLong() <= size) break;
  }
  return r;
}

TEST(ClubChatProtocolTest, RequestsOverEightyBytesTravelCompressedAndInflateToTheirEncoding) {
  // 80 is the largest size sent plain, 81 the first sent compressed, and 400 lies well beyond the
  // threshold.
  for (size_t size : {size_t{80}, size_t{81}, size_t{400}}) {
    SCOPED_TRACE(size);
    const chat::req request = TextOfEncodedSize(size);
    ASSERT_EQ(request.ByteSizeLong(), size);
    const chat::envelope env = WSChatConnection::AddEnvelope(request);
    // Holds the size of the request's own encoding in both forms, not the number of bytes that
    // travel.
    EXPECT_EQ(env.uncompressed_size(), size);
    if (size <= 80) {
      EXPECT_EQ(env.type(), chat::envelope::UncompressedReqT);
      EXPECT_TRUE(env.has_uncompressed());
      EXPECT_FALSE(env.has_compressed());
    } else {
      EXPECT_EQ(env.type(), chat::envelope::CompressedReqT);
      EXPECT_FALSE(env.has_uncompressed());
      // The cap of 1 << 20 bytes is far above 400, so it plays no part here; the inflated bytes
      // must equal the plain encoding exactly.
      EXPECT_EQ(platform::Zlib::Decompress(env.compressed(), 1 << 20), request.SerializeAsString());
    }
    const auto back =
        WSChatConnection::DecodeFrame(WSChatConnection::EncodeMsg(env), WSChatConnection::MAXREADSIZE).request;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->user_input_data().content(), request.user_input_data().content());
  }
}

// Separates two outcomes: an envelope that names a form but carries no request is readable and
// gives a null request, while bytes that cannot be inflated or parsed make the frame unreadable.
TEST(ClubChatProtocolTest, EnvelopesWithoutTheirRequestOrWithBadBytesYieldNothing) {
  chat::envelope compressedWithout;
  compressedWithout.set_type(chat::envelope::CompressedReqT);
  chat::envelope uncompressedWithout;
  uncompressedWithout.set_type(chat::envelope::UncompressedReqT);
  chat::envelope badStream;
  badStream.set_type(chat::envelope::CompressedReqT);
  badStream.set_compressed("not a zlib stream");
  // RemoveEnvelope gives no value in all three cases; the difference between a missing request and
  // bad bytes shows only in DecodeFrame's `readable`.
  for (const chat::envelope* env : {&compressedWithout, &uncompressedWithout, &badStream})
    EXPECT_FALSE(WSChatConnection::RemoveEnvelope(*env, WSChatConnection::MAXREADSIZE).has_value());
  // A frame without its request reads fine and is dropped; bad bytes are unreadable and close the socket.
  for (const chat::envelope* env : {&compressedWithout, &uncompressedWithout}) {
    const WSChatConnection::ChatFrame frame =
        WSChatConnection::DecodeFrame(env->SerializePartialAsString(), WSChatConnection::MAXREADSIZE);
    EXPECT_TRUE(frame.readable);
    EXPECT_EQ(frame.request, nullptr);
  }
  EXPECT_FALSE(WSChatConnection::DecodeFrame(badStream.SerializeAsString(), WSChatConnection::MAXREADSIZE).readable);
  // Every byte has the varint continuation bit set, so the first tag never ends and the envelope
  // itself fails to parse. In the case above the envelope parses and only its content is bad.
  EXPECT_FALSE(WSChatConnection::DecodeFrame("\xff\xff\xff", WSChatConnection::MAXREADSIZE).readable);
}

TEST(ClubChatProtocolTest, FieldsTheServerLeavesOutReadAsTheirDefaultsAndTheFrameIsKept) {
  // A session answer with no state and history lines without their sender id:
  // the state reads Success and each line keeps its text.
  for (size_t lines : {size_t{1}, size_t{6}}) {
    SCOPED_TRACE(lines);
    chat::req r;
    chat::chat_history_response* history = r.mutable_session_state_data()->mutable_history();
    for (size_t i = 0; i < lines; ++i) {
      chat::chat_message* msg = history->add_history()->mutable_msg();
      msg->set_id(i + 1);
      msg->mutable_dialog_msg_data()->set_content("hello " + std::to_string(i));
    }
    // Proves that required fields really are missing; otherwise the test would pass without
    // touching the tolerant reading.
    ASSERT_FALSE(r.IsInitialized());
    chat::envelope env;
    // The partial form writes a message whose required fields are unset, which is the very state
    // under test.
    const std::string encoded = r.SerializePartialAsString();
    // One short line encodes to less than 80 bytes and six to more, so the two rounds cover both
    // the plain and the compressed path.
    if (encoded.size() > 80) {
      env.set_type(chat::envelope::CompressedReqT);
      env.set_compressed(platform::Zlib::Compress(encoded, -1));
    } else {
      *env.mutable_uncompressed() = r;
    }
    const auto back =
        WSChatConnection::DecodeFrame(env.SerializePartialAsString(), WSChatConnection::MAXREADSIZE).request;
    ASSERT_NE(back, nullptr);
    // The state was never set on the sending side, so this value is the field's default and not
    // something that travelled.
    EXPECT_EQ(back->session_state_data().state_data(), chat::session_state::Success);
    ASSERT_EQ(back->session_state_data().history().history_size(), static_cast<int>(lines));
    EXPECT_EQ(back->session_state_data().history().history(0).user_id(), "");
    EXPECT_EQ(back->session_state_data().history().history(0).msg().dialog_msg_data().content(), "hello 0");
  }
}

// One frame meets three caps. Its request encodes to about 5000 bytes, so 6000 lets it through and
// 4000 refuses it although the frame itself is under 1000 bytes: the cap applies to the inflated
// size too.
TEST(ClubChatProtocolTest, AFrameThatInflatesPastTheCapIsRefused) {
  const chat::req request = TextOfEncodedSize(5000);
  const std::string frame = WSChatConnection::EncodeMsg(WSChatConnection::AddEnvelope(request));
  ASSERT_LT(frame.size(), 1000u);  // compresses well
  EXPECT_NE(WSChatConnection::DecodeFrame(frame, 6000).request, nullptr);
  EXPECT_FALSE(WSChatConnection::DecodeFrame(frame, 4000).readable);
  // With this cap even the frame as received is one byte too long.
  EXPECT_FALSE(WSChatConnection::DecodeFrame(frame, frame.size() - 1).readable);
}

TEST(ClubChatProtocolTest, ASessionRequestAlwaysCarriesFieldFiveAndNeverFour) {
  chat::req r;
  chat::session_request* s = r.mutable_session_request_data();
  // One-letter values keep a 0x20 byte, which is also a space, out of the text fields, so the
  // search for that byte below is not misled by content.
  s->set_token("t");
  s->set_room_id("r");
  s->set_user_id("u");
  // Set explicitly to 0: a field that has been set is written even when it holds its default, and
  // the test relies on that.
  s->set_last_msg_timestamp(0);
  const std::string bytes = s->SerializeAsString();
  // Tag 5, varint: 0x28, value 0; tag 4 would be 0x20.
  EXPECT_NE(bytes.find(std::string("\x28\x00", 2)), std::string::npos);
  EXPECT_EQ(bytes.find('\x20'), std::string::npos);
}

TEST(ClubChatProtocolTest, LineIdsKeepTheirLowThirtyTwoBits) {
  EXPECT_EQ(ClubChatItems::MessageIdOf(7), 7);
  EXPECT_EQ(ClubChatItems::MessageIdOf((uint64_t{1} << 32) + 5), 5);
  EXPECT_EQ(ClubChatItems::MessageIdOf(0xffffffffu), -1);
  // All 64 bits set give the same -1 as 0xffffffff above, so the upper half has no influence, and
  // two different line ids can share one message id.
  EXPECT_EQ(ClubChatItems::MessageIdOf(~uint64_t{0}), -1);
}

// The limits are uneven: "2147483648" is one above the largest 32-bit value and refused, while the
// same digits behind a minus are the smallest value and accepted.
TEST(ClubChatProtocolTest, StickerContentParsesAsADecimalNumberOrMakesNoLine) {
  struct Case {
    const char* content;
    std::optional<int32_t> id;
  };
  const Case cases[] = {
      {"25001", 25001}, {" 25001 ", 25001}, {"+25", 25},           {"-3", -3},         {"", std::nullopt},
      {"25a01", std::nullopt}, {"abc", std::nullopt}, {"2147483648", std::nullopt}, {"-2147483648", INT32_MIN},
      {"+", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(ClubChatItems::ParseStickerId(c.content), c.id);
    chat::chat_message line;
    line.set_id(9);
    line.set_timestamp(0);
    line.mutable_sticker_msg_data()->set_user_id("u-other");
    line.mutable_sticker_msg_data()->set_content(c.content);
    // Runs each content through MakeSticker as well, so the parser and the record maker must agree
    // on what is refused.
    EXPECT_EQ(ClubChatItems::MakeSticker(line, true, "u-me") != nullptr, c.id.has_value());
  }
}

TEST(ClubChatProtocolTest, NewsLinesByKindAndRoleChange) {
  struct Case {
    const char* name;
    uint32_t from;
    uint32_t to;
    const char* key;  // null: no line
  };
  // Roles are compared as pairs. Both ways into 4 give the same leadership line, and both ways out
  // of 4 give none.
  const Case roles[] = {
      {"demoted", 3, 1, "clubs_chat_demoted_message"},
      {"promoted", 1, 3, "clubs_chat_promoted_message"},
      {"member to captain", 1, 4, "clubs_chat_change_leadership_message"},
      {"vice to captain", 3, 4, "clubs_chat_change_leadership_message"},
      {"captain to member", 4, 1, nullptr},
      {"captain to vice", 4, 3, nullptr},
  };
  for (const Case& c : roles) {
    SCOPED_TRACE(c.name);
    chat::chat_message line;
    line.set_id(3);
    line.set_timestamp(11);
    auto* role = line.mutable_role_msg_data();
    role->set_requester_id("u-a");
    role->set_target_user_id("u-b");
    role->set_previous_role(c.from);
    role->set_role(c.to);
    auto news = ClubChatItems::MakeNews(line, false);
    if (c.key == nullptr) {
      EXPECT_EQ(news, nullptr);
      continue;
    }
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->realMessageLocalisationID, c.key);
    // Only the player whose role changed is named; the requester "u-a" is left out.
    EXPECT_EQ(news->names, std::vector<std::string>{"u-b"});
  }
  chat::chat_message kick;
  kick.set_id(4);
  kick.set_timestamp(0);
  kick.mutable_kick_msg_data()->set_kicker_id("u-captain");
  kick.mutable_kick_msg_data()->set_kicked_id("u-gone");
  auto kicked = ClubChatItems::MakeNews(kick, false);
  ASSERT_NE(kicked, nullptr);
  // The removed player comes first although the kicker was set first above, because the list
  // follows placeholder order.
  EXPECT_EQ(kicked->names, (std::vector<std::string>{"u-gone", "u-captain"}));
  EXPECT_EQ(kicked->genericMessageLocalisationID, "club_chat_user_kicked_generic_message");
  // A ban is a kind the protocol knows but MakeNews has no case for, so it reaches the default
  // branch and gives null.
  chat::chat_message ban;
  ban.set_id(5);
  ban.set_timestamp(0);
  ban.mutable_ban_msg_data()->set_banner_id("a");
  ban.mutable_ban_msg_data()->set_banned_id("b");
  EXPECT_EQ(ClubChatItems::MakeNews(ban, false), nullptr);
}

TEST(ClubChatProtocolTest, TextsOfOneSenderInARowShareOneHeader) {
  auto text = [](const char* sender) {
    return std::make_shared<ChatDataReceivedStandard>("hi", 1, sender, false, 0u);
  };
  // The sticker at index 2 has the same sender as the texts around it and still ends the run,
  // because grouping looks only at text records.
  std::vector<std::shared_ptr<IListItemData>> items = {
      text("u-a"), text("u-a"), std::make_shared<ChatStickerData>(25000, "u-a", 2, false, false), text("u-a"),
      std::make_shared<ChatDataDivider>(), text("u-a"), text("u-b")};
  // Index 0 returns at once and keeps the false it was constructed with; the sticker and the
  // divider are passed over in the same way.
  for (size_t i = 0; i < items.size(); ++i) ClubChatItems::ApplyGrouping(items, i);
  // The static_cast holds only for text records, so indices 2 and 4 must not be passed.
  auto same = [&](size_t i) { return static_cast<ChatData*>(items[i].get())->isSameSender; };
  EXPECT_FALSE(same(0));
  EXPECT_TRUE(same(1));
  EXPECT_FALSE(same(3));  // a sticker above
  EXPECT_FALSE(same(5));  // the divider above
  EXPECT_FALSE(same(6));  // another sender
}

}  // namespace club_chat_protocol
