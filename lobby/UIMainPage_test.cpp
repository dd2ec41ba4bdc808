#include "lobby/UIMainPage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "core/TimeManager.h"
#include "core/qrt/Json.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "lobby/UIStartupElement.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace {

std::vector<std::string> shown;

// Offers that want to be shown while `pending`, past the page's own gate.
class OfferBase : public UIStartupElement {
 public:
  bool pending = true;
  bool repeat = false;
  std::string name;
  bool EvaluateShow() override { return pending; }
  void Show() override {
    shown.push_back(name);
    pending = repeat;
  }
};
class OfferA : public OfferBase {};
class OfferB : public OfferBase {};
class OfferC : public OfferBase {};
class OfferD : public OfferBase {};
ENGINE_REGISTER_TYPE(OfferBase, UIStartupElement);
ENGINE_REGISTER_TYPE(OfferA, OfferBase);
ENGINE_REGISTER_TYPE(OfferB, OfferBase);
ENGINE_REGISTER_TYPE(OfferC, OfferBase);
ENGINE_REGISTER_TYPE(OfferD, OfferBase);

class StartupQueueTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    shown.clear();
    config_ = config_test::AddSheetsConfigurationManager(*CreateObject("configuration"));
    TimeManager::Instance();
  }
  void Sheet(const std::string& rows) {
    config_->latestConfiguration =
        *QRT::JSON::Json::Deserialize(R"({"startupFlowPriorities": )" + rows + "}").AsObject();
  }
  // A page whose holder carries A, B, C and D; built after the sheet, as the page wakes.
  UIMainPage* Page() {
    engine::GameObject* holder = CreateObject("StartupElements");
    holder->AddComponent<OfferA>()->name = "A";
    holder->AddComponent<OfferB>()->name = "B";
    holder->AddComponent<OfferC>()->name = "C";
    holder->AddComponent<OfferD>()->name = "D";
    engine::GameObject* page = CreateObject("MainPage");
    page->SetActive(false);
    UIMainPage* main = page->AddComponent<UIMainPage>();
    main->startupElementsHolder = holder;
    page->SetActive(true);
    Step();  // the page starts
    return main;
  }
  static std::string Row(const std::string& name, const std::string& priority) {
    return R"({"popupName": {"_value": )" + name + R"(}, "priority": {"_value": )" + priority + "}}";
  }
  ConfigurationManager* config_ = nullptr;
};

TEST_F(StartupQueueTest, TheSheetOrdersTheOffersAndTheFirstRowKeepsAPriority) {
  // B at -1 comes first; A loses priority 2 to the earlier C; unknown and empty names are skipped.
  Sheet("[" + Row("\"OfferC\"", "2") + "," + Row("\"OfferA\"", "2") + "," + Row("\"OfferB\"", "-1") + "," + Row("\"OfferD\"", "0") +
        "," + Row("\"Nobody\"", "5") + "," + Row("\"none\"", "7") + "]");
  UIMainPage* page = Page();
  ASSERT_TRUE(page->initialisedStartupElements);
  ASSERT_EQ(page->orderedStartupElements.size(), 3u);
  // One per tick, in priority order; A is never offered.
  for (int32_t tick = 0; tick < 5; ++tick) page->OfferStartupElement();
  EXPECT_EQ(shown, (std::vector<std::string>{"B", "D", "C"}));
}

TEST_F(StartupQueueTest, TheIdlePageTicksAtMostEveryFifthOfASecondAndNeverWhileLeaving) {
  Sheet("[" + Row("\"OfferA\"", "1") + "," + Row("\"OfferB\"", "2") + "]");
  UIMainPage* page = Page();
  // The first tick comes on the first frame; B waits for the next one.
  EXPECT_EQ(shown, (std::vector<std::string>{"A"}));
  StepSeconds(0.2);
  EXPECT_EQ(shown.size(), 1u);
  StepSeconds(0.02);
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));

  // An offer that always wants to be shown counts the ticks. (The
  // configuration's own upload checks stay out of this.)
  config_->gameObject()->SetActive(false);
  static_cast<OfferBase*>(page->orderedStartupElements[0])->pending = true;
  static_cast<OfferBase*>(page->orderedStartupElements[0])->repeat = true;
  shown.clear();
  StepSeconds(10.0);
  EXPECT_LE(shown.size(), 50u);
  EXPECT_GE(shown.size(), 40u);

  shown.clear();
  ConfigurationManager::IsUploadingConfig = true;
  StepSeconds(1.0);
  EXPECT_TRUE(shown.empty());
  ConfigurationManager::IsUploadingConfig = false;
  page->GoToPageInternal("PracticeFake");
  StepSeconds(2.0);
  EXPECT_TRUE(shown.empty());
}

