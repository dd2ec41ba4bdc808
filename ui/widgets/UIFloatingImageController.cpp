/*
 * Launches images from a fixed pool at random intervals and updates the ones in flight. Start
 * fills the pool, StartSpawn switches Update on, and Update moves, retires and launches images.
 * StopSpawn only ends the launches, and Update goes idle once the last flight is over. Enabling or
 * disabling the component instead clears everything at once, so StartSpawn has to be called again
 * after each enable.
 */
#include "ui/widgets/UIFloatingImageController.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIFloatingImage.h"

ENGINE_REGISTER_ENUM(UIFloatingImageController::EasingType, LINEAR, EaseInOutCirc);
ENGINE_REGISTER_TYPE(UIFloatingImageController, engine::Component);

void UIFloatingImageController::Start() {
  if (engine::GameObject* original = templateObject.get()) {
    for (int32_t i = 0; i < poolSize; ++i) {
      engine::GameObject* go = engine::Instantiate(*original, gameObject());
      if (go == nullptr) continue;
      if (auto* rt = engine::ui::RectTransform::Of(go)) rt->SetAnchoredPosition({0.0f, 0.0f});
      // Copies wait hidden until Update launches them.
      go->SetActive(false);
      go->transform()->SetAsFirstSibling();
      auto* image = go->GetComponent<UIFloatingImage>();
      // A copy without the flight component stays a hidden child but never enters the pool.
      if (image == nullptr) continue;
      image->uiFloatingImageController = this;
      pool_.push_back(image);
    }
  }
  // This also clears the active flag, so a StartSpawn made before Start has run has no effect.
  Reset();
}

void UIFloatingImageController::OnEnable() { ResetAll(); }
void UIFloatingImageController::OnDisable() { ResetAll(); }

void UIFloatingImageController::StartSpawn() {
  isActive_ = true;
  haveToStop = false;
  // Counting from now makes the first image wait one full interval.
  lastSpawnTimer = TimeManager::time();
  spawnFrequency = engine::Random::Range(spawnFrequencyMin, spawnFrequencyMax);
  // Images still in flight finish their flights: dropped from the list they
  // would hang on screen where they were.
}

// Images in flight go on; Update sees the flag and switches itself off when the list is empty.
void UIFloatingImageController::StopSpawn() { haveToStop = true; }

// Hides flying images where they are. The pool is kept, so no copies have to be made again.
void UIFloatingImageController::ResetAll() {
  for (UIFloatingImage* image : pool_) image->gameObject()->SetActive(false);
  floatingList_.clear();
  Reset();
}

void UIFloatingImageController::Reset() {
  // One before the first index, so that the next launch takes image 0.
  currentIdx = -1;
  isActive_ = false;
  haveToStop = false;
}

// Reaches the whole pool, so images in flight change their sprite too.
void UIFloatingImageController::ResetPoolSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  for (UIFloatingImage* image : pool_) {
    if (auto* img = image->GetComponent<engine::ui::Image>()) img->SetSprite(sprite);
  }
}

UIFloatingImage* UIFloatingImageController::GetNextPoolItem() {
  // An empty pool (size 0 in the scene) spawns nothing.
  if (pool_.empty()) return nullptr;
  // Goes round the pool: with three images the order is 0, 1, 2, 0. It does not check whether the
  // image is still flying.
  currentIdx = (currentIdx + 1) % static_cast<int32_t>(pool_.size());
  return pool_[static_cast<size_t>(currentIdx)];
}

void UIFloatingImageController::Update() {
  if (!isActive_) return;
  const float now = TimeManager::time();
  // Runs from back to front, so that erasing an entry does not shift those still to be visited.
  for (size_t i = floatingList_.size(); i-- > 0;) {
    UIFloatingImage* image = floatingList_[i];
    if (image->UpdateFloating()) {
      image->gameObject()->SetActive(false);
      floatingList_.erase(floatingList_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (!haveToStop) {
    if (now - lastSpawnTimer > spawnFrequency) {
      // Moves on by the interval and not to the current time, so the overshoot of a frame is not
      // lost: last 10.0, interval 0.5 and now 10.6 give 10.5. This must use the old interval,
      // before a new one is drawn. After a long frame, late launches follow one per frame.
      lastSpawnTimer += spawnFrequency;
      spawnFrequency = engine::Random::Range(spawnFrequencyMin, spawnFrequencyMax);
      if (UIFloatingImage* image = GetNextPoolItem()) {
        image->gameObject()->SetActive(true);
        image->StartFloating(now, engine::Random::Range(floatingDurationMin, floatingDurationMax));
        // One still in flight starts over, listed once.
        if (std::find(floatingList_.begin(), floatingList_.end(), image) == floatingList_.end()) {
          floatingList_.push_back(image);
        }
      }
    }
  } else if (floatingList_.empty()) {
    // From here on Update returns at once until the next StartSpawn.
    isActive_ = false;
  }
}

// Only the settings are visited; the pool, the flight list and the timers are built at run time.
void UIFloatingImageController::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("templateObject", templateObject);
  v.Field("poolSize", poolSize);
  v.Field("startPos", startPos);
  v.Field("endPos", endPos);
  // The upper limit of the sideways bend; each flight draws its own amount and side.
  v.Field("sinCoeff", sinCoeff);
  v.Field("startAlpha", startAlpha);
  v.Field("middleAlpha", middleAlpha);
  v.Field("endAlpha", endAlpha);
  v.Field("startScale", startScale);
  v.Field("middleScale", middleScale);
  v.Field("endScale", endScale);
  v.Field("floatingDurationMin", floatingDurationMin);
  v.Field("floatingDurationMax", floatingDurationMax);
  v.Field("spawnFrequencyMin", spawnFrequencyMin);
  v.Field("spawnFrequencyMax", spawnFrequencyMax);
  v.Field("startRotationMin", startRotationMin);
  v.Field("startRotationMax", startRotationMax);
  v.Field("endRotationMin", endRotationMin);
  v.Field("endRotationMax", endRotationMax);
  v.Field("noiseVectorMin", noiseVectorMin);
  v.Field("noiseVectorMax", noiseVectorMax);
  // The share of the flight at which the noise peaks; zero or less turns the noise off.
  v.Field("noiseDurationCoeff", noiseDurationCoeff);
  v.Field("InterpType", InterpType);
}
