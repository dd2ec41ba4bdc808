#include "minigames/UILuckyShotIngame.h"

#include <algorithm>
#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "match/striker/PlayerShots.h"

ENGINE_REGISTER_TYPE(UILuckyShotIngame, engine::Component);

namespace {
UILuckyShotIngame* gInstance = nullptr;
}  // namespace

UILuckyShotIngame* UILuckyShotIngame::Instance() { return gInstance; }

void UILuckyShotIngame::Awake() { gInstance = this; }

void UILuckyShotIngame::OnDestroy() {
  if (gInstance == this) gInstance = nullptr;
}

void UILuckyShotIngame::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v.Field("playerSwipeSpeedGo", playerSwipeSpeedGo);
  v.Field("swipeSpeed", swipeSpeed);
  v.Field("swipeForce", swipeForce);
  v.Field("swipeForceIcon", swipeForceIcon);
  v.Field("slowColor", slowColor);
  v.Field("mediumColor", mediumColor);
  v.Field("fastColor", fastColor);
  v.Field("slowColorLigt", slowColorLigt);
  v.Field("mediumColorLight", mediumColorLight);
  v.Field("fastColorLight", fastColorLight);
}

UILuckyShotIngame::GaugeReading UILuckyShotIngame::ReadGauge(float speedPercent) {
  const float d = std::max(100.0f - speedPercent, 0.0f);
  GaugeReading reading;
  // A short bar still shows: never below 15, and a sliver just above it reads as 19.
  reading.sliderValue = std::max(15.0f, d);
  if (d < 48) {
    reading.band = SpeedBand::Slow;
    if (d > 9 && d < 20) reading.sliderValue = 19;
  } else if (d < 80) {
    reading.band = SpeedBand::Medium;
  } else {
    reading.band = SpeedBand::Fast;
  }
  return reading;
}

void UILuckyShotIngame::SetTouchSpeed(const Rerora::Player::PlayerShots* lastShot, bool visible) {
  if (!visible || lastShot == nullptr) {
    if (playerSwipeSpeedGo) playerSwipeSpeedGo->SetActive(false);
    if (swipeForce) swipeForce->SetValueWithoutNotify(0);
    return;
  }
  const GaugeReading reading = ReadGauge(lastShot->speedPercent);
  shotSpeed = lastShot->RealSpeed;
  if (playerSwipeSpeedGo) playerSwipeSpeedGo->SetActive(true);
  const engine::Color& band = reading.band == SpeedBand::Slow     ? slowColor
                              : reading.band == SpeedBand::Medium ? mediumColor
                                                                  : fastColor;
  const engine::Color& light = reading.band == SpeedBand::Slow     ? slowColorLigt
                               : reading.band == SpeedBand::Medium ? mediumColorLight
                                                                   : fastColorLight;
  if (swipeSpeed) {
    swipeSpeed->SetText(std::to_string(shotSpeed) + "<size=19> km/h</size>");
    swipeSpeed->SetColor(light);
  }
  if (swipeForce) {
    swipeForce->SetValueWithoutNotify(reading.sliderValue);
    swipeForce->gameObject()->SetActive(true);
  }
  if (swipeForceIcon) swipeForceIcon->SetColor(band);
}
