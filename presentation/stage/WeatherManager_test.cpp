/*
 * Runs the weather manager against engine materials, particle systems, a camera and the ambience
 * player, all built in code. The fixture gives it a rain group and a snow group with opposite
 * settings, so that one switch of weather shows which setting did what. Names, weighted draws and
 * single edits are checked through direct calls. Outfits, stadium materials, balls, sky and
 * effects are checked by setting a weather and reading back the object it should have changed.
 * Material tests pass through several weathers in a row, since a value that builds up shows only
 * from the second change on.
 */
#include "presentation/stage/WeatherManager.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/PresentationBindings.h"
#include "core/TimeManager.h"
#include "customization/character/CharacterCustomizationHandler.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/CustomSky.h"
#include "testing/presentation/MarkFixture.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using W = WeatherManager::WeatherType;
using P = WeatherManager::ParamType;
using Op = WeatherManager::OperationType;
using Param = WeatherManager::MaterialParam;

// Leaves the value fields at their defaults, so the caller must fill the one that belongs to the
// type. A Color edit left unfilled would multiply by 0, 0, 0, 0.
Param Edit(P type, Op op, const char* id) {
  Param p;
  p.paramType = type;
  p.operationType = op;
  p.paramId = id;
  return p;
}
Param FloatEdit(Op op, const char* id, float value) {
  Param p = Edit(P::Float, op, id);
  p.floating = value;
  return p;
}
WeatherManager::MaterialVariation Variation(W weather, std::vector<Param> params) {
  WeatherManager::MaterialVariation v;
  v.weatherType = weather;
  v.materialParams = std::move(params);
  return v;
}

// Each test starts in the sun with both effects hidden, the marks at 3, 3 and sounds enabled. The
// second mark stands for the device's strength: tests lower it to 2 or 1 to get the weaker
// behaviour.
class WeatherTest : public MarkFixture {
 protected:
  void SetUp() override {
    MarkFixture::SetUp();
    freekick::app::UnwiredList waiting;
    // The manager asks for career weather and outfit materials through hooks, so the services are
    // bound before it is created.
    freekick::app::BindPresentationServices(waiting);
    TimeManager::Instance();
    SetMark(3, 3);
    audio = engine::Instantiate(engine::Template::Load("GameAudioManager"))->GetComponent<GameAudioManager>();
    Step();
    audio->EnableSounds();
    engine::GameObject* go = CreateObject("Weather");
    // Kept inactive while the component and its groups are filled in; the activation at the end
    // then starts a manager whose effect list is complete.
    go->SetActive(false);
    weather = go->AddComponent<WeatherManager>();
    rainFx = Effect("Rain", go);
    snowFx = Effect("Snow", go);
    // Rain may show on weak devices and follows the players, while snow does neither but hides at
    // match end. The two distances and the two rates differ, so a mix-up of striker and keeper or
    // of strong and weak changes a checked number.
    WeatherManager::WeaterEffect rain;
    rain.obj = rainFx;
    rain.activeOnLowPerf = true;
    rain.changeTransform = true;
    rain.yPos = 12;
    rain.distFromStriker = 4;
    rain.distFromGoalkeeper = 3;
    rain.extraRotation = Vector3{0, 0, 10};
    rain.rateOverTimeHighPerf = 300;
    rain.rateOverTimeLowPerf = 120;
    WeatherManager::WeaterEffect snow;
    snow.obj = snowFx;
    snow.disableOnMatchEnd = true;
    weather->weatherEffectGroups = {{W::Rain, {rain}}, {W::Snow, {snow}}};
    go->SetActive(true);
  }
  engine::GameObject* Effect(const char* name, engine::GameObject* parent) {
    engine::GameObject* fx = CreateObject(name, parent);
    fx->AddComponent<engine::ParticleSystem>();
    // Starts hidden, so an effect found active must have been switched on by the manager.
    fx->SetActive(false);
    return fx;
  }
  bool RainHeard() const { return audio->IsPlayingAmbient("rain"); }

  GameAudioManager* audio = nullptr;
  WeatherManager* weather = nullptr;
  engine::GameObject *rainFx = nullptr, *snowFx = nullptr;
};

