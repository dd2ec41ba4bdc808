// The packaged interface read as a player reads it: the snapshot tours open
// its pages and popups through the app's own start-up (the lobby's tour, then
// a knockout cup's screens and the panels a new player meets), and each
// picture taken must show no key of the string table, nothing shaped like
// one, no blank where the layout names a text, and no two texts of one canvas
// drawn over each other (nor, on the cup's screens, a picture over a text). With FREEKICK_SNAPSHOTS=DIR the pictures are kept
// there.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LobbySnapshotTour.h"
#include "app/PageSnapshots.h"
#include "app/VisibleTextAudit.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "lobby/developer/DeveloperBuild.h"
#include "events/cups/UIKnockoutCollectFreeUser.h"
#include "events/cups/UIKnockoutCollectGeneric.h"
#include "events/knockout/UIKnockoutBadge.h"
#include "events/knockout/UIKnockoutEnterPopup.h"
#include "events/panels/UISpecialEventEnterPage.h"
#include "persistence/PlayerData.h"
#include "protocol/events.pb.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/StoreClientFixture.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"
#include "testing/EngineFixture.h"
#include "testing/PackagedTexts.h"

namespace {

namespace fs = std::filesystem;
using freekick::testing::ClientFixture;

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "\n  " + line;
  return out;
}

template <class Base>
class TextsTour : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    Keep();
  }
  void Keep() {
    const char* keep = std::getenv("FREEKICK_SNAPSHOTS");
    kept_ = keep != nullptr && *keep != '\0';
    const fs::path own(this->persistentPath());
    folder_ = kept_ ? fs::path(keep) : own.parent_path() / (own.filename().string() + "-texts");
    fs::create_directories(folder_);
  }
  void TearDown() override {
    Development::toolsEnabled = Development::kDeveloperBuild;
    Base::TearDown();
    std::error_code ec;
    if (!kept_) fs::remove_all(folder_, ec);
  }
  // Frames until `done`, each followed by the pictures' step as the app takes it.
  bool Tour(freekick::app::PageSnapshots& pictures, const std::function<bool()>& done, int frames) {
    return this->RunUntil(
        [&] {
          pictures.AfterFrame();
          return done();
        },
        frames);
  }

  // Looks at what is shown for `seconds`, as the pictures' settling asks.
  void Look(freekick::app::PageSnapshots& pictures, double seconds) {
    Tour(pictures, [] { return false; }, static_cast<int>(seconds * 60));
  }

  fs::path folder_;
  bool kept_ = false;
};

class VisibleTextsTourTest : public TextsTour<ClientFixture> {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-texts", "texts-guest-token", 4);
    Keep();
  }
};

TEST_F(VisibleTextsTourTest, ThePicturesOfTheLobbysTourShowNoKeyAndNoTextOverAnother) {
  Development::toolsEnabled = false;
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
      << ::testing::PrintToString(Journey()->Steps());
  freekick::app::PageSnapshots pictures(folder_);
  freekick::app::StartLobbySnapshotTour(folder_.string());
  ASSERT_TRUE(Tour(pictures, [this] { return log().Contains(engine::LogLevel::Log, "the lobby's snapshot tour is done"); },
                   20000));
  pictures.AfterFrame(true);
  EXPECT_GT(pictures.count(), 20u);
  EXPECT_TRUE(pictures.textFaults().empty()) << Lines(pictures.textFaults());
}

// A knockout cup that runs, not entered yet, with its free ticket: its art as the event's bundles bring it.
class CupTextsTourTest : public TextsTour<freekick::testing::StoreClientFixture> {
 protected:
  static constexpr int32_t kCup = 3;

