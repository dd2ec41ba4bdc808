#pragma once
// Hands out hint balloons from a pool and takes them back when they are
// switched off, whatever switched them off.

#include <deque>
#include <string>

#include "core/Manager.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "ui/widgets/InfoBalloonImage.h"

class InfoBalloonShower : public Manager<InfoBalloonShower> {
 public:
  engine::Ref<InfoBalloonImage> imageTemplate;

  InfoBalloonImage* ShowUiInfoBalloon(const std::string& text, engine::ui::RectTransform* anchoredObj,
                                      engine::Transform* parent, engine::Vector2 anchorPivot, engine::Vector2 offset,
                                      bool upsideDown);
  InfoBalloonImage* GetImageBallonFromPool();
  size_t FreeImageBalloons() const { return imageBalloonPool.size(); }

  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnImageBalloonDisable(InfoBalloonImage* balloon);

  std::deque<engine::Ref<InfoBalloonImage>> imageBalloonPool;
};
