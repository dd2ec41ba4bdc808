/*
 * Checks how stadium rows become dressings: texture resolution, choice of row, tints, late joining
 * and switching off by performance mark. A table of named textures stands behind the
 * loadTextureWithId hook and answers inside the call, as the texture walk requires. Tests hand
 * rows to OnConfigDataParsed or the parse hook, pick a number, and then look at materials, meshes
 * and recorded blits. Objects whose components must be set up first are created inactive and
 * activated afterwards, because joining applies the dressing at once.
 */
#include "presentation/stage/StadiumPersonalization.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "presentation/stage/BlittableTexturesHolder.h"
#include "presentation/stage/StadiumPersonalizationItem.h"
#include "testing/EngineFixture.h"
#include "testing/presentation/MarkFixture.h"

namespace {

using Personalization = StadiumPersonalization;
using Config = Personalization::StadiumConfiguration;
using ItemType = Personalization::StadiumPersonalizationItemType;

// The field texture id is left at its default, so rows made here get no field texture unless the
// test sets one.
Personalization::ConfigurationPtr Row(int32_t id, std::string name, std::string flag = {}, std::string banner = {},
                                      bool exclusive = false) {
  auto c = std::make_shared<Config>();
  c->id = id;
  c->configName = std::move(name);
  c->flagTextureId = std::move(flag);
  c->bannerTextureId = std::move(banner);
  c->exclusive = exclusive;
  return c;
}

// The image cacher's answers, from a table of named textures.
struct TextureTable {
  std::map<std::string, Personalization::TexturePtr> textures;
  std::vector<std::string> asked;
  void Install() {
    Personalization::hooks().loadTextureWithId = [this](const std::string& id, const auto& callback) {
      // Ids are noted before the lookup, so failed requests count as well.
      asked.push_back(id);
      auto it = textures.find(id);
      if (it == textures.end()) {
        // The callback runs before the hook returns; the counters in StadiumPersonalization still
        // point at the slot that asked.
        callback(false, nullptr);
      } else {
        callback(true, it->second);
      }
    };
  }
};

class StadiumPersonalizationTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    table.textures = {{"flag_red", std::make_shared<engine::Texture2D>(8, 8)},
                      {"banner_red", std::make_shared<engine::Texture2D>(8, 8)}};
    // The hook captures the table by address, so the table has to live as long as the hook is
    // used; as a fixture member it outlasts the test body.
    table.Install();
    personalization = CreateWith<Personalization>("StadiumPersonalization");
  }
  TextureTable table;
  Personalization* personalization = nullptr;
};

TEST_F(StadiumPersonalizationTest, TexturesResolveInOrderAndTheLaterRowWins) {
  std::vector<std::string> declared;
  Personalization::hooks().declareBundles = [&](const std::vector<std::string>& names) { declared = names; };
  // With no list yet, only the number is stored and nothing is looked up.
  personalization->UpdateStadiumPerosnalization(7);  // stored until the list comes
  EXPECT_EQ(personalization->currentStadiumNumber, 7);
  // Both rows have id 7 and each finds just one of its two named textures, so a mix-up between
  // rows or slots would show in the checks below.
  auto first = Row(7, "first", "flag_red", "missing");
  first->packageName = "stadium_red";
  auto later = Row(7, "later", "missing", "banner_red");
  later->packageName = "stadium_red";
  auto other = Row(3, "other");
  other->packageName = "stadium_blue";
  // This single call resolves the textures, applies number 7 and declares the bundles, in that
  // order.
  personalization->OnConfigDataParsed(std::vector<Personalization::ConfigurationPtr>{first, later, other});

  // Three rows with three slots each make nine requests, whether or not a texture is found.
  EXPECT_EQ(table.asked.size(), 9u);
  EXPECT_EQ(first->smallFlagTexture, table.textures["flag_red"]);
  EXPECT_EQ(first->bigFlagTexture, table.textures["flag_red"]);
  // The banner was not found, and the walk went on to the next rows regardless.
  EXPECT_EQ(first->bannerTexture, nullptr);
  EXPECT_EQ(later->bannerTexture, table.textures["banner_red"]);
  // The bundle shared by two rows is declared once, and the order follows the rows.
  EXPECT_EQ(declared, (std::vector<std::string>{"stadium_red", "stadium_blue"}));
  // Resolution ended by applying the number asked for before.
  EXPECT_EQ(personalization->thisConfiguratuion, later);
  EXPECT_EQ(personalization->GetStadiumConfiguration(7), later);
  // GetAnyConfiguration takes the front of the list, unlike the lookup by number, which takes the
  // last match.
  EXPECT_EQ(personalization->GetAnyConfiguration(), first);
  EXPECT_EQ(personalization->GetConfigurationsNumber(), 3);
}