TEST_F(WeatherTest, NamesResolveByTheirFirstLetterRaisedAndThroughAliasesUntilAMember) {
  // Keys are matched exactly once the first letter is raised: "RAIN" is neither a member nor a key
  // here and ends as Sunny, and "Blank" leads to empty text, which is Sunny too.
  WeatherManager::weatherNameFallbacks() = std::map<std::string, std::string>{
      {"Drizzle", "Shower"}, {"Shower", "rain"}, {"Mist", "Haze"}, {"Haze", "Mist"}, {"Blank", ""}};
  const std::pair<const char*, W> cases[] = {
      {"rain", W::Rain},      {"Snow", W::Snow},    {"RAIN", W::Sunny},   {"", W::Sunny},
      {"drizzle", W::Sunny},  // the alias found is "Shower", whose own alias "rain" is not raised
      {"Shower", W::Sunny},   {"Blank", W::Sunny},  {"fog", W::Fog},      {"Tornado", W::Sunny},
  };
  for (const auto& [name, type] : cases) EXPECT_EQ(WeatherManager::WeatherFromString(name), type) << name;
  // Aliases chain to a member name.
  WeatherManager::weatherNameFallbacks()->insert({"RAIN", "Rain"});
  (*WeatherManager::weatherNameFallbacks())["Shower"] = "Rain";
  EXPECT_EQ(WeatherManager::WeatherFromString("RAIN"), W::Rain);
  // Goes from "Drizzle" to "Shower" to "Rain", so two aliases are followed in one lookup.
  EXPECT_EQ(WeatherManager::WeatherFromString("drizzle"), W::Rain);
  // A cycle ends at the repeated name: Sunny, said once.
  EXPECT_EQ(WeatherManager::WeatherFromString("mist"), W::Sunny);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "cycle"), 1u);
  // The aliases are static and would outlive this fixture, so they are cleared for the tests that
  // follow. The last check shows that a lookup copes with having no map at all.
  WeatherManager::weatherNameFallbacks().reset();
  EXPECT_EQ(WeatherManager::WeatherFromString("drizzle"), W::Sunny);
}

TEST_F(WeatherTest, AWeightedDrawCountsBothEndsAndSortsStably) {
  // The spaces around "snow" are deliberate: the pick must ignore them, while the entry itself
  // keeps its text as given.
  std::vector<WeatherManager::StadiumWP> list{{"rain", 90}, {" snow ", 10}};
  // The weather drawn is random and so ignored; the call is made for the sorting it does on the
  // list in place.
  weather->GetWeatherTypeFromRandomList(list);
  EXPECT_EQ(list[0].ToString(), " snow =10");
  EXPECT_EQ(WeatherManager::PickFromRandomList(list, 0), W::Snow);
  // The running total is compared inclusively. Snow's total is 10, so draws 0 to 10 give Snow,
  // which is 11 of the 100, and 11 to 99 give Rain, which is 89.
  EXPECT_EQ(WeatherManager::PickFromRandomList(list, 10), W::Snow);
  EXPECT_EQ(WeatherManager::PickFromRandomList(list, 11), W::Rain);
  EXPECT_EQ(WeatherManager::PickFromRandomList(list, 99), W::Rain);
  // Short of r, nothing is chosen.
  EXPECT_EQ(WeatherManager::PickFromRandomList({{"rain", 20}, {"snow", 30}}, 60), W::Sunny);
  // With an inclusive comparison a weight of 0 would win a draw of 0, so entries without weight
  // have to be passed over.
  EXPECT_EQ(WeatherManager::PickFromRandomList({{"rain", 0}, {"snow", 30}}, 0), W::Snow);
  // Equal weights keep their order.
  std::vector<WeatherManager::StadiumWP> ties{{"Fog", 50}, {"Snow", 50}, {"Rain", 50}};
  weather->GetWeatherTypeFromRandomList(ties);
  // Compares the names as written, because three equal weights would hide any swap.
  EXPECT_EQ(ties[0].weatherType + ties[1].weatherType + ties[2].weatherType, "FogSnowRain");
}

