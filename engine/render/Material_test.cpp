/*
 * Checks the behaviour that callers of Material rely on: names and ids are interchangeable, absent
 * properties read as neutral values, texture tiling is kept per property, copies are independent
 * and keywords are unique. The last test covers the global state in Shader, which a material does
 * not own. Each test runs in the engine fixture, whose Restart is used to show that globals are
 * reset.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

class MaterialTest : public EngineFixture {};

TEST_F(MaterialTest, PropertiesByNameAndIdAreTheSame) {
  Material m("Custom/Glow");
  const int32_t id = Shader::PropertyToID("_Glow");
  // Asking again must give the same id, since materials store values under ids alone.
  EXPECT_EQ(Shader::PropertyToID("_Glow"), id);
  EXPECT_NE(Shader::PropertyToID("_Other"), id);
  EXPECT_EQ(Shader::IDToName(id), "_Glow");

  EXPECT_FALSE(m.HasProperty("_Glow"));
  // Written by id and read by name, so both overloads must meet at one entry.
  m.SetFloat(id, 2.5f);
  EXPECT_TRUE(m.HasProperty("_Glow"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 2.5f);
  // The reverse direction, name first and then id. 7 passes through a float without loss.
  m.SetInt("_Count", 7);
  EXPECT_EQ(m.GetInt(Shader::PropertyToID("_Count")), 7);
  m.SetColor("_Tint", Color::red());
  EXPECT_EQ(m.GetColor("_Tint"), Color::red());
  // Colours and vectors read through each other, as they do on the GPU.
  EXPECT_EQ(m.GetVector("_Tint"), Vector4(1, 0, 0, 1));
  m.SetVector("_Wind", {1, 2, 3, 4});
  EXPECT_EQ(m.GetVector("_Wind"), Vector4(1, 2, 3, 4));
}

TEST_F(MaterialTest, AbsentPropertiesReadNeutral) {
  Material m;
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(m.GetColor("_Missing"), Color::clear());
  EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
  EXPECT_EQ(m.GetTextureScale("_Missing"), Vector2(1, 1));
  EXPECT_EQ(m.GetTextureOffset("_Missing"), Vector2(0, 0));
  // Nothing was set, so the stored -1 is read as the default queue.
  EXPECT_EQ(m.renderQueue(), Material::kDefaultRenderQueue);
  // Reading never creates a property.
  EXPECT_FALSE(m.HasProperty("_Missing"));
}

TEST_F(MaterialTest, TexturesKeepScaleAndOffsetPerProperty) {
  Material m;
  auto tex = std::make_shared<Texture2D>(4, 4);
  m.SetMainTexture(tex);
  m.SetMainTextureScale({2, 3});
  // This property gets an offset but no texture, so its slot is created by the offset alone.
  m.SetTextureOffset("_DetailTex", {0.5f, 0.25f});
  EXPECT_EQ(m.mainTexture(), tex);
  EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(2, 3));
  // Setting the scale left the offset at its default, and _DetailTex's offset did not leak into
  // _MainTex.
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0, 0));
  EXPECT_EQ(m.GetTextureOffset("_DetailTex"), Vector2(0.5f, 0.25f));
  EXPECT_EQ(m.GetTexture("_DetailTex"), nullptr);
  // Replacing the texture keeps its tiling.
  m.SetMainTexture(std::make_shared<Texture2D>(2, 2));
  EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
}

TEST_F(MaterialTest, CopyIsIndependent) {
  Material a("Unlit/Color");
  a.SetName("Ball");
  a.SetRenderQueue(3000);
  a.EnableKeyword("_EMISSION");
  a.SetColor(Color::blue());
  // The copy is taken after every setting is made, so each one should show up in b.
  Material b(a);
  EXPECT_EQ(b.name(), "Ball");
  EXPECT_EQ(b.shaderName(), "Unlit/Color");
  EXPECT_EQ(b.renderQueue(), 3000);
  EXPECT_TRUE(b.IsKeywordEnabled("_EMISSION"));
  // Changing the copy shows that the property map and the keyword list are not shared with a.
  b.SetColor(Color::green());
  b.DisableKeyword("_EMISSION");
  EXPECT_EQ(a.color(), Color::blue());
  EXPECT_TRUE(a.IsKeywordEnabled("_EMISSION"));
  // The name is copied but identity is not: the copy is an object with its own id.
  EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
}

TEST_F(MaterialTest, KeywordsKeepOrderWithoutDuplicates) {
  Material m;
  m.EnableKeyword("B");
  m.EnableKeyword("A");
  // B is already enabled, so this must neither add a second B nor move it behind A.
  m.EnableKeyword("B");
  EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"B", "A"}));
  // Replaces the whole list, so B and A go, and the repeated X is stored once.
  m.SetShaderKeywords({"X", "X", "Y"});
  EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"X", "Y"}));
}

TEST_F(MaterialTest, GlobalsResetWithTheEngine) {
  // Set by name and read back below by id, then by name after the restart.
  Shader::SetGlobalFloat("_Wetness", 0.7f);
  Shader::SetGlobalColor("_Sky", Color::cyan());
  Shader::EnableKeyword("RAIN");
  Shader::SetGlobalMaximumLOD(200);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_Wetness")), 0.7f);
  EXPECT_EQ(Shader::GetGlobalColor("_Sky"), Color::cyan());
  EXPECT_TRUE(Shader::IsKeywordEnabled("RAIN"));
  EXPECT_EQ(Shader::globalMaximumLOD(), 200);
  Restart();
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Wetness"), 0.0f);
  EXPECT_FALSE(Shader::IsKeywordEnabled("RAIN"));
  // Checks only that the limit rose above the 200 set earlier, without fixing the default's exact
  // value.
  EXPECT_GT(Shader::globalMaximumLOD(), 200);
}

}  // namespace
