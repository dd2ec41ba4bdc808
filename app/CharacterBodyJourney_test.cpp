// The lobby's striker and keeper, dressed through the client's own start-up:
// the session state's slots, the content host's item bundles, and a selected
// shirt whose bundle the host serves late.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "app/JourneyLog.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/MatchStrikerKit.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/SceneManager.h"
#include "match/level/LevelManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Material.h"
#include "match/chat/UIChat.h"
#include "protocol/req.pb.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/SessionStateSample.h"
#include "ui/panels/UIWaitConnectionPanel.h"

namespace {

namespace fs = std::filesystem;
using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;
using freekick::testing::ClientFixture;

constexpr int32_t kGoldShirt = 102;  // items_shirts_vip: not packaged, served late
constexpr int32_t kRedShirt = 100;   // its group's default, worn meanwhile

// The readable item bundles of the packaged data, plus the late one.
std::vector<BundleSpec> ItemBundles() {
  const fs::path root = freekick::testing::BundlePacker::PackagedCategoryRoot("Linux");
  std::vector<BundleSpec> bundles = freekick::testing::BundlePacker::SpecsOfFolders(root);
  // The gold shirt: the red one's layers on a texture of its own.
  std::ifstream red(root / "items_shirts" / "shirt_red.json");
  std::string gold(std::istreambuf_iterator<char>(red), {});
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"\"shirt_red\"", "\"shirt_gold\""},
                                 {"textures/characters/shirt_red", "textures/characters/shirt_lions"}}) {
    for (size_t at = gold.find(from); at != std::string::npos; at = gold.find(from, at + to.size()))
      gold.replace(at, from.size(), to);
  }
  bundles.push_back(BundleSpec{"items_shirts_vip", {{"shirt_gold.json", gold}}, {}, {}});
  return bundles;
}

class CharacterBodyJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // Memory as a phone reports it, so the bundle manager's budget does not hang on the test process's size.
    engine::Application::SetTotalAllocatedMemory(int64_t{60} * 1024 * 1024);
    ReturningGuest("u-bodies", "bodies-token", 5, [](protocol::session_state& data) {
      freekick::testing::AddSampleEquipment(data);
      // The striker's slot asks for the gold shirt.
      data.mutable_equipped_items(0)->set_equipped_items("102,200");
    });
    BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux", ItemBundles());
    // The bundle itself (its query sets it apart from its manifest, which that late would time
    // out for ever). 150 ms of the host's time is at most 300 frames here, far inside the
    // downloader's 12 game seconds without progress.
    contentHost_->SetDelay(std::chrono::milliseconds(150), "/gfx-4/Linux/items_shirts_vip?");
  }

  static CharacterCustomizationHandler* Body(const char* name) {
    engine::GameObject* root = engine::GameObject::Find("/UI3DManager");
    if (root == nullptr) return nullptr;
    engine::Transform* body = root->transform()->Find(std::string("Characters/") + name);
    return body != nullptr ? body->gameObject()->GetComponent<CharacterCustomizationHandler>() : nullptr;
  }
};