// Made after the configuration was parsed, it missed the hand-off and asks
// for the rows when it starts; before the parse there is nothing to take.
TEST_F(StadiumPersonalizationTest, APersonalisationStartedAfterTheParseTakesTheRowsItself) {
  std::vector<std::string> declared;
  Personalization::hooks().declareBundles = [&](const std::vector<std::string>& names) { declared = names; };
  // An empty optional stands for a configuration not parsed yet; Start then leaves the list unset.
  Personalization::hooks().parseStadiumConfigs = [] { return std::optional<std::vector<Personalization::ConfigurationPtr>>(); };
  personalization->UpdateStadiumPerosnalization(4);
  Step();
  EXPECT_FALSE(personalization->GetAllStadiumConfigurations());

  // The first personalisation has already started, so a new one is needed to see Start find the
  // rows.
  engine::Object::DestroyImmediate(personalization->gameObject());
  auto late = Row(4, "late", "flag_red", "banner_red");
  late->packageName = "stadium_late";
  int32_t asked = 0;
  Personalization::hooks().parseStadiumConfigs = [&] {
    ++asked;
    return std::optional<std::vector<Personalization::ConfigurationPtr>>(std::vector{late});
  };
  personalization = CreateWith<Personalization>("StadiumPersonalization");
  // The number is stored before the rows are there; the walk begun in Start applies it at its end.
  personalization->UpdateStadiumPerosnalization(4);
  Step();
  // One request to the hook is enough, and the checks below show that its rows took the full path:
  // textures, choice of row and bundles.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(personalization->GetConfigurationsNumber(), 1);
  EXPECT_EQ(late->bannerTexture, table.textures["banner_red"]);
  EXPECT_EQ(personalization->thisConfiguratuion, late);
  EXPECT_EQ(declared, (std::vector<std::string>{"stadium_late"}));
}

TEST_F(StadiumPersonalizationTest, OnlyConfigurationsWithABannerAndNotExclusiveAreOffered) {
  // Before the rows arrive the result is nullopt, not an empty list, though the count is already a
  // plain 0.
  EXPECT_FALSE(personalization->GetAllAvailableStadiumConfigurations().has_value());
  EXPECT_EQ(personalization->GetConfigurationsNumber(), 0);
  // The first two rows differ only in the exclusive flag and the third has no banner, so each
  // condition is tested by itself.
  auto open = Row(1, "open", "", "banner_red");
  auto exclusive = Row(2, "exclusive", "", "banner_red", true);
  auto bare = Row(3, "bare");
  personalization->OnConfigDataParsed(std::vector<Personalization::ConfigurationPtr>{open, exclusive, bare});
  auto offered = personalization->GetAllAvailableStadiumConfigurations();
  ASSERT_TRUE(offered.has_value());
  EXPECT_EQ(*offered, (std::vector<Personalization::ConfigurationPtr>{open}));
  // An unknown number applies nothing.
  personalization->UpdateStadiumPerosnalization(99);
  EXPECT_EQ(personalization->thisConfiguratuion, nullptr);
}