TEST_F(WeatherTest, RainStartsTheRainAmbienceAndTheGroupsShowOnTheDevicesTheySuit) {
  weather->SetWeatherType(W::Rain);
  EXPECT_TRUE(RainHeard());
  EXPECT_TRUE(rainFx->activeSelf());
  EXPECT_FALSE(snowFx->activeSelf());
  // Going straight from one wet weather to another must also undo the first: the ambience stops
  // and the rain group is hidden without a reset in between.
  weather->SetWeatherType(W::Snow);
  EXPECT_FALSE(RainHeard());
  EXPECT_FALSE(rainFx->activeSelf());
  EXPECT_TRUE(snowFx->activeSelf());
  // Only the visible effect goes; snow hides here because its disableOnMatchEnd is set.
  weather->OnMatchEnd();
  EXPECT_FALSE(snowFx->activeSelf());
  // A weaker device shows only what is meant for it.
  SetMark(3, 2);
  // Snow lacks activeOnLowPerf, so its effect stays hidden although the weather itself is Snow.
  weather->SetWeatherType(W::Snow);
  EXPECT_FALSE(snowFx->activeSelf());
  weather->SetWeatherType(W::Rain);
  EXPECT_TRUE(rainFx->activeSelf());
  // No group belongs to Sunny, so a reset has to hide the rain effect and end the ambience by
  // itself.
  weather->ResetWeather(true);
  EXPECT_EQ(weather->GetWeatherType(), W::Sunny);
  EXPECT_FALSE(RainHeard());
  EXPECT_FALSE(rainFx->activeSelf());
}

