/*
 * Checks that Sprite::Create keeps valid borders and pixels per unit, replaces bad ones, and does
 * not let a border change the bounds.
 */
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

class SpriteTest : public EngineFixture {};

TEST_F(SpriteTest, KeepsBordersAndPixelsPerUnit) {
  auto tex = std::make_shared<Texture2D>(64, 32);
  struct Case {
    float ppu;
    Vector4 border;
    float wantPpu;
    Vector4 wantBorder;
  };
  const Case cases[] = {
      {100.0f, {}, 100.0f, {}},
      {50.0f, {4, 3, 2, 1}, 50.0f, {4, 3, 2, 1}},
      {0.0f, {-4, 3, -2, 1}, 100.0f, {0, 3, 0, 1}},  // negative edges make no sense: none
      {-8.0f, {1, -1, 1, -1}, 100.0f, {1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    // The rect covers the whole 64x32 texture, so clipping cannot change it and the rect check
    // below can be exact.
    auto s = Sprite::Create(tex, Rect(0, 0, 64, 32), {0.5f, 0.5f}, c.ppu, c.border);
    EXPECT_EQ(s->pixelsPerUnit(), c.wantPpu);
    EXPECT_EQ(s->border(), c.wantBorder) << c.border.x << "," << c.border.y;
    EXPECT_EQ(s->rect(), Rect(0, 0, 64, 32));
  }
  // Borders scale nothing about the bounds: they only mark the unstretched edges.
  auto framed = Sprite::Create(tex, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 32.0f, {8, 8, 8, 8});
  // 64x32 pixels at 32 pixels per unit make 2x1 units.
  EXPECT_EQ(framed->bounds().size(), Vector3(2, 1, 0));
}

}  // namespace
