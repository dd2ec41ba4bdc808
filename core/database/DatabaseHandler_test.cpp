/*
 * Checks the path from a scene's handler through its list of databases to a single asset found by
 * name. Some tests load the packaged main scene, some add a handler by hand, and others build a
 * database or a list directly, with no handler at all. Together they pin down case-blind keys,
 * replacement in place, the rule that the first handler stays, and what a lookup answers and logs
 * when there is nothing to search.
 */
#include "core/database/DatabaseHandler.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/database/DailyDealItemDatabase.h"
#include "core/database/ReferenceHookSO.h"
#include "core/database/SpriteDatabase.h"
#include "core/database/UIElementsDatabase.h"
#include "engine/Resources.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "testing/EngineFixture.h"

namespace {

class DatabaseHandlerTest : public EngineFixture {
 protected:
  // The object is switched off while the component is added, so that Awake, which reads
  // databaseHolder, runs only once the path is set.
  DatabaseHandler* AddHandler(const std::string& name) {
    engine::GameObject* go = CreateObject(name);
    go->SetActive(false);
    auto* handler = go->AddComponent<DatabaseHandler>();
    handler->databaseHolder = "databases/DatabaseHolder";
    go->SetActive(true);
    return handler;
  }
};

TEST_F(DatabaseHandlerTest, ThePackagedImagesAreFoundByNameInAnyLetterCase) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("main"));
  std::shared_ptr<SpriteDatabase> images = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  ASSERT_NE(images, nullptr);
  // The first three spellings share the key "sp_prizegold", so they must reach the same entry.
  for (const char* name : {"sp_prizeGold", "SP_PRIZEGOLD", "sp_prizegold", "trickshot_entry_ticket", "DEFAULT",
                           "loading"}) {
    EXPECT_NE(images->Get(name), nullptr) << name;
  }
  // A miss in a built index is silent, which the error count below relies on; only a lookup before
  // indexing is logged.
  EXPECT_EQ(images->TryGet("no_such_image"), nullptr);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(DatabaseHandlerTest, AnAddedImageReplacesTheOneOfItsNameAndSurvivesASecondHandler) {
  AddHandler("First");
  std::shared_ptr<SpriteDatabase> images = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  ASSERT_NE(images, nullptr);
  std::shared_ptr<engine::Sprite> original = images->Get("DEFAULT");
  std::shared_ptr<engine::Sprite> replacement =
      engine::Sprite::Create(original->texture(), engine::Rect(0, 0, 8, 8));
  // "Default" and "DEFAULT" both become the key "default", so adding this image replaces the
  // packaged one instead of standing beside it.
  replacement->SetName("Default");
  const auto namesInOrder = [&images] {
    std::vector<std::string> names;
    for (const auto& image : images->Indexed()) names.push_back(image->name());
    return names;
  };
  // Taken before the addition, with only the one name changed at its old position. An index that
  // erased and appended the entry would move it to the end and fail the comparison.
  std::vector<std::string> expected = namesInOrder();
  const auto at = std::find(expected.begin(), expected.end(), "DEFAULT");
  ASSERT_NE(at, expected.end());
  *at = "Default";
  images->Add(replacement);
  EXPECT_EQ(images->Get("DEFAULT"), replacement);
  EXPECT_EQ(namesInOrder(), expected) << "a replaced entry keeps its place in the index";

  AddHandler("Second");
  // Awake only asks for the removal through Object::Destroy; the step lets the engine carry it out
  // before the search.
  Step();
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr) << "the second handler removes itself";
  // The second handler returns from Awake before Initialize. Indexing again would rebuild from the
  // authored list and lose the replacement.
  EXPECT_EQ(DatabaseHandler::GetDatabaseOfType<SpriteDatabase>()->Get("default"), replacement);
}