// The cases share one material and run in the order they are added, each starting from what the
// one before left. Moving or removing a case changes the values the later ones expect.
TEST_F(WeatherTest, EditsSetOrCombineEachKindOfProperty) {
  auto m = engine::Material::Create("Kit");
  m->SetFloat("_F", 2);
  m->SetColor("_C", Color{0.5f, 0.4f, 0.2f, 1});
  m->SetVector("_V", Vector4{1, 2, 3, 4});
  auto tex = std::make_shared<engine::Texture2D>(2, 2);
  struct Case {
    const char* name;
    Param edit;
    std::function<bool()> holds;
  };
  std::vector<Case> cases;
  // The checks capture the material and the texture by reference, so both must live until the loop
  // below has run.
  auto add = [&](const char* name, Param p, std::function<bool()> holds) { cases.push_back({name, std::move(p), std::move(holds)}); };
  // The float goes from 2 to 6, 3, 4, 1 and at last 7, one step for each operation.
  add("float multiply", FloatEdit(Op::Multiply, "_F", 3), [&] { return m->GetFloat("_F") == 6; });
  add("float divide", FloatEdit(Op::Divide, "_F", 2), [&] { return m->GetFloat("_F") == 3; });
  add("float add", FloatEdit(Op::Add, "_F", 1), [&] { return m->GetFloat("_F") == 4; });
  add("float subtract", FloatEdit(Op::Subtract, "_F", 3), [&] { return m->GetFloat("_F") == 1; });
  add("float set", FloatEdit(Op::Set, "_F", 7), [&] { return m->GetFloat("_F") == 7; });
  Param colour = Edit(P::Color, Op::Multiply, "_C");
  // Channel by channel: 0.5 * 2 = 1, 0.4 * 0.5 = 0.2, and blue and alpha times 1 stay as they
  // were.
  colour.color = Color{2, 0.5f, 1, 1};
  add("colour multiply, as a vector", colour, [&] { return m->GetVector("_C") == Vector4{1, 0.2f, 0.2f, 1}; });
  Param vec = Edit(P::Vector3, Op::Add, "_V");
  // Starts from 1, 2, 3, 4; the fourth component was set to 4 so that its loss is visible as 0.
  vec.vector3 = Vector3{1, 1, 1};
  add("vector add drops w", vec, [&] { return m->GetVector("_V") == Vector4{2, 3, 4, 0}; });
  Param flag = Edit(P::Boolean, Op::Set, "_Wet");
  flag.boolean = true;
  // A boolean is kept in the material as a float, so true reads back as 1.
  add("boolean", flag, [&] { return m->GetFloat("_Wet") == 1; });
  Param tiling = Edit(P::Tiling, Op::Set, "_MainTex");
  tiling.tiling = Vector2{2, 3};
  add("tiling", tiling, [&] { return m->GetTextureScale("_MainTex") == Vector2{2, 3}; });
  Param random = Edit(P::RandomOffset, Op::Set, "_MainTex");
  // One pair bounds both axes: x and y are each drawn between 0.25 and 0.5, rather than x around
  // 0.25 and y around 0.5.
  random.randomOffset = Vector2{0.25f, 0.5f};
  add("random offset within its bounds", random, [&] {
    const Vector2 o = m->GetTextureOffset("_MainTex");
    return o.x >= 0.25f && o.x <= 0.5f && o.y >= 0.25f && o.y <= 0.5f;
  });
  Param texture = Edit(P::Texture, Op::Set, "_Snow");
  texture.texture = tex;
  add("texture", texture, [&] { return m->GetTexture("_Snow") == tex; });
  // Needs the texture case before it: the texture then in _Snow is what must turn up in _MainTex
  // after the shader changes.
  Param carry = Edit(P::ShaderWithTexture, Op::Set, "_Snow");
  carry.paramId2 = "_MainTex";
  carry.shader = "Kit/Wet";
  add("shader with texture carries it across", carry,
      [&] { return m->shaderName() == "Kit/Wet" && m->GetTexture("_MainTex") == tex; });
  m->SetTexture("_Other", nullptr);
  // The material already uses Kit/Wet by now, so the edit must leave _Other empty even though
  // _Snow still holds a texture.
  Param again = carry;
  again.paramId2 = "_Other";
  add("shader with texture on its own shader: nothing", again, [&] { return !m->GetTexture("_Other"); });
  for (const Case& c : cases) {
    // A list of one edit, so that each check sees the material right after its own case.
    const WeatherManager::ParamList one{c.edit};
    WeatherManager::ApplayParametersToMaterial(&one, m.get());
    EXPECT_TRUE(c.holds()) << c.name;
  }
  // What an edit would overwrite, to put back later.
  EXPECT_FALSE(WeatherManager::GetCurrentParam(FloatEdit(Op::Add, "_None", 1), *m).has_value());
  // The saved edit has its two properties swapped: the edit carried _Snow to _MainTex, so undoing
  // it carries _MainTex to _Snow. Its shader is the one the material has at the time of the call.
  const auto back = WeatherManager::GetCurrentParam(carry, *m);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->paramId, "_MainTex");
  EXPECT_EQ(back->paramId2, "_Snow");
  EXPECT_EQ(back->shader, "Kit/Wet");
}

