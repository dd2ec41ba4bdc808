/*
 * Runs a small particle loop over pooled images. Awake builds the pool and makes the first spawn
 * due at once. On its working frames Update adds at most one image, if the interval has passed and
 * there is room, then goes through the visible list, releasing images whose life is over and
 * spinning and recolouring the rest. Spawn times and ages use TimeManager's clock, while the spin
 * uses the engine's frame time.
 */
#include "ui/widgets/ImagesDispatcher.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"

void ImagesDispatcher::Awake() {
  myTransform = dynamic_cast<engine::ui::RectTransform*>(transform());
  if (imageTemplate) imagesPool = std::make_unique<QueuePool<engine::ui::Image>>(imageTemplate.get(), transform(), maxNum);
  visibleImages.clear();
  nextSpawnAt = TimeManager::time();
  updateDelay = 1;
}

void ImagesDispatcher::Spawn(float now) {
  engine::ui::Image* image = imagesPool->GetItemFromPool();
  if (image == nullptr) return;
  if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(image->transform()); rt != nullptr && myTransform) {
    const engine::Rect r = myTransform->rect();
    const engine::Vector2 pivot = myTransform->pivot();
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    // Subtracting the pivot's share puts the range between the rectangle's edges: with width 200,
    // pivot 0.5 and r1 at 0.75, x is 150 - 100 = 50.
    rt->SetAnchoredPosition({r1 * r.width - pivot.x * r.width, r2 * r.height - pivot.y * r.height});
  }
  image->transform()->SetLocalScale(engine::Vector3::one());
  image->transform()->SetLocalEulerAngles({0.0f, 0.0f, engine::Random::Range(0.0f, 360.0f)});
  image->SetColor(initialColor);
  ImageData data;
  data.image = image;
  data.startTime = now;
  data.lifeTime = lifeSpanBase + engine::Random::Range(-1.0f, 1.0f) * lifeSpanVarianceFactor;
  float sign = 1.0f;
  if (reflectRotation) sign = engine::Random::Range(-1.0f, 1.0f) >= 0.0f ? 1.0f : -1.0f;
  data.rotationSpeed = rotationSpeedBase * sign + engine::Random::Range(-1.0f, 1.0f) * rotationSpeedVarianceFactor;
  visibleImages.push_back(data);
  // Counted from now and not from the due time, so a late spawn is not followed by a burst. An
  // empty result from the pool returns earlier, leaving the next working frame to try again.
  nextSpawnAt = now + emissionFrequency;
}

void ImagesDispatcher::Update() {
  // With updateEveryFrames at 3, before reads 3, 2, 1 and the work is done on the 1.
  const int32_t before = updateDelay--;
  if (before > 1) return;
  updateDelay = updateEveryFrames;
  if (!imagesPool) return;
  const float now = TimeManager::time();
  if (now >= nextSpawnAt && static_cast<int32_t>(visibleImages.size()) < maxNum) Spawn(now);
  const float dt = engine::Time::deltaTime();
  // Goes backward so that erasing at k shifts only entries already handled.
  for (size_t k = visibleImages.size(); k-- > 0;) {
    ImageData& data = visibleImages[k];
    const float age = now - data.startTime;
    if (!data.image || age >= data.lifeTime) {
      imagesPool->ReleaseItem(data.image.get());
      visibleImages.erase(visibleImages.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    data.image->transform()->Rotate(engine::Vector3{0.0f, 0.0f, data.rotationSpeed * dt});
    const float half = data.lifeTime / 2.0f;
    if (age < half) {
      data.image->SetColor(engine::Color::Lerp(initialColor, midColor, age / half));
    } else {
      data.image->SetColor(engine::Color::Lerp(midColor, FinalColor, (age - half) / half));
    }
  }
}

void ImagesDispatcher::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("imageTemplate", imageTemplate);
  visitor.Field("maxNum", maxNum);
  visitor.Field("emissionFrequency", emissionFrequency);
  visitor.Field("lifeSpanBase", lifeSpanBase);
  visitor.Field("lifeSpanVarianceFactor", lifeSpanVarianceFactor);
  visitor.Field("rotationSpeedBase", rotationSpeedBase);
  visitor.Field("rotationSpeedVarianceFactor", rotationSpeedVarianceFactor);
  visitor.Field("reflectRotation", reflectRotation);
  visitor.Field("initialColor", initialColor);
  visitor.Field("midColor", midColor);
  visitor.Field("FinalColor", FinalColor);
  visitor.Field("updateEveryFrames", updateEveryFrames);
}

ENGINE_REGISTER_TYPE(ImagesDispatcher, engine::Component);