TEST_F(StadiumPersonalizationTest, TintGroupsComeFromTheColumnsTheyName) {
  // The three columns cover a full triple, the word none, and a single colour written with a hash
  // sign.
  const std::map<std::string, std::string> row = {
      {"stands", "FF0000,00FF00,0000FF"}, {"roof", "none"}, {"seats", "#FFFFFF"}};
  auto column = [&](const std::string& name) -> std::optional<std::string> {
    auto it = row.find(name);
    return it == row.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  // The list has uneven spaces and names a column that does not exist. Four names give two groups,
  // because roof holds none and missing has no column.
  auto groups = Config::ReadTintGroups(" stands, roof ,seats,missing", column);
  ASSERT_TRUE(groups.has_value());
  ASSERT_EQ(groups->size(), 2u);
  EXPECT_EQ((*groups)[0].groupTag, "stands");
  // The second part, 00FF00, becomes (0, 1, 0) with alpha 1; the parts fill the tints from left to
  // right.
  EXPECT_EQ((*groups)[0].tint2, engine::Color(0, 1, 0, 1));
  EXPECT_EQ((*groups)[0].tint3, engine::Color(0, 0, 1, 1));
  EXPECT_EQ((*groups)[1].groupTag, "seats");
  EXPECT_EQ((*groups)[1].tint1, engine::Color(1, 1, 1, 1));
  // A column with one colour fills tint1 and leaves the others at transparent black.
  EXPECT_EQ((*groups)[1].tint2, engine::Color(0, 0, 0, 0));
  // When no group results, the answer is nullopt rather than an empty list. Apply relies on this
  // to skip the blit.
  EXPECT_FALSE(Config::ReadTintGroups("roof", column).has_value());
  EXPECT_FALSE(Config::ReadTintGroups("", column).has_value());
}

TEST_F(StadiumPersonalizationTest, ItemsTakeTheDressingWhenTheyJoinAndWhenItChanges) {
  auto red = Row(1, "red", "flag_red", "banner_red");
  red->particleTint = engine::Color(1, 0, 0, 1);
  // Optional elements are off in this row, which the smoke item below makes visible.
  red->enableOptionalElements = false;
  personalization->OnConfigDataParsed(std::vector<Personalization::ConfigurationPtr>{red});
  personalization->UpdateStadiumPerosnalization(1);

  auto flagMaterial = engine::Material::Create();
  engine::GameObject* flag = CreateObject("Flag");
  // Kept inactive until the item's type, property and channels are set; otherwise OnEnable would
  // dress it with the defaults.
  flag->SetActive(false);
  flag->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(flagMaterial);
  auto mesh = engine::Mesh::Create();
  // The mesh has three vertices and no colours, so the colour list has to be created by the
  // dressing.
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  flag->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  auto* flagItem = flag->AddComponent<StadiumPersonalizationItem>();
  flagItem->stadiumPersonalizationItemType = ItemType::BigFlag;
  flagItem->changingTextureName = "_MainTex";
  flagItem->useCustomVertexColor = true;
  // Red and blue are left alone, green is set to 0.5 and alpha to 1.
  flagItem->vertexColorChannel = {-1.0f, 0.5f, -1.0f, 1.0f};
  // Activation runs OnEnable, and Subscribe dresses the item with row 1 before this call returns.
  flag->SetActive(true);
  EXPECT_EQ(flagMaterial->GetTexture("_MainTex"), table.textures["flag_red"]);
  ASSERT_EQ(flagItem->currentMesh->colors().size(), 3u);
  // The missing colours start as (0, 0, 0, 0); writing green and alpha gives (0, 0.5, 0, 1) on the
  // last vertex too.
  EXPECT_EQ(flagItem->currentMesh->colors()[2], engine::Color(0, 0.5f, 0, 1));

  auto smokeMaterial = engine::Material::Create();
  engine::GameObject* smoke = CreateObject("Smoke");
  smoke->SetActive(false);
  smoke->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(smokeMaterial);
  auto* smokeItem = smoke->AddComponent<StadiumPersonalizationItem>();
  smokeItem->stadiumPersonalizationItemType = ItemType::Smoke;
  smokeItem->changingTextureName = "_TintColor";
  smokeItem->isOptional = true;
  smoke->SetActive(true);
  // The tint is written to the shared material even though the renderer is switched off as an
  // optional element in the same pass.
  EXPECT_EQ(smokeMaterial->GetColor("_TintColor"), engine::Color(1, 0, 0, 1));
  EXPECT_FALSE(smoke->GetComponent<engine::MeshRenderer>()->enabled());

  // A second dressing reaches the registered items; a disabled one left.
  auto blue = Row(2, "blue");
  blue->particleTint = engine::Color(0, 0, 1, 1);
  // Pushed straight into the list, the row skips the texture walk, so its flag texture stays null.
  personalization->allStadiumConfigurationsList->push_back(blue);
  // Deactivating runs OnDisable, which unsubscribes the item before the change of dressing.
  smoke->SetActive(false);
  personalization->UpdateStadiumPerosnalization(2);
  // Red remains because the smoke item was no longer on the list when blue was applied.
  EXPECT_EQ(smokeMaterial->GetColor("_TintColor"), engine::Color(1, 0, 0, 1));
  // The missing flag of row 2 is written as null and removes the red one, which proves that the
  // registered item was reached.
  EXPECT_EQ(flagMaterial->GetTexture("_MainTex"), nullptr);
  EXPECT_EQ(personalization->subscribedStadiumPersonalizationItems.size(), 1u);
}

// The holder of one masked stand texture and its blit material.
BlittableTexturesHolder::BlittableTextureData Entry(std::string tag, bool withBlitMaterial = true) {
  BlittableTexturesHolder::BlittableTextureData e;
  e.blitGroupTag = std::move(tag);
  // The source is twice as wide as it is high, so that the tests can tell a square target from one
  // of the source's size.
  e.source = std::make_shared<engine::Texture2D>(128, 64);
  // Clamp is set here so that a test can see the wrap mode carried over to the target.
  e.source->SetWrapMode(engine::TextureWrapMode::Clamp);
  e.mask = std::make_shared<engine::Texture2D>(128, 64);
  e.destinationMaterial = engine::Material::Create();
  e.destinationTextureName = "_MainTex";
  // Leaving the blit material out gives an entry that cannot be drawn.
  if (withBlitMaterial) e.blitMaterial = engine::Material::Create("Hidden/RGBMaskTint");
  return e;
}

TEST_F(StadiumPersonalizationTest, HoldersRecolourThroughTheirTintGroups) {
  auto* holder = CreateWith<BlittableTexturesHolder>("Stands");
  auto* seatRenderer = CreateObject("Seats")->AddComponent<engine::MeshRenderer>();
  seatRenderer->SetSharedMaterial(engine::Material::Create());
  auto stands = Entry("");
  stands.materialInstances = {engine::Ref<engine::Renderer>(seatRenderer)};
  // The five entries cover the first group by default, an unknown tag, a named tag, an entry that
  // ends the pass, and one behind it. Copies of an entry share its materials, since these are held
  // by pointer.
  holder->allBlittableTextures = {stands, Entry("nowhere"), Entry("roof"), Entry("", false), Entry("")};
  const std::vector<BlittableTexturesHolder::TintGroup> groups = {
      {"stands", engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1)},
      {"roof", engine::Color(1, 1, 0, 1), {}, {}}};
  holder->BlitAll(groups);

  // The first entry takes the first group, the unknown tag is skipped with a
  // warning, the entry without a blit material ends the pass.
  ASSERT_EQ(engine::Graphics::records().size(), 2u);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "nowhere"), 1u);
  const auto& first = holder->allBlittableTextures[0];
  EXPECT_EQ(first.blitMaterial->GetColor("_Tint1"), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(first.blitMaterial->GetTexture("_ChannelMask"), first.mask);
  // The entry tagged roof takes the second group, so the tag decides and not the entry's position.
  EXPECT_EQ(holder->allBlittableTextures[2].blitMaterial->GetColor("_Tint1"), engine::Color(1, 1, 0, 1));
  auto target = std::dynamic_pointer_cast<engine::RenderTexture>(first.destinationMaterial->GetTexture("_MainTex"));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->width(), 128);
  // BlitAll makes a 128 by 128 target from the 128 by 64 source.
  EXPECT_EQ(target->height(), 128);
  EXPECT_EQ(target->wrapMode(), engine::TextureWrapMode::Clamp);
  // A renderer listed in materialInstances gets the same target on its own material.
  EXPECT_EQ(seatRenderer->material()->GetTexture("_MainTex"), target);
  // The last entry could have been drawn, but the pass ended one entry earlier, so its destination
  // stays without a texture.
  EXPECT_EQ(holder->allBlittableTextures[4].destinationMaterial->GetTexture("_MainTex"), nullptr);

  // A second pass draws into the same target.
  holder->BlitAll(groups);
  EXPECT_EQ(first.destinationMaterial->GetTexture("_MainTex"), target);
  // The target's contents are discarded once per pass, so two passes on one target count 2; a
  // newly made target would not have reached that number.
  EXPECT_EQ(target->discardCount(), 2);
}