TEST_F(CharacterBodyJourneyTest, ALateShirtIsWornOnceItsBundleArrivesAndTheBodiesReportDressedOnce) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  CharacterCustomizationHandler* striker = Body("Striker");
  CharacterCustomizationHandler* keeper = Body("Goalkeeper");
  ASSERT_NE(striker, nullptr);
  ASSERT_NE(keeper, nullptr);
  int32_t finalized = 0;
  striker->OnSessionFinalized.Subscribe([&](CharacterCustomizationHandler*) { ++finalized; });
  int32_t inits = 0, edits = 0;
  striker->OnInitializationFinished.Subscribe([&](CharacterCustomizationHandler*) { ++inits; });
  striker->OnEqupEdit.Subscribe([&](CharacterCustomizationHandler*) { ++edits; });

  // The substitute goes on while the gold shirt's bundle is on its way.
  auto state = [&] {
    std::string text = "initialised " + std::to_string(striker->IsInitialized()) + ", worn";
    for (int32_t id : striker->equippedItems) text += " " + std::to_string(id);
    text += ", pending";
    for (const auto& [id, sub] : striker->shouldHaveEquippedItems) text += " " + std::to_string(id) + "->" + std::to_string(sub);
    const PlayerCustomizationDataHolder* data = PlayerCustomizationDataHolder::Get();
    text += ", data ready " + std::to_string(data != nullptr && data->PlayerDataReady());
    if (UIWaitConnectionPanel::catalogueBundleStates)
      for (const auto& m : UIWaitConnectionPanel::catalogueBundleStates())
        text += " [paused " + std::to_string(m.paused) + " working " + std::to_string(m.working) + " ready " +
                std::to_string(m.ready) + " high " + std::to_string(m.highestLayerIsHigh) + " n " +
                std::to_string(m.highBundles.size()) + "]";
    for (const auto& request : contentHost_->Requests())
      if (request.target.find("items_") != std::string::npos) text += " GET " + request.target;
    return text + " " + ::testing::PrintToString(Journey()->Steps());
  };
  ASSERT_TRUE(RunUntil([&] { return striker->IsEquipped(kRedShirt, false); }, 20000)) << state();
  EXPECT_TRUE(striker->IsEquipped(kGoldShirt, true));
  EXPECT_FALSE(striker->IsEquipped(kGoldShirt, false));
  EXPECT_FALSE(striker->AreEquippedItemsLoaded(false));
  EXPECT_EQ(finalized, 0) << "no session is finalised while the shirt is pending";
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->GetDataList(2), (std::vector<int32_t>{kGoldShirt, 200})) << "the substitute is not stored";

  ASSERT_TRUE(RunUntil([&] { return striker->IsEquipped(kGoldShirt, false); }, 20000))
      << state() << " vip cached " << CustomizationDownloadsManager::Get()->IsBundleInCache("items_shirts_vip") << " ram "
      << CustomizationDownloadsManager::Get()->IsBundleInRam("items_shirts_vip") << " dl "
      << CustomizationDownloadsManager::Get()->GetDownloadProgress("items_shirts_vip");
  EXPECT_FALSE(striker->IsEquipped(kRedShirt, false));
  ASSERT_TRUE(RunUntil([&] { return striker->AreEquippedItemsLoaded(true) && keeper->AreEquippedItemsLoaded(true); }, 20000))
      << state();
  EXPECT_EQ(finalized, 1) << "the event comes once, when nothing waits any more";
  EXPECT_TRUE(keeper->IsEquipped(300, false));

  // The shirt's layers are drawn into a render texture the body owns, with the shirt text.
  engine::GameObject* shirt = striker->transform()->Find("Body/Shirt")->gameObject();
  EXPECT_TRUE(shirt->activeSelf());
  auto texture = std::dynamic_pointer_cast<engine::RenderTexture>(
      shirt->GetComponent<engine::MeshRenderer>()->sharedMaterials()[0]->GetTexture("_Texture"));
  ASSERT_NE(texture, nullptr);
  EXPECT_GT(texture->contentsVersion(), 0);
  ASSERT_NE(striker->GetWritingInstances(), nullptr);
  EXPECT_EQ(striker->GetWritingInstances()->front(), "Sample");

  RunSeconds(0.2);
  size_t dressed = 0;
  for (const std::string& step : Journey()->Steps())
    if (step.rfind("characters dressed:", 0) == 0) ++dressed;
  EXPECT_EQ(dressed, 1u) << ::testing::PrintToString(Journey()->Steps());

  // The chat reads the body's head and gender.
  ASSERT_TRUE(UIChat::Hooks::headPosition);
  const auto head = UIChat::Hooks::headPosition(striker->gameObject());
  ASSERT_TRUE(head.has_value());
  EXPECT_GT(head->y, striker->transform()->position().y + 1.0f);
  EXPECT_FALSE(UIChat::Hooks::isWomanCharacter(striker->gameObject()));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// The match's striker is a body of the stadium of its own: once the stadium is up it wears the
// colour of the shirt the menus' striker wears, not the stadium's plain blue.
TEST_F(CharacterBodyJourneyTest, TheMatchsStrikerWearsTheChosenShirtsColour) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  CharacterCustomizationHandler* striker = Body("Striker");
  ASSERT_NE(striker, nullptr);
  ASSERT_TRUE(RunUntil([&] { return striker->IsEquipped(kGoldShirt, false) && striker->AreEquippedItemsLoaded(true); },
                       20000));
  const std::optional<engine::Color> shirt = MatchStrikerKit::ShirtColour(*striker);
  ASSERT_TRUE(shirt.has_value()) << "the shirt is drawn";
  ASSERT_TRUE(engine::SceneManager::LoadScene("match", engine::LoadSceneMode::Additive));
  RunSeconds(1.0);
  LevelManager* level = LevelManager::Instance();
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->PlayerStriker.get(), nullptr);
  engine::Transform* body = level->PlayerStriker->transform()->Find("Body");
  ASSERT_NE(body, nullptr);
  auto* filter = body->gameObject()->GetComponent<engine::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  // The stadium's plain blue shirt is gone; its vertices wear the chosen shirt's colour.
  size_t shirtVertices = 0;
  for (const engine::Color& c : filter->mesh()->colors()) {
    EXPECT_FALSE(std::fabs(c.r - 0.15f) < 1e-3f && std::fabs(c.g - 0.3f) < 1e-3f && std::fabs(c.b - 0.85f) < 1e-3f);
    shirtVertices += std::fabs(c.r - shirt->r) < 1e-3f && std::fabs(c.g - shirt->g) < 1e-3f &&
                     std::fabs(c.b - shirt->b) < 1e-3f;
  }
  EXPECT_GT(shirtVertices, 0u);
  EXPECT_GT(std::fabs(shirt->r - 0.15f) + std::fabs(shirt->g - 0.3f) + std::fabs(shirt->b - 0.85f), 0.1f)
      << "the chosen shirt is not the stadium's blue";
}

}  // namespace