// An outfit showing Snow goes back to its sunny values before the rain edits,
// and each property is saved once.
TEST_F(WeatherTest, ASnowOutfitTurnedRainIsFirstReturnedToItsSunnyValues) {
  auto kit = engine::Material::Create("Shirt");
  kit->SetFloat("_Gloss", 0.5f);
  kit->SetFloat("_Frost", 0);
  engine::GameObject* striker = CreateObject("Striker");
  auto* renderer = CreateObject("Body", striker)->AddComponent<engine::MeshRenderer>();
  // The shirt sits in the second slot behind a plain material, so the edits reach it only if
  // materialIdx is respected.
  renderer->SetSharedMaterials({engine::Material::Create(), kit});
  auto* handler = striker->AddComponent<CharacterCustomizationHandler>();
  CharacterCustomizationHandler::WeatherAffectedMaterialData item;
  item.renderer = renderer;
  item.materialIdx = 1;
  item.defaultWeatherVariationsCategory = "outfit";
  handler->currentlyEquippedWeatherAffectdMaterials.push_back(item);
  WeatherManager::WeatherMaterial outfit;
  outfit.category = "outfit";
  // Only Snow touches _Frost. Rain never mentions it, so _Frost can return to 0 only if the outfit
  // goes through its sunny values first.
  outfit.materialVariations = {Variation(W::Snow, {FloatEdit(Op::Set, "_Frost", 1), FloatEdit(Op::Multiply, "_Gloss", 0.5f)}),
                               Variation(W::Rain, {FloatEdit(Op::Multiply, "_Gloss", 1.6f)})};
  weather->weatherMaterials = {outfit};
  weather->autoConfigurableCharacters = {striker};
  // Refers to the copy inside the handler's vector, not to the local item. Adding another item
  // after this line could move the storage and leave the reference dangling.
  auto& data = handler->currentlyEquippedWeatherAffectdMaterials[0];

  weather->SetWeatherType(W::Snow);
  weather->SetupAutoConfigurableCharacters(false);
  EXPECT_EQ(data.currentType, W::Snow);
  EXPECT_FLOAT_EQ(kit->GetFloat("_Frost"), 1);
  EXPECT_FLOAT_EQ(kit->GetFloat("_Gloss"), 0.25f);
  ASSERT_TRUE(data.defaultMaterialParams.has_value());
  // One entry for _Frost with 0 and one for _Gloss with 0.5, both read before the snow edits were
  // applied.
  EXPECT_EQ(data.defaultMaterialParams->size(), 2u);

  weather->SetWeatherType(W::Rain);
  weather->SetupAutoConfigurableCharacters(false);
  EXPECT_EQ(data.currentType, W::Rain);
  EXPECT_FLOAT_EQ(kit->GetFloat("_Frost"), 0);
  // 0.5 * 1.6 = 0.8; starting from the snowy 0.25 would give 0.4.
  EXPECT_FLOAT_EQ(kit->GetFloat("_Gloss"), 0.8f);
  // Rain edits _Gloss, which is already saved, so no entry is added and the sunny 0.5 is not
  // replaced.
  EXPECT_EQ(data.defaultMaterialParams->size(), 2u);
  // Rain again starts from the sunny values: no compounding.
  weather->SetupAutoConfigurableCharacters(false);
  // Applying the edit to its own result would give 0.8 * 1.6 = 1.28.
  EXPECT_FLOAT_EQ(kit->GetFloat("_Gloss"), 0.8f);

  weather->SetWeatherType(W::Sunny);
  weather->SetupAutoConfigurableCharacters(false);
  EXPECT_EQ(data.currentType, W::Sunny);
  // The item brings no sunny edits of its own, so the saved values are what is put back.
  EXPECT_FLOAT_EQ(kit->GetFloat("_Gloss"), 0.5f);
}

TEST_F(WeatherTest, StadiumMaterialsAndBallsAreEditedFromTheirFirstValuesEachMatch) {
  auto pitch = engine::Material::Create("Pitch");
  pitch->SetFloat("_Gloss", 0.2f);
  weather->automatedMaterials = {{pitch, "pitch"}};
  engine::GameObject* ball = CreateObject("Ball");
  auto ballMaterial = engine::Material::Create("Ball");
  ballMaterial->SetColor("_Color", Color{1, 1, 1, 1});
  ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(ballMaterial);
  weather->autoConfigurableBalls = {ball};
  WeatherManager::WeatherMaterial pitchEdits, ballEdits;
  pitchEdits.category = "pitch";
  // Each category has edits for one weather only: the pitch for Rain, the ball for Snow. In the
  // other weather each must fall back to its first values.
  pitchEdits.materialVariations = {Variation(W::Rain, {FloatEdit(Op::Add, "_Gloss", 0.4f)})};
  ballEdits.category = "ball";
  Param tint = Edit(P::Color, Op::Multiply, "_Color");
  tint.color = Color{0.5f, 0.5f, 1, 1};
  ballEdits.materialVariations = {Variation(W::Snow, {tint})};
  weather->weatherMaterials = {pitchEdits, ballEdits};

  // A single round would not show compounding. If the pitch were edited from its last value, the
  // second round would reach 0.2 + 0.4 + 0.4 = 1.0, and the ball's red would fall from 0.5 to
  // 0.25.
  for (int32_t match = 0; match < 3; ++match) {
    SCOPED_TRACE(match);
    weather->SetWeatherType(W::Rain);
    weather->SetupAutoConfigurableBalls();
    EXPECT_NEAR(pitch->GetFloat("_Gloss"), 0.6f, 1e-6);
    weather->SetWeatherType(W::Snow);
    weather->SetupAutoConfigurableBalls();
    EXPECT_NEAR(pitch->GetFloat("_Gloss"), 0.2f, 1e-6);
    EXPECT_EQ(ballMaterial->GetColor("_Color"), (Color{0.5f, 0.5f, 1, 1}));
  }
  // The balls are not set up separately here, so the reset alone must turn the ball white again.
  weather->ResetWeather(false);
  EXPECT_EQ(ballMaterial->GetColor("_Color"), (Color{1, 1, 1, 1}));
}

