#include "lobby/UIMainPage.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "core/qrt/Json.h"
#include "engine/TypeRegistry.h"
#include "lobby/UIStartupElement.h"
#include "testing/EngineFixture.h"

namespace {

std::vector<std::string> shown;

// Offers that want to be shown while `pending`, past the page's own gate.
class OfferBase : public UIStartupElement {
 public:
  bool pending = true;
  std::string name;
  bool EvaluateShow() override { return pending; }
  void Show() override {
    shown.push_back(name);
    pending = false;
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
    config_ = CreateObject("configuration")->AddComponent<ConfigurationManager>();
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

TEST_F(StartupQueueTest, TheIdlePageOffersOnePerTickAfterMoreThanAFifthOfASecond) {
  Sheet("[" + Row("\"OfferA\"", "1") + "," + Row("\"OfferB\"", "2") + "]");
  UIMainPage* page = Page();
  StepSeconds(0.17);
  EXPECT_TRUE(shown.empty());
  StepSeconds(0.04);
  EXPECT_EQ(shown, (std::vector<std::string>{"A"}));
  page->exiting = true;
  StepSeconds(1.0);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(StartupQueueTest, WithoutTheSheetNothingIsEverOffered) {
  UIMainPage* page = Page();
  EXPECT_TRUE(page->orderedStartupElements.empty());
  Sheet("[" + Row("\"OfferA\"", "1") + "]");  // too late for this page
  StepSeconds(1.0);
  EXPECT_TRUE(shown.empty());
}

}  // namespace