  void SetUp() override {
    StoreClientFixture::SetUp();
    Keep();
    ServeStore("u-cup-texts", "cup-texts-token");
    freekick::testing::BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_SpecialEvents",
        {{"event_summer_cup", {{"SpecialEventDataSO.json", Art("event_summer_cup/SpecialEventDataSO.json")}}, {}, {}},
         {"cups_summer", {{"SpecialEventCupSO.json", Art("cups_summer/SpecialEventCupSO.json")}}, {}, {}},
         {"knockout_extra", {{"SpecialEventExtraDataSO.json", Art("knockout_extra/SpecialEventExtraDataSO.json")}}, {}, {}}});
    ReturningGuest("u-cup-texts", "cup-texts-token", 8, [](protocol::session_state& s) {
      s.set_user_coins(20855);
      s.set_user_bucks(25);
      protocol::cup_event_wrapped_data* entry = s.add_cup_event_status_list();
      entry->set_cup_event_type("current");
      // Announced: the coming-soon popup first.
      protocol::cup_event_status_data soon = Cup(false);
      soon.set_secs_to_start(600);
      *entry->mutable_cup_event_status() = soon;
    });
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
        return;
      }
      if (request.type() == protocol::req::CupEventTicketRequest) {
        protocol::req push;
        push.set_type(protocol::req::CupEventStatusUpdate);
        *push.mutable_cup_event_status_update_data() = Cup(true);
        replies.push_back(push);
        return;
      }
      answers_->Answer(request, replies);
    });
  }

  static std::string Art(const std::string& path) {
    const char* source = std::getenv("FREEKICK_SOURCE_DIR");
    std::ifstream in(fs::path(source != nullptr ? source : ".") / "data/bundles/Linux_SpecialEvents" / path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static protocol::cup_event_status_data Cup(bool playing) {
    protocol::cup_event_status_data s = freekick::testing::SpecialEventAnswers::Status(true);
    s.set_current_chapter_id(kCup);
    s.set_lives(1);
    s.set_free_ticket_available(!playing);
    if (playing) {
      s.set_is_playing(true);
      s.set_current_stage_id(302);
      s.set_previous_stage_id(301);
      protocol::cup_event_knockout_metadata* m = s.add_matches_metadata();
      m->set_match_num(0);
      m->set_user_id("bot");
      m->set_level(4);
    }
    return s;
  }
  static bool InFront(const char* name) {
    UIManager* pages = UIManager::Instance();
    UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
    return front != nullptr && front->gameObject()->name() == name;
  }
};

TEST_F(CupTextsTourTest, ThePicturesOfAKnockoutCupsScreensShowNoKeyAndNoTextOverAnother) {
  ASSERT_TRUE(StartWithProducts());
  freekick::app::PageSnapshots pictures(folder_);
  // The cup's screens are read for icons over their words too.
  pictures.picturesOverTexts = true;
  ASSERT_TRUE(Tour(pictures, [] { return engine::FindObjectOfType<UIKnockoutBadge>() != nullptr; }, 1200));
  Look(pictures, 1.0);
  // Announced, the badge shows when the cup starts.
  engine::FindObjectOfType<UIKnockoutBadge>()->Signal_OnEventTap(true);
  ASSERT_TRUE(Tour(pictures, [] { return InFront("UIKnockoutStartPopup"); }, 240));
  Look(pictures, 2.0);
  UIManager::Instance()->RemovePopupFromStack("UIKnockoutStartPopup");
  Look(pictures, 1.0);
  // The cup starts: its enter popup, by itself or by its badge.
  protocol::req started;
  started.set_type(protocol::req::CupEventStatusUpdate);
  *started.mutable_cup_event_status_update_data() = Cup(false);
  ASSERT_TRUE(peer_->Push(peer_->Connections(), started));
  if (!Tour(pictures, [] { return InFront("UIKnockoutEnterPopup"); }, 240)) {
    Look(pictures, 0.5);
    engine::FindObjectOfType<UIKnockoutBadge>()->Signal_OnEventTap(true);
  }
  ASSERT_TRUE(Tour(pictures, [] { return InFront("UIKnockoutEnterPopup") && UIRoot::InputsEnabled(); }, 600));
  Look(pictures, 2.0);
  engine::FindObjectOfType<UIKnockoutEnterPopup>()->Signal_OnEnterRelease();
  // Its bracket, with the cup's prize list over it on a first visit, then alone, then with the list again.
  ASSERT_TRUE(Tour(pictures, [] { return UIManager::ActivePageName() == "KnockoutCupProgressPage"; }, 1200));
  Look(pictures, 3.0);
  UIManager::Instance()->RemovePopupFromStack("SpecialEventCupInfoPopup");
  Look(pictures, 2.0);
  UIManager::Instance()->PushPopup("SpecialEventCupInfoPopup");
  Look(pictures, 2.0);
  UIManager::Instance()->RemovePopupFromStack("SpecialEventCupInfoPopup");
  Look(pictures, 1.0);
  // A won round's prizes, for a player without the pass and for any player.
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  auto* free = dynamic->Show<UIKnockoutCollectFreeUser>();
  ASSERT_NE(free, nullptr);
  free->Setup({PlayerData::SOFT_CURRENCY_PRODUCT_ID, 200}, {PlayerData::HARD_CURRENCY_PRODUCT_ID, 10}, "qualified");
  Look(pictures, 2.0);
  dynamic->Hide<UIKnockoutCollectFreeUser>(false);
  auto* any = dynamic->Show<UIKnockoutCollectGeneric>();
  ASSERT_NE(any, nullptr);
  any->Setup(KnockoutCollectionPopupType::AnyUserNoVipPrize, "qualified", {{PlayerData::SOFT_CURRENCY_PRODUCT_ID, 200}});
  Look(pictures, 2.0);
  dynamic->Hide<UIKnockoutCollectGeneric>(false);
  Look(pictures, 1.0);
  // The event's full enter page, on the main page.
  UIManager::GoToPage("MainPage");
  ASSERT_TRUE(Tour(pictures, [] { return UIManager::ActivePageName() == "MainPage" && UIRoot::InputsEnabled(); }, 600));
  ASSERT_NE(dynamic->Show<UISpecialEventEnterPage>(), nullptr);
  Look(pictures, 3.0);
  dynamic->Hide<UISpecialEventEnterPage>(false);
  Look(pictures, 1.0);
  // The prize wheel, and an opponent's profile.
  UIRoot::ShowWheelPanel();
  Look(pictures, 3.0);
  UIRoot::RemoveWheelPanel();
  Look(pictures, 1.0);
  UIRoot::ShowUserInfoPanelForUserId("u-rival", false, false);
  Look(pictures, 3.0);
  UIRoot::RemoveUserInfoPanel(true);
  Look(pictures, 1.0);
  pictures.AfterFrame(true);
  for (const char* name : {"UIKnockoutEnterPopup", "KnockoutCupProgressPage", "SpecialEventCupInfoPopup",
                           "UIKnockoutCollectFreeUser", "UIKnockoutCollectGeneric", "UIKnockoutStartPopup",
                           "UISpecialEventEnterPage", "WheelPanel", "UserDataPanel"})
    EXPECT_TRUE(fs::exists(pictures.FileOf(name))) << name << " was not pictured";
  EXPECT_TRUE(pictures.textFaults().empty()) << Lines(pictures.textFaults());
}

}  // namespace