TEST_F(DatabaseHandlerTest, LettersBeyondAsciiAreFoundInAnyCaseToo) {
  AddHandler("Handler");
  std::shared_ptr<SpriteDatabase> images = DatabaseHandler::GetDatabaseOfType<SpriteDatabase>();
  ASSERT_NE(images, nullptr);
  std::shared_ptr<engine::Sprite> crest = engine::Sprite::Create(images->Get("DEFAULT")->texture(), engine::Rect(0, 0, 8, 8));
  crest->SetName("Écusson_Ölwé");
  images->Add(crest);
  // Lowering only ASCII letters would keep "É" and "é" apart and give these spellings different
  // keys.
  for (const char* name : {"Écusson_Ölwé", "écusson_ölwé", "ÉCUSSON_ÖLWÉ"}) EXPECT_EQ(images->Get(name), crest) << name;
}

TEST_F(DatabaseHandlerTest, LookupsWithoutAHandlerOrAnIndexAnswerAbsent) {
  EXPECT_EQ(DatabaseHandler::GetDatabaseOfType<SpriteDatabase>(), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no databases yet"));
  // Initialize is never called on this one, so its index does not exist, which differs from an
  // index that is empty.
  SpriteDatabase unindexed;
  EXPECT_FALSE(unindexed.IsInitialized());
  EXPECT_EQ(unindexed.Get("DEFAULT"), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "before the index is built"));
}

TEST_F(DatabaseHandlerTest, ThePackagedElementTemplatesAreFoundByElementName) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("main"));
  std::shared_ptr<UIElementsDatabase> elements = DatabaseHandler::GetDatabaseOfType<UIElementsDatabase>();
  ASSERT_NE(elements, nullptr);
  std::shared_ptr<engine::Template> waiting = elements->Get("uiwaitingpanel");
  ASSERT_NE(waiting, nullptr);
  // Compares pointers: the database must hold the very template that Load returns, not an equal
  // copy.
  EXPECT_EQ(waiting, engine::Template::Load("UIWaitingPanel"));

  std::shared_ptr<DailyDealItemDatabase> deals = DatabaseHandler::GetDatabaseOfType<DailyDealItemDatabase>();
  ASSERT_NE(deals, nullptr);
  EXPECT_TRUE(deals->IsInitialized());
  std::shared_ptr<ReferenceHookSO> hook = engine::Resources::Load<ReferenceHookSO>("databases/ReferenceHook");
  ASSERT_NE(hook, nullptr);
  EXPECT_NE(engine::Template::Load(hook->reference), nullptr);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(DatabaseHandlerTest, TheElementsFlaggedForStartUpAreListedByElementNameInIndexOrder) {
  // Builds a template in memory whose root component carries the flag, so the test needs no
  // packaged files.
  const auto element = [](const std::string& name, bool flagged) {
    nlohmann::json data = {{"name", name},
                           {"components", {{{"type", "UIDynamicPopup"}, {"fields", {{"initializeOnStart", flagged}}}}}}};
    return std::make_shared<engine::Template>(name, "memory", std::move(data));
  };
  UIElementsDatabase elements;
  elements.resources = {element("ui/LatePopup", true), element("PlainPanel", false), element("EarlyPopup", true)};
  elements.Initialize();
  // "LatePopup" comes first because it was listed first, so the order is neither alphabetical nor
  // by full path, and the unflagged panel is left out.
  EXPECT_EQ(elements.GetElementsToInizializeOnStart(), (std::vector<std::string>{"LatePopup", "EarlyPopup"}));
  EXPECT_NE(elements.Get("latepopup"), nullptr);
  // This looks for the key "ui/latepopup", while the entry was stored under "latepopup".
  EXPECT_EQ(elements.Get("ui/LatePopup"), nullptr) << "indexed by element name";
}

TEST_F(DatabaseHandlerTest, TheFirstDatabaseOfATypeAnswers) {
  DictionaryDatabaseHandler holder;
  holder.resources = {"databases/SpriteDatabase", "databases/SpriteDatabase"};
  holder.Initialize();
  EXPECT_NE(holder.GetDatabaseOfType<SpriteDatabase>(), nullptr);
  // The list is itself an IDatabase, but the search covers only the databases it loaded, so it
  // does not find itself.
  EXPECT_EQ(holder.GetDatabaseOfType<DictionaryDatabaseHandler>(), nullptr);
}

}  // namespace
