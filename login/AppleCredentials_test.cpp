/*
 * Checks the credentials object and its conversion to and from the stored record. Signed builds a
 * fully filled object that the tests alter or compare against, and FromText parses JSON text and
 * reads the result as a record. The first three tests cover validity, merging and the text
 * description; the rest cover the round trip, the defaults and the errors. Each test builds its
 * own objects, so their order does not matter.
 */
#include "login/AppleCredentials.h"

#include <gtest/gtest.h>

#include "core/Json.h"
#include "login/AppleCredentialsSerialization.h"

namespace {

using Quillon::AppleSignInFlowWrapper::Data::AppleCredentials;
using Quillon::AppleSignInFlowWrapper::Data::AuthorizationScope;
using Quillon::AppleSignInFlowWrapper::Data::Bytes;
using Quillon::AppleSignInFlowWrapper::Persistence::AppleCredentialsFormatError;
using Quillon::AppleSignInFlowWrapper::Persistence::AppleCredentialsSerialization;
using Json = Quillon::Core::Json;

AppleCredentials Signed(const std::string& userId) {
  AppleCredentials c = AppleCredentials::NullCredentials();
  c.Email = "ana@example.test";
  c.FirstName = "Ana";
  c.FamilyName = "Lima";
  c.UserId = userId;
  c.UserData = "{}";
  // Equality compares the scopes as a vector, so the round trip has to keep this order as well as
  // the content.
  c.AuthorizedScopes = std::vector<AuthorizationScope>{AuthorizationScope::Email, AuthorizationScope::FullName};
  // Holds a zero byte and a byte above 0x7f, which would suffer if the token were handled as C
  // text instead of Base64.
  c.IdentityToken = Bytes{0x00, 0xff, 0x10, 0x7f};
  c.AuthorizationCode = Bytes{'c', 'o', 'd', 'e'};
  c.RefreshToken = Bytes{'r', 'e', 'f'};
  c.IsRealUser = true;
  return c;
}

AppleCredentials FromText(const std::string& userId, const std::string& json) {
  // Kept in a named local because TryAs returns a pointer into it, which must stay valid during
  // the call below.
  const Json::Value value = Json::Deserialize(json);
  return AppleCredentialsSerialization::FromJsonDict(userId, value.TryAs<Json::Dictionary>());
}

TEST(AppleCredentialsTest, ValidityNeedsTheIdentifierTheTokenAndTheCode) {
  const AppleCredentials none = AppleCredentials::NullCredentials();
  EXPECT_FALSE(none.AreValid());
  EXPECT_FALSE(none.RefreshTokenIsValid());
  // A default object has absent fields where the null credentials have empty ones; both must count
  // as not valid.
  EXPECT_FALSE(AppleCredentials{}.AreValid());
  AppleCredentials noCode = Signed("u1");
  noCode.AuthorizationCode = Bytes{};
  EXPECT_FALSE(noCode.AreValid());
  AppleCredentials noId = Signed("");
  EXPECT_FALSE(noId.AreValid());
  EXPECT_TRUE(Signed("u1").AreValid());
  EXPECT_TRUE(Signed("u1").RefreshTokenIsValid());
}

TEST(AppleCredentialsTest, MergeTakesGivenTextsAndAlwaysTheRefreshToken) {
  AppleCredentials kept = Signed("u1");
  // Merging an object into itself and merging null are both no-ops, so the object still equals a
  // newly built one.
  kept.UpdateFrom(&kept);
  EXPECT_EQ(kept, Signed("u1"));
  kept.UpdateFrom(nullptr);
  EXPECT_EQ(kept, Signed("u1"));

  // Starts from the null credentials, so its scopes and refresh token are present but empty, and
  // the merge takes them over.
  AppleCredentials fresh = AppleCredentials::NullCredentials();
  fresh.UserId = "u1";
  fresh.FirstName = "";
  fresh.IdentityToken = Bytes{};
  fresh.AuthorizationCode = Bytes{'n', 'e', 'w'};
  fresh.IsRealUser = false;
  kept.UpdateFrom(&fresh);
  EXPECT_EQ(kept.FirstName, "Ana");                             // empty text keeps the earlier one
  EXPECT_EQ(kept.IdentityToken, (Bytes{0x00, 0xff, 0x10, 0x7f}));  // empty array too
  EXPECT_EQ(kept.AuthorizationCode, (Bytes{'n', 'e', 'w'}));
  EXPECT_FALSE(kept.RefreshTokenIsValid());  // a fresh sign-in clears the refresh token
  EXPECT_TRUE(kept.AuthorizedScopes->empty());
  EXPECT_FALSE(kept.IsRealUser);
}

TEST(AppleCredentialsTest, DescriptionShowsLengthsButNoSecret) {
  AppleCredentials c = Signed("u1");
  c.RefreshToken = Bytes(10, 'z');
  const std::string text = c.ToString();
  // The two scopes and the token sizes of 4, 4 and 10 bytes appear as numbers only.
  EXPECT_EQ(text, "ana@example.test _ Ana _ Lima _ u1 _ {} _ authScopes: 2 _ idToken: 4 _ authCode: 4 _ refToken: 10 _ True");
  EXPECT_EQ(text.find("zzzz"), std::string::npos);
  // The search is case-sensitive, so the label authCode does not match; only the bytes of the
  // authorization code would.
  EXPECT_EQ(text.find("code"), std::string::npos);
}

TEST(AppleCredentialsSerializationTest, RoundTripThroughJsonTextKeepsEveryField) {
  const AppleCredentials original = Signed("u1");
  const std::string text = Json::Serialize(Json::Value(AppleCredentialsSerialization::ToJsonDict(&original)));
  EXPECT_EQ(text.find("\"u1\""), std::string::npos) << "the record holds no user identifier";
  // The four bytes 00 ff 10 7f in Base64: the first three give AP8Q, and the last gives fw with
  // two padding signs.
  EXPECT_NE(text.find("\"identity_token\":\"AP8Qfw==\""), std::string::npos) << text;
  EXPECT_EQ(FromText("u1", text), original);
  // Loaded under another identifier, the record belongs to that one.
  EXPECT_EQ(FromText("u2", text).UserId, "u2");
  EXPECT_TRUE(AppleCredentialsSerialization::ToJsonDict(nullptr).empty());
  // With no map the given identifier is ignored, so even UserId is empty.
  EXPECT_EQ(AppleCredentialsSerialization::FromJsonDict("u1", nullptr), AppleCredentials::NullCredentials());
}

TEST(AppleCredentialsSerializationTest, MissingKeysReadAsEmptyAndAnyNonZeroIsARealUser) {
  // Covers three cases at once: a flag other than 1, an explicit null and keys that are missing.
  const AppleCredentials c = FromText("u1", R"({"is_real_user":5,"first_name":null})");
  EXPECT_TRUE(c.IsRealUser);
  EXPECT_EQ(c.Email, "");
  EXPECT_EQ(c.FirstName, std::nullopt);
  EXPECT_TRUE(c.AuthorizedScopes->empty());
  EXPECT_TRUE(c.IdentityToken->empty());
  // A text where a list belongs is read as no scopes and does not throw, unlike the wrong kinds in
  // the next test.
  EXPECT_TRUE(FromText("u1", R"({"authorization_scopes":"1"})").AuthorizedScopes->empty());
}

TEST(AppleCredentialsSerializationTest, FieldsOfTheWrongKindAreFormatErrorsThatNameOnlyTheKey) {
  // Each record has one bad field, so each case reaches a single throw; the second shows that a
  // valid first scope does not save the list.
  const char* cases[] = {
      R"({"email":3})",
      R"({"authorization_scopes":[1,"x"]})",
      R"({"identity_token":"not base64!"})",
      R"({"refresh_token":7})",
      R"({"is_real_user":"yes"})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    try {
      FromText("u1", json);
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test too.
      ADD_FAILURE() << "read without error";
    } catch (const AppleCredentialsFormatError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.find("not base64!"), std::string::npos);
      EXPECT_EQ(message.find("yes"), std::string::npos);
    }
  }
}

}  // namespace