// A random offset is drawn afresh in each weather; the sunny look gets the
// offset the texture had, on outfits and on stadium materials alike.
TEST_F(WeatherTest, ARandomOffsetComesBackToTheOffsetItReplaced) {
  Param drift = Edit(P::RandomOffset, Op::Set, "_MainTex");
  drift.randomOffset = Vector2{0.5f, 0.75f};
  WeatherManager::WeatherMaterial edits;
  edits.category = "drift";
  edits.materialVariations = {Variation(W::Snow, {drift}), Variation(W::Rain, {drift})};
  weather->weatherMaterials = {edits};
  // Lies outside the drawn range of 0.5 to 0.75 on both axes, so the original offset cannot be
  // mistaken for a drawn one.
  const Vector2 first{0.125f, 0.25f};
  const auto inBounds = [](Vector2 o) { return o.x >= 0.5f && o.x <= 0.75f && o.y >= 0.5f && o.y <= 0.75f; };

  auto pitch = engine::Material::Create("Pitch");
  pitch->SetTextureOffset("_MainTex", first);
  weather->automatedMaterials = {{pitch, "drift"}};
  auto kit = engine::Material::Create("Shirt");
  kit->SetTextureOffset("_MainTex", first);
  engine::GameObject* striker = CreateObject("Striker");
  auto* renderer = CreateObject("Body", striker)->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterials({kit});
  auto* handler = striker->AddComponent<CharacterCustomizationHandler>();
  CharacterCustomizationHandler::WeatherAffectedMaterialData item;
  item.renderer = renderer;
  item.materialIdx = 0;
  item.defaultWeatherVariationsCategory = "drift";
  handler->currentlyEquippedWeatherAffectdMaterials.push_back(item);
  weather->autoConfigurableCharacters = {striker};
  const auto& data = handler->currentlyEquippedWeatherAffectdMaterials[0];

  // Snow comes twice so that a save taken from an already drawn offset would show at the end.
  for (W wet : {W::Snow, W::Rain, W::Snow}) {
    weather->SetWeatherType(wet);
    weather->SetupAutoConfigurableCharacters(false);
    EXPECT_TRUE(inBounds(pitch->GetTextureOffset("_MainTex")));
    EXPECT_TRUE(inBounds(kit->GetTextureOffset("_MainTex")));
  }
  // Saved once, however often the weather changed.
  ASSERT_TRUE(data.defaultMaterialParams.has_value());
  // The save is kept as a plain Offset, so the test for an already saved property must treat a
  // random offset as the same thing. Otherwise each change of weather would add an entry.
  EXPECT_EQ(data.defaultMaterialParams->size(), 1u);

  weather->ResetWeather(false);
  // Compared exactly, since the first offset is put back as stored and not worked out again.
  EXPECT_EQ(pitch->GetTextureOffset("_MainTex"), first);
  EXPECT_EQ(kit->GetTextureOffset("_MainTex"), first);
  EXPECT_EQ(data.currentType, W::Sunny);
}

