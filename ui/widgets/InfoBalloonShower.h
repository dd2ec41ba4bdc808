#pragma once
// Hands out hint balloons from a pool and takes them back when they are
// switched off, whatever switched them off.

#include <deque>
#include <string>

#include "core/Manager.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "ui/widgets/InfoBalloonImage.h"
#include "ui/widgets/InfoBalloonSprite.h"

class InfoBalloonShower : public Manager<InfoBalloonShower> {
 public:
  engine::Ref<InfoBalloonImage> imageTemplate;
  engine::Ref<InfoBalloonSprite> spriteTemplate;

  InfoBalloonImage* ShowUiInfoBalloon(const std::string& text, engine::ui::RectTransform* anchoredObj,
                                      engine::Transform* parent, engine::Vector2 anchorPivot, engine::Vector2 offset,
                                      bool upsideDown);
  InfoBalloonImage* GetImageBallonFromPool();
  size_t FreeImageBalloons() const { return imageBalloonPool.size(); }
  // The 3D balloon, set up where asked; the caller switches it on (and off, to return it).
  InfoBalloonSprite* ShowSpriteInfoBalloon(const std::string& text, engine::Vector3 worldPos, bool upsideDown);
  InfoBalloonSprite* ShowSpriteInfoBalloon(const std::string& text, const engine::Renderer& anchoredObj,
                                           engine::Vector3 anchorPivot, engine::Vector3 offset, bool upsideDown);
  InfoBalloonSprite* GetSpriteBallonFromPool();
  size_t FreeSpriteBalloons() const { return spriteBalloonPool.size(); }

  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnImageBalloonDisable(InfoBalloonImage* balloon);
  void OnSpriteBalloonDisable(InfoBalloonSprite* balloon);

  std::deque<engine::Ref<InfoBalloonImage>> imageBalloonPool;
  std::deque<engine::Ref<InfoBalloonSprite>> spriteBalloonPool;
};
