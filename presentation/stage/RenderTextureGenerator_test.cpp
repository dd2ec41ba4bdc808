/*
 * Checks how a group's size rule, memory level, format list and sampling settings reach the
 * finished texture. Each test sets the groups on a new generator before its first request, because
 * that request builds the name index once. Tests where the level matters also set the reported
 * memory first, since it is read at the same moment.
 */
#include "presentation/stage/RenderTextureGenerator.h"

#include <gtest/gtest.h>

#include "engine/SystemInfo.h"
#include "testing/EngineFixture.h"

namespace {

using Generator = RenderTextureGenerator;

class RenderTextureGeneratorTest : public EngineFixture {
 protected:
  // Only stores the groups; the index is still unbuilt on return, so a test can set a level before
  // anything is initialized.
  Generator* Make(std::vector<Generator::RTPerfGroup> groups) {
    auto* g = CreateWith<Generator>("RenderTextureGenerator");
    g->RTPerfGroups = std::move(groups);
    return g;
  }
  // Takes the minimum before the maximum, the other way round from the order of the fields in
  // RTGroup.
  static Generator::RTGroup Group(Generator::SizeModifier modifier, int32_t min, int32_t max) {
    Generator::RTGroup g;
    g.sizeModifier = modifier;
    g.defaultMinSize = min;
    g.defaultMaxSize = max;
    return g;
  }
};

TEST_F(RenderTextureGeneratorTest, SizesFollowTheModifiers) {
  using M = Generator::SizeModifier;
  // The bounds become the group's defaults, and the request passes -1 for both so that those
  // defaults are used. HalfSizeOrMin appears twice: once where the minimum wins (50 against 64)
  // and once where the half does (150 against 64).
  struct Case {
    M modifier;
    int32_t size, min, max, expected;
  } cases[] = {
      {M::FullSize, 300, 64, 256, 300},      {M::FullSizeOrMax, 300, 64, 256, 256},
      {M::HalfSize, 101, 64, 256, 50},       {M::HalfSizeOrMin, 100, 64, 256, 64},
      {M::HalfHalfSize, 100, 64, 256, 25},   {M::HalfHalfSizeOrMin, 100, 30, 256, 30},
      {M::HalfSizeOrMin, 300, 64, 256, 150},
  };
  engine::SystemInfo::SetSystemMemorySize(4000);
  for (const Case& c : cases) {
    Generator* g = Make({{"RT", {Group(c.modifier, c.min, c.max)}}});
    EXPECT_EQ(g->GetTextureForGroup("RT", c.size, -1, -1)->width(), c.expected) << static_cast<int>(c.modifier);
    engine::Object::DestroyImmediate(g->gameObject());
  }
}

TEST_F(RenderTextureGeneratorTest, LittleMemoryPicksTheSecondVariantOrTheLast) {
  // One below the 1000 MB limit, the highest whole value that still selects level 1.
  engine::SystemInfo::SetSystemMemorySize(999);
  Generator* g = Make({{"Two", {Group(Generator::SizeModifier::FullSize, 0, 0),
                                Group(Generator::SizeModifier::HalfSize, 0, 0)}},
                       {"One", {Group(Generator::SizeModifier::HalfHalfSize, 0, 0)}},
                       {"Two", {Group(Generator::SizeModifier::HalfHalfSize, 0, 0)}}, {"", {Group({}, 0, 0)}},
                       {"Empty", {}}});
  EXPECT_EQ(g->GetTextureForGroup("Two", 512, -1, -1)->width(), 256);
  // The only variant quarters the size: 512 / 4 = 128.
  EXPECT_EQ(g->GetTextureForGroup("One", 512, -1, -1)->width(), 128);
  EXPECT_EQ(g->perfLevel, 1);
  // Five entries leave two names: the second "Two" loses to the first, and the unnamed and the
  // empty groups are skipped.
  EXPECT_EQ(g->allRTGroups.size(), 2u);
  // The generator is already initialized, so the new level simply applies to the next request.
  g->SetPerfLevel(0);
  EXPECT_EQ(g->GetTextureForGroup("Two", 512, -1, -1)->width(), 512);
}

// A level set before the first texture is not undone by the memory check.
TEST_F(RenderTextureGeneratorTest, ALevelSetBeforeTheFirstTextureHolds) {
  // Ample memory would choose level 0 and a width of 512, so a width of 256 proves that the level
  // set by hand survived.
  engine::SystemInfo::SetSystemMemorySize(4000);
  Generator* g = Make({{"Two", {Group(Generator::SizeModifier::FullSize, 0, 0),
                                Group(Generator::SizeModifier::HalfSize, 0, 0)}}});
  g->SetPerfLevel(1);
  EXPECT_EQ(g->GetTextureForGroup("Two", 512, -1, -1)->width(), 256);
  EXPECT_EQ(g->perfLevel, 1);
}

TEST_F(RenderTextureGeneratorTest, FormatsAndSamplingComeFromTheGroup) {
  Generator::RTGroup rt = Group(Generator::SizeModifier::FullSize, 0, 0);
  rt.renderTextureFormat1 = engine::RenderTextureFormat::Shadowmap;  // not supported by default
  // The first supported candidate, so the third, left at Default, is never reached.
  rt.renderTextureFormat2 = engine::RenderTextureFormat::RGB565;
  rt.useMipMaps = true;
  rt.wrapMode = engine::TextureWrapMode::Clamp;
  rt.filterMode = engine::FilterMode::Trilinear;
  rt.anisoLevel = 4;
  rt.antiAliasing = 2;
  Generator* g = Make({{"EnvironmentRT", {rt}}});
  auto texture = g->GenerateRenderTexture(128, "EnvironmentRT", -1, -1);
  EXPECT_EQ(texture->format(), engine::RenderTextureFormat::RGB565);
  EXPECT_EQ(texture->depth(), 0);
  EXPECT_TRUE(texture->useMipMap());
  EXPECT_TRUE(texture->autoGenerateMips());
  EXPECT_EQ(texture->wrapMode(), engine::TextureWrapMode::Clamp);
  EXPECT_EQ(texture->filterMode(), engine::FilterMode::Trilinear);
  EXPECT_EQ(texture->anisoLevel(), 4);
  EXPECT_EQ(texture->antiAliasing(), 2);

  // An unknown name skips the modifiers and the format list altogether.
  auto plain = g->GetTextureForGroup("NoSuchGroup", 100, -1, -1);
  EXPECT_EQ(plain->width(), 100);
  EXPECT_EQ(plain->height(), 100);
  EXPECT_EQ(plain->format(), engine::RenderTextureFormat::ARGB32);
}

}  // namespace