TEST_F(WeatherTest, TheSkyTakesTheDefaultModeAndThenTheCurrentWeathersEntry) {
  engine::GameObject* go = CreateObject("Camera");
  weather->gameCamera = go->AddComponent<engine::Camera>();
  engine::GameObject* skyObject = CreateObject("Sky");
  skyObject->SetActive(false);
  auto* sky = skyObject->AddComponent<CustomSky>();
  // Rain's entry stands between two Default ones. Its grey must still win over the white listed
  // after it, so the order of the list does not decide between Default and the current weather.
  sky->weatherSkyColors = {{true, Color{0, 0, 1, 1}, W::Default}, {false, Color{0.4f, 0.4f, 0.4f, 1}, W::Rain},
                           {false, Color{1, 1, 1, 1}, W::Default}};
  // Set before the sky exists, so handing over the colours must itself apply them for the weather
  // already running.
  weather->SetWeatherType(W::Rain);
  skyObject->SetActive(true);  // the stage's sky hands its colours over
  EXPECT_EQ(weather->gameCamera->clearFlags(), engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(weather->gameCamera->backgroundColor(), (Color{0.4f, 0.4f, 0.4f, 1}));
  // A weather without its own entry keeps the last Default mode and colour.
  weather->SetWeatherType(W::Fog);
  EXPECT_EQ(weather->gameCamera->clearFlags(), engine::CameraClearFlags::SolidColor);
  // Fog has no entry, and the grey expected here is the one Rain left on the camera.
  EXPECT_EQ(weather->gameCamera->backgroundColor(), (Color{0.4f, 0.4f, 0.4f, 1}));
}

TEST_F(WeatherTest, TheEffectsFollowTheStrikerOrTheKeeperAndTheirRateTheDevice) {
  weather->OnPlayerPositionChanged(Vector3{3, 0, 18}, 20, true, true);
  EXPECT_EQ(rainFx->transform()->position(), (Vector3{})) << "nothing moves in the sun";
  weather->SetWeatherType(W::Rain);
  const Vector3 p{3, 0, 18};
  weather->OnPlayerPositionChanged(p, 20, true, true);
  // The unit vector from the striker towards the keeper's spot at 0, 0, -20. With the player at 3,
  // 0, 18 the length is about 38.12, so 4 units along it put the rain near x 2.69, z 14.01.
  const Vector3 d = Vector3{-p.x, -p.y, -20 - p.z}.normalized();
  const Vector3 at = rainFx->transform()->position();
  EXPECT_NEAR(at.x, (p + d * 4).x, 1e-4);
  EXPECT_NEAR(at.z, (p + d * 4).z, 1e-4);
  // The height is the effect's own yPos, whatever the player's height.
  EXPECT_FLOAT_EQ(at.y, 12);
  // The effect is pitched by 90 degrees and turned by the player's yaw; its extra rotation comes
  // second in the product and so acts in the effect's own axes.
  const engine::Quaternion expected = engine::Quaternion::Euler(90, 20, 0) * engine::Quaternion::Euler(0, 0, 10);
  // The absolute value is taken because a quaternion and its negative are the same rotation.
  EXPECT_GT(std::fabs(engine::Quaternion::Dot(rainFx->transform()->rotation(), expected)), 0.9999f);
  EXPECT_FLOAT_EQ(rainFx->GetComponent<engine::ParticleSystem>()->emissionRate(), 300);

  // Around the keeper, facing back out, at the weaker device's rate.
  SetMark(3, 1);
  weather->OnPlayerPositionChanged(p, 20, false, true);
  // The opposite direction, from the keeper towards the player. Three units along it give about x
  // 0.24, z -17.01.
  const Vector3 k = Vector3{p.x, p.y, p.z + 20}.normalized();
  EXPECT_NEAR(rainFx->transform()->position().x, (Vector3{0, 0, -20} + k * 3).x, 1e-4);
  EXPECT_NEAR(rainFx->transform()->position().z, (Vector3{0, 0, -20} + k * 3).z, 1e-4);
  EXPECT_FLOAT_EQ(rainFx->GetComponent<engine::ParticleSystem>()->emissionRate(), 120);
  // Without displacement it stands on the player's own spot.
  weather->OnPlayerPositionChanged(p, 20, true, false);
  EXPECT_NEAR(rainFx->transform()->position().x, 3, 1e-5);
  EXPECT_NEAR(rainFx->transform()->position().z, 18, 1e-5);
}

}  // namespace
