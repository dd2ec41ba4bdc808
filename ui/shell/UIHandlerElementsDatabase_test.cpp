/*
 * Checks the order of the two template sources and the merging of their start-up names. A
 * recording fallback notes which names reach it, which shows when the scene database has answered
 * instead. Without AddHandler there is no scene database, so a test calls it at the point where
 * that source should appear.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "core/database/DatabaseHandler.h"
#include "core/database/UIElementsDatabase.h"
#include "engine/GameObject.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIHandlerElementsDatabase.h"

namespace {

// Answers every name with one template and lists one start-up name.
class RecordingDatabase : public UIDynamic::IUIElementsDatabase {
 public:
  // Mutable because Get is const and still has to record the call.
  mutable std::vector<std::string> asked;
  std::shared_ptr<engine::Template> Get(const std::string& name) const override {
    asked.push_back(name);
    return engine::Template::Load("ui/UIFader");
  }
  std::vector<std::string> GetElementsToInizializeOnStart() const override { return startUp; }
  std::vector<std::string> startUp;
};

class UIHandlerElementsDatabaseTest : public EngineFixture {
 protected:
  // The holder path is set while the object is inactive, so it is in place before the handler
  // becomes active.
  void AddHandler() {
    engine::GameObject* go = CreateObject("Databases");
    go->SetActive(false);
    go->AddComponent<DatabaseHandler>()->databaseHolder = "databases/DatabaseHolder";
    go->SetActive(true);
  }
};

TEST_F(UIHandlerElementsDatabaseTest, TheSceneDatabaseAnswersFirstAndTheFallbackTheRest) {
  auto fallback = std::make_shared<RecordingDatabase>();
  UIDynamic::UIHandlerElementsDatabase elements(fallback);
  // No handler yet: everything comes from the fallback.
  EXPECT_EQ(elements.Get("UIWaitingPanel"), engine::Template::Load("ui/UIFader"));
  EXPECT_EQ(fallback->asked, (std::vector<std::string>{"UIWaitingPanel"}));

  AddHandler();
  fallback->asked.clear();
  // Shared pointers compare by address, so this counts on Load returning the same object for the
  // same name.
  EXPECT_EQ(elements.Get("UIWaitingPanel"), engine::Template::Load("UIWaitingPanel"));
  EXPECT_EQ(elements.Get("SomeNewPanel"), engine::Template::Load("ui/UIFader"));
  EXPECT_EQ(fallback->asked, (std::vector<std::string>{"SomeNewPanel"}));
}

TEST_F(UIHandlerElementsDatabaseTest, StartUpNamesComeFromTheDatabaseThenTheFallbackEachOnce) {
  AddHandler();
  nlohmann::json data = {{"name", "StartPopup"},
                         {"components", {{{"type", "UIDynamicPopup"}, {"fields", {{"initializeOnStart", true}}}}}}};
  DatabaseHandler::GetDatabaseOfType<UIElementsDatabase>()->Add(
      std::make_shared<engine::Template>("StartPopup", "memory", std::move(data)));
  auto fallback = std::make_shared<RecordingDatabase>();
  // StartPopup is in both sources and keeps its database place; only ExtraPage is added behind it.
  fallback->startUp = {"ExtraPage", "StartPopup"};
  UIDynamic::UIHandlerElementsDatabase elements(fallback);
  EXPECT_EQ(elements.GetElementsToInizializeOnStart(), (std::vector<std::string>{"StartPopup", "ExtraPage"}));
}

}  // namespace
