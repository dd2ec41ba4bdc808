// What a downloaded configuration archive may change, through the shipped
// client: a guest signs in, then the host publishes a newer configuration
// whose archive holds the client's own sign-in store or preference file beside
// valid configuration files. The next run refuses the archive whole, says so,
// starts on the packaged configuration, and the guest's token still signs the
// same player in. And the addresses of other players' pictures carry their ids
// as one path segment, whatever the ids hold.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "login/ReroraLoginDataPersistence.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/ClientFixture.h"
#include "testing/ConfigTestSupport.h"

namespace {

namespace fs = std::filesystem;
using freekick::testing::ClientFixture;
using protocol::req;
using RYPlayerPref::PlayerPrefWrapper;

constexpr const char* kGuestToken = "journey-archive-guest-token";
constexpr const char* kGuest = "u-archive-guest";

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder by its path within it.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().lexically_relative(folder).string()] = FileText(entry.path());
  }
  return files;
}

class ConfigurationArchiveJourneyTest : public ClientFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetAnswerCreateSession(false);
    // The guest's token brings the guest back; a new guest gets another player.
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() != req::CreateSession) return;
      const protocol::create_session& asked = request.create_session_data();
      req reply;
      reply.set_type(req::SessionState);
      const bool returning = asked.authentication_token() == kGuestToken;
      reply.mutable_session_state_data()->set_user_id(returning || asked.authentication_token().empty() ? kGuest
                                                                                                       : "u-someone-else");
      reply.mutable_session_state_data()->set_authentication_token(kGuestToken);
      replies.push_back(reply);
    });
  }

  bool StoresWritten() {
    return RunUntil([] {
      return !PlayerPrefWrapper::isSavingUserData() && !PlayerPrefWrapper::isSavingSharedData() &&
             PlayerPrefWrapper::QueueCount() == 0;
    });
  }

  static std::string SignedInPlayer() {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.id : std::string();
  }

  // Publishes `version` on the content host: the packaged configuration files
  // and one more entry, then the version file that names it.
  void Publish(int32_t version, const std::string& entry, const std::string& content) {
    config_test::Files files;
    const fs::path packaged = fs::path(engine::Application::streamingAssetsPath()) / "config";
    for (const auto& file : fs::directory_iterator(packaged)) {
      if (file.is_regular_file() && file.path().extension() != ".py")
        files.emplace_back(file.path().filename().string(), FileText(file.path()));
    }
    files.emplace_back(entry, content);
    ASSERT_TRUE(config_test::WriteZip(ContentRoot() / std::to_string(version) / "configuration.zip", files));
    std::ofstream(ContentRoot() / "latest.txt", std::ios::trunc) << version;
  }
};

TEST_P(ConfigurationArchiveJourneyTest, AnArchiveHoldingTheClientsOwnStateIsRefusedAndTheGuestStaysSignedIn) {
  const std::string planted = GetParam();
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && SignedInPlayer() == kGuest && ParsedConfiguration() != nullptr; }));
  const int32_t packaged = ParsedConfiguration()->GetUsedConfigurationVersion();
  engine::PlayerPrefs::SetString("journey-archive-mark", "kept");
  engine::PlayerPrefs::Save();
  ASSERT_TRUE(StoresWritten());
  const fs::path signInStore = fs::path(persistentPath()) / ReroraRyLoginFlow::ReroraLoginDataPersistence::protectedFolderName;
  const std::map<std::string, std::string> storeBefore = FilesOf(signInStore);
  ASSERT_TRUE(storeBefore.count("store.key")) << "the guest's token is in the protected store";

  Publish(packaged + 1, planted, planted.ends_with(".json") ? R"({"planted": "yes"})" : "a key the archive chose");
  const size_t sessionsBefore = CreateSessions().size();
  ASSERT_TRUE(RestartClient());
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() > sessionsBefore && SessionOpen() && ParsedConfiguration(); }));

  // Refused whole, with the reason; the packaged configuration serves this run.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "archive refused: it names " + planted +
                                                            ", where the client keeps its own state"));
  EXPECT_EQ(ParsedConfiguration()->GetUsedConfigurationVersion(), packaged);
  EXPECT_FALSE(fs::exists(fs::path(persistentPath()) / "ConfigurationUnzip"));
  // The sign-in store and the preferences are as the guest left them.
  EXPECT_EQ(FilesOf(signInStore), storeBefore);
  EXPECT_EQ(FileText(fs::path(persistentPath()) / engine::PlayerPrefs::kFileName).find("planted"), std::string::npos);
  EXPECT_EQ(engine::PlayerPrefs::GetString("journey-archive-mark", ""), "kept");
  // The guest's token signed the same player in.
  EXPECT_EQ(CreateSessions().back().authentication_token(), kGuestToken);
  EXPECT_EQ(SignedInPlayer(), kGuest);
}

INSTANTIATE_TEST_SUITE_P(Planted, ConfigurationArchiveJourneyTest,
                         ::testing::Values("login_protected/store.key", "PlayerPrefs.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).starts_with("login") ? "SignInStore" : "Preferences";
                         });

// Ids of other players come from the server and other clients: in a picture's
// address each is one path segment, so none moves the request elsewhere on the host.
TEST_F(ConfigurationArchiveJourneyTest, PictureAddressesCarryIdsAsOnePathSegment) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  ASSERT_TRUE(PlayerData::avatarUrl);
  const ServerConnection* connection = ServerConnection::Instance();
  ASSERT_NE(connection, nullptr);
  struct Case {
    std::string id;
    PlayerData::AvatarUrlSizeTier tier;
    std::string segment;
    int32_t size;
  };
  const Case cases[] = {
      {"u-plain", PlayerData::AvatarUrlSizeTier::Default, "u-plain", 320},
      {"../../admin", PlayerData::AvatarUrlSizeTier::Small, "..%2F..%2Fadmin/size/128", 128},
      {"x?size=9#frag", PlayerData::AvatarUrlSizeTier::Large, "x%3Fsize%3D9%23frag/size/480", 480},
      {"a b/%2F", PlayerData::AvatarUrlSizeTier::Normal, "a%20b%2F%252F/size/320", 320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int32_t size = 0;
    int32_t expectedSize = 0;
    const std::string expected = connection->GetAvatarUrl("", expectedSize, ServerConnection::AvatarUrlSizeTier::Default);
    EXPECT_EQ(PlayerData::avatarUrl(c.id, size, c.tier), expected + c.segment);
    EXPECT_EQ(size, c.size);
  }
}

}  // namespace
