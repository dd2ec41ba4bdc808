/*
 * Checks the size a sliced sprite gets from reported bounds on an object with uneven scale, then
 * on one flattened along x.
 */
#include "ui/widgets/ResizebleSprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "testing/EngineFixture.h"

namespace {

class ResizebleSpriteTest : public EngineFixture {};

TEST_F(ResizebleSpriteTest, FitsTheScaledAxesAndKeepsTheOthers) {
  engine::GameObject* panel = CreateObject("Panel");
  panel->transform()->SetLocalScale(engine::Vector3(2, 0.5f, 1));
  auto* sprite = panel->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(100, 100), engine::Rect(0, 0, 100, 100)));
  sprite->SetDrawMode(engine::SpriteDrawMode::Sliced);
  auto* fit = panel->AddComponent<ResizebleSprite>();
  fit->scale = engine::Vector2(1.5f, 0);
  // The y padding of 9 must have no effect, because a y scale of 0 leaves that axis out
  // altogether.
  fit->extra = engine::Vector2(0.2f, 9);

  engine::Bounds text;
  text.extents = engine::Vector3(2, 1, 0);  // 4 by 2
  fit->OnSizeChanged(text);
  // x: 4 * 1.5 / 2 + 0.2; y keeps the sprite's own size.
  EXPECT_FLOAT_EQ(sprite->size().x, 3.2f);
  EXPECT_FLOAT_EQ(sprite->size().y, 1.0f);

  // A flat object cannot be divided by: that axis stays.
  panel->transform()->SetLocalScale(engine::Vector3(0, 1, 1));
  fit->OnSizeChanged(text);
  // The width from the first call is still there, since the second call skips x instead of
  // dividing by zero.
  EXPECT_FLOAT_EQ(sprite->size().x, 3.2f);
}

}  // namespace
