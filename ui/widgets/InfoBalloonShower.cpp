/*
 * Recycles two kinds of balloon, UI and 3D, through two separate queues that work alike. A balloon
 * is taken from the front, or cloned from its template when the queue is empty, and the onDisable
 * event puts it at the back again. While it is out, the shower holds no reference to it, so that
 * event is its way home. UI balloons are handed over switched on, 3D ones still switched off.
 */
#include "ui/widgets/InfoBalloonShower.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(InfoBalloonShower, engine::Component);

// Returns null when there is no template or its copy lacks the component, so callers must check.
// Dead entries are dropped as they reach the front; those further back stay in the count until
// then.
InfoBalloonImage* InfoBalloonShower::GetImageBallonFromPool() {
  while (!imageBalloonPool.empty() && !imageBalloonPool.front()) imageBalloonPool.pop_front();  // destroyed elsewhere
  if (imageBalloonPool.empty()) {
    InfoBalloonImage* source = imageTemplate.get();
    if (source == nullptr) {
      engine::Debug::LogError("InfoBalloonShower: no balloon template");
      return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*source->gameObject(), gameObject());
    auto* balloon = copy != nullptr ? copy->GetComponent<InfoBalloonImage>() : nullptr;
    if (balloon == nullptr) return nullptr;
    // Switched off before the subscription: with the listener already attached, this call could
    // put the balloon in the pool and the line below would add it a second time.
    copy->SetActive(false);
    // Balloons live under the elements they explain and may outlast the shower.
    balloon->onDisable.Subscribe([self = engine::Ref<InfoBalloonShower>(this)](InfoBalloonImage* b) {
      if (InfoBalloonShower* shower = self.get()) shower->OnImageBalloonDisable(b);
    });
    imageBalloonPool.emplace_back(balloon);
  }
  // Copied, not bound by reference, because pop_front destroys the queue's element.
  engine::Ref<InfoBalloonImage> balloon = imageBalloonPool.front();
  imageBalloonPool.pop_front();
  return balloon.get();
}

void InfoBalloonShower::OnImageBalloonDisable(InfoBalloonImage* balloon) {
  // A balloon queued twice would be handed to two callers at once, and the second would move it
  // away from the first.
  for (const auto& free : imageBalloonPool) {
    if (free.get() == balloon) return;  // already back
  }
  imageBalloonPool.emplace_back(balloon);
}

InfoBalloonImage* InfoBalloonShower::ShowUiInfoBalloon(const std::string& text, engine::ui::RectTransform* anchoredObj,
                                                       engine::Transform* parent, engine::Vector2 anchorPivot,
                                                       engine::Vector2 offset, bool upsideDown) {
  InfoBalloonImage* balloon = GetImageBallonFromPool();
  if (balloon == nullptr) return nullptr;
  // OnEnable starts the show clip here. Setup comes after, since PlaceOnAnchor does nothing until
  // Awake has filled thisTransform.
  balloon->gameObject()->SetActive(true);
  balloon->Setup(text, anchoredObj, parent, anchorPivot, offset, upsideDown);
  return balloon;
}

InfoBalloonSprite* InfoBalloonShower::GetSpriteBallonFromPool() {
  while (!spriteBalloonPool.empty() && !spriteBalloonPool.front()) spriteBalloonPool.pop_front();  // destroyed elsewhere
  if (spriteBalloonPool.empty()) {
    InfoBalloonSprite* source = spriteTemplate.get();
    if (source == nullptr) {
      engine::Debug::LogError("InfoBalloonShower: no 3D balloon template");
      return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*source->gameObject(), gameObject());
    auto* balloon = copy != nullptr ? copy->GetComponent<InfoBalloonSprite>() : nullptr;
    if (balloon == nullptr) return nullptr;
    copy->SetActive(false);
    balloon->onDisable.Subscribe([self = engine::Ref<InfoBalloonShower>(this)](InfoBalloonSprite* b) {
      if (InfoBalloonShower* shower = self.get()) shower->OnSpriteBalloonDisable(b);
    });
    spriteBalloonPool.emplace_back(balloon);
  }
  engine::Ref<InfoBalloonSprite> balloon = spriteBalloonPool.front();
  spriteBalloonPool.pop_front();
  return balloon.get();
}

void InfoBalloonShower::OnSpriteBalloonDisable(InfoBalloonSprite* balloon) {
  for (const auto& free : spriteBalloonPool) {
    if (free.get() == balloon) return;  // already back
  }
  spriteBalloonPool.emplace_back(balloon);
}

InfoBalloonSprite* InfoBalloonShower::ShowSpriteInfoBalloon(const std::string& text, engine::Vector3 worldPos,
                                                            bool upsideDown) {
  InfoBalloonSprite* balloon = GetSpriteBallonFromPool();
  // The balloon is still inactive. If the caller never switches it on, switching it off changes
  // nothing, raises no onDisable, and the balloon does not return to the pool.
  if (balloon != nullptr) balloon->Setup(text, worldPos, upsideDown);
  return balloon;
}

InfoBalloonSprite* InfoBalloonShower::ShowSpriteInfoBalloon(const std::string& text, const engine::Renderer& anchoredObj,
                                                            engine::Vector3 anchorPivot, engine::Vector3 offset,
                                                            bool upsideDown) {
  InfoBalloonSprite* balloon = GetSpriteBallonFromPool();
  if (balloon != nullptr) balloon->Setup(text, anchoredObj, anchorPivot, offset, upsideDown);
  return balloon;
}

void InfoBalloonShower::Fields(engine::FieldVisitor& v) {
  Manager<InfoBalloonShower>::Fields(v);
  v.Field("imageTemplate", imageTemplate);
  v.Field("spriteTemplate", spriteTemplate);
}
