/*
 * Holds the settings and the run-time state of a spawner of floating images. The settings are
 * public members with start values of their own, several of them as a min and max pair. The state
 * behind them is private and is read through isActive, pool and floatingList.
 */
#pragma once
// Streams of images (coins and the like) floating from a start point to an
// end point, spawned at random intervals from a fixed pool.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class UIFloatingImage;

class UIFloatingImageController : public engine::Behaviour {
 public:
  // The values are fixed at 0 and 1 with a 32-bit base, so a stored number keeps its meaning if
  // the entries are reordered.
  enum class EasingType : int32_t { LINEAR = 0, EaseInOutCirc = 1 };

  engine::Ref<engine::GameObject> templateObject;
  int32_t poolSize = 0;
  engine::Vector3 startPos;
  engine::Vector3 endPos;
  float sinCoeff = 0.0f;
  float startAlpha = 1.0f, middleAlpha = 1.0f, endAlpha = 1.0f;
  float startScale = 1.0f, middleScale = 1.0f, endScale = 1.0f;
  float floatingDurationMin = 1.0f, floatingDurationMax = 1.0f;
  float spawnFrequencyMin = 0.5f, spawnFrequencyMax = 0.5f;
  engine::Vector3 startRotationMin, startRotationMax, endRotationMin, endRotationMax;
  engine::Vector3 noiseVectorMin, noiseVectorMax;
  float noiseDurationCoeff = 0.0f;
  EasingType InterpType = EasingType::LINEAR;

  void StartSpawn();
  void StopSpawn();
  void ResetAll();
  void Reset();
  void ResetPoolSprite(const std::shared_ptr<engine::Sprite>& sprite);
  UIFloatingImage* GetNextPoolItem();

  bool isActive() const { return isActive_; }
  // Hands out the live vector, not a copy: iterators taken from it become invalid when the pool is
  // resized.
  const std::vector<UIFloatingImage*>& pool() const { return pool_; }
  const std::vector<UIFloatingImage*>& floatingList() const { return floatingList_; }

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Raw pointers: clearing this vector or floatingList_ frees no image.
  std::vector<UIFloatingImage*> pool_;
  bool isActive_ = false;
  bool haveToStop = false;
  float lastSpawnTimer = -1.0f;
  float spawnFrequency = 0.5f;
  // -1 is no valid pool index; it stands until a first item has been chosen.
  int32_t currentIdx = -1;
  std::vector<UIFloatingImage*> floatingList_;
};
