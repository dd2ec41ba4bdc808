/*
 * Pairs the tunable settings, which Fields passes to the visitor, with private run-time state in
 * which each visible image has one ImageData entry, added by Spawn and erased by Update.
 */
#pragma once
// Scatters short-lived images (sparkles) over its rectangle: spawned at
// intervals from a pool at random places and angles, each spinning and
// changing colour over its life.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/QueuePool.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

class ImagesDispatcher : public engine::MonoBehaviour {
 public:
  class ImageData {
   public:
    engine::Ref<engine::ui::Image> image;
    float startTime = 0.0f;
    float lifeTime = 0.0f;
    float rotationSpeed = 0.0f;
  };

  engine::Ref<engine::ui::Image> imageTemplate;
  int32_t maxNum = 10;
  // Seconds from one spawn to the next at the earliest, so a larger value spawns fewer images.
  float emissionFrequency = 0.2f;
  float lifeSpanBase = 1.0f;
  // Largest random change to the life, in seconds either way: base 1 and factor 0.3 give lives
  // from 0.7 to 1.3.
  float lifeSpanVarianceFactor = 0.0f;
  float rotationSpeedBase = 0.0f;
  float rotationSpeedVarianceFactor = 0.0f;
  bool reflectRotation = false;
  engine::Color initialColor = engine::Color::white();
  engine::Color midColor = engine::Color::white();
  engine::Color FinalColor = engine::Color::white();
  int32_t updateEveryFrames = 1;

  const std::vector<ImageData>& VisibleImages() const { return visibleImages; }

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Spawn(float now);

  engine::Ref<engine::ui::RectTransform> myTransform;
  std::unique_ptr<QueuePool<engine::ui::Image>> imagesPool;
  std::vector<ImageData> visibleImages;
  float nextSpawnAt = 0.0f;
  int32_t updateDelay = 1;
};