TEST_F(StadiumPersonalizationTest, PlainColoursMakeFullSizeTargetsAndLeaveInstancesAlone) {
  auto* holder = CreateWith<BlittableTexturesHolder>("Stands");
  auto* seatRenderer = CreateObject("Seats")->AddComponent<engine::MeshRenderer>();
  seatRenderer->SetSharedMaterial(engine::Material::Create());
  auto entry = Entry("stands");
  entry.materialInstances = {engine::Ref<engine::Renderer>(seatRenderer)};
  holder->allBlittableTextures = {entry};
  // This call takes three colours directly, with no groups or tags involved.
  holder->BlitWithColors(engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1), engine::Color(0, 0, 1, 1));
  auto target = std::dynamic_pointer_cast<engine::RenderTexture>(
      holder->allBlittableTextures[0].destinationMaterial->GetTexture("_MainTex"));
  ASSERT_NE(target, nullptr);
  // Here the height stays at the source's 64, in contrast to the square target of BlitAll.
  EXPECT_EQ(target->height(), 64);
  EXPECT_TRUE(target->autoGenerateMips());
  // The renderer never received a material of its own, so materialInstances played no part in this
  // call.
  EXPECT_FALSE(seatRenderer->HasOwnMaterial(0));
}

TEST_F(StadiumPersonalizationTest, AHolderJoiningAppliedTintsIsRecolouredAtOnce) {
  auto red = Row(1, "red");
  red->tintGroups = std::vector<Config::RGBMaskTintGroup>{{"stands", engine::Color(1, 0, 0, 1), {}, {}}};
  personalization->OnConfigDataParsed(std::vector<Personalization::ConfigurationPtr>{red});
  // Row 1 is applied while no holder is subscribed, so nothing is drawn yet.
  personalization->UpdateStadiumPerosnalization(1);
  engine::GameObject* go = CreateObject("Stands");
  go->SetActive(false);
  // The entry is put in place before activation, since the blit happens while the holder joins.
  go->AddComponent<BlittableTexturesHolder>()->allBlittableTextures = {Entry("stands")};
  go->SetActive(true);
  // One entry and one joining make exactly one blit.
  EXPECT_EQ(engine::Graphics::records().size(), 1u);
  EXPECT_EQ(personalization->subscribedBlittableTextureHolders.size(), 1u);
}