TEST_F(StartupQueueTest, WithoutTheSheetNothingIsEverOffered) {
  UIMainPage* page = Page();
  EXPECT_TRUE(page->orderedStartupElements.empty());
  Sheet("[" + Row("\"OfferA\"", "1") + "]");  // too late for this page
  StepSeconds(1.0);
  EXPECT_TRUE(shown.empty());
}

}  // namespace

namespace {

// The page with its animator, as the template has it.
class MainPageShowTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    engine::GameObject* go = CreateObject("MainPage");
    go->SetActive(false);
    animator_ = go->AddComponent<engine::Animator>();
    ASSERT_TRUE(animator_->SetController("MainPage"));
    page_ = go->AddComponent<UIMainPage>();
    page_->anim = animator_;
    go->SetActive(true);
    Step();
  }
  void TearDown() override {
    UIMainPage::hooks() = {};
    EngineFixture::TearDown();
  }
  engine::Animator* animator_ = nullptr;
  UIMainPage* page_ = nullptr;
};

// Levels passed since the last look are looked at once the show is past its
// sign-in stop, and only with the player's data in.
TEST_F(MainPageShowTest, TheLevelCheckWaitsForThePlayersDataAndAShowPastTheSignIn) {
  auto* player = CreateWith<PlayerData>("player");
  player->userData.SetLevel(3);
  player->dataPlayerReady = true;
  auto* connection = CreateWith<ServerConnection>("ServerConnection");
  int32_t unlocks = 0;
  UIMainPage::hooks().piggyBankUnlockLevel = [] { return 5; };
  UIMainPage::hooks().showPiggyBankUnlock = [&unlocks] { ++unlocks; };
  page_->OnShow();
  ASSERT_EQ(page_->lastPlayerLevel, 3);

  struct Case {
    const char* what;
    bool dataReady;
    bool retry;
    int32_t unlocks;
  };
  for (const Case& c : {Case{"data not in", false, false, 0}, Case{"signing in again", true, true, 0},
                        Case{"past the stop", true, false, 1}}) {
    SCOPED_TRACE(c.what);
    page_->Signal_OnHide(nullptr);
    player->userData.SetLevel(6);
    player->dataPlayerReady = c.dataReady;
    connection->retryConnection = c.retry;
    page_->OnShow();
    EXPECT_EQ(unlocks, c.unlocks);
    EXPECT_EQ(page_->lastPlayerLevel, c.unlocks > 0 ? 6 : 3);
  }
}

TEST_F(MainPageShowTest, ASecondShowWithoutAHideStopsAtTheAnimatorAndTheHideLetsTheNextOneThrough) {
  page_->OnShow();
  EXPECT_TRUE(animator_->GetBool("entering"));
  EXPECT_EQ(page_->upTimer, -1.0f);
  EXPECT_FALSE(page_->isFirstTime);
  StepSeconds(0.5);
  EXPECT_TRUE(page_->IsPageEnterAnimDone());
  const float ticked = page_->upTimer;
  ASSERT_GE(ticked, 0.0f);

  page_->OnShow();
  EXPECT_EQ(page_->upTimer, ticked) << "the second show ran past its animator step";

  page_->Signal_OnHide(nullptr);
  EXPECT_FALSE(animator_->GetBool("entering"));
  page_->OnShow();
  EXPECT_EQ(page_->upTimer, -1.0f);
  // A leave request in flight: the enter animation no longer counts as done.
  page_->GoToPageInternal("TiersPage");
  EXPECT_FALSE(page_->IsPageEnterAnimDone());
}

}  // namespace