class StadiumItemMarkTest : public MarkFixture {};

TEST_F(StadiumItemMarkTest, AnItemAtItsToggleMarkHasItsRenderersSwitchedOff) {
  SetMark(3, 2);  // mark 0.5
  auto* personalization = CreateWith<Personalization>("StadiumPersonalization");
  personalization->OnConfigDataParsed(std::vector<Personalization::ConfigurationPtr>{Row(1, "red")});
  personalization->UpdateStadiumPerosnalization(1);
  // One value equals the mark and one lies just below it: 0.5 <= 0.5 switches off, 0.5 <= 0.4 does
  // not.
  for (float toggleMark : {0.5f, 0.4f}) {
    engine::GameObject* deco = CreateObject("Deco");
    deco->SetActive(false);
    auto* renderer = deco->AddComponent<engine::MeshRenderer>();
    engine::GameObject* child = CreateObject("Lamp", deco);
    // The inactive child shows that the search for renderers includes inactive objects.
    child->SetActive(false);
    auto* hidden = child->AddComponent<engine::MeshRenderer>();
    auto* item = deco->AddComponent<StadiumPersonalizationItem>();
    // The item keeps the default type None, so no texture or colour is written, yet the toggle
    // step still runs.
    item->toggleMark = toggleMark;
    deco->SetActive(true);
    // Both renderers are collected in either case, even when nothing is switched off.
    EXPECT_EQ(item->renderers.size(), 2u);
    EXPECT_EQ(renderer->enabled(), toggleMark < 0.5f) << toggleMark;
    EXPECT_EQ(hidden->enabled(), toggleMark < 0.5f) << toggleMark;
  }
}

}  // namespace
