/*
 * Runs the strip's clip one pass at a time and changes the sprites of one element per half. Awake
 * collects the images and hides both elements, StartAnimation shows them and plays the clip, and
 * Update then alternates: element A is dealt at the middle of the pass, element B at its end, just
 * before the clip restarts. `firstHalf` says which of the two Update is waiting for.
 */
#include "ui/widgets/SpriteScrollerAnimator.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Random.h"

ENGINE_REGISTER_TYPE(SpriteScrollerAnimator, engine::Component);

namespace {

std::vector<engine::Ref<engine::ui::Image>> ImagesUnder(engine::GameObject* go) {
  std::vector<engine::Ref<engine::ui::Image>> out;
  if (go == nullptr) return out;
  for (engine::ui::Image* image : go->GetComponentsInChildren<engine::ui::Image>(true)) out.emplace_back(image);
  return out;
}

void Show(engine::GameObject* go, bool on) {
  if (go != nullptr) go->SetActive(on);
}

}  // namespace

void SpriteScrollerAnimator::Awake() {
  imagesOfA = ImagesUnder(ElementA.get());
  imagesOfB = ImagesUnder(ElementB.get());
  Show(ElementA.get(), false);
  Show(ElementB.get(), false);
  playing = false;
  // One pass of the strip a cycle: the scroller rewinds it itself, so the
  // clip must stop at its end whatever its own wrap mode says.
  if (engine::Animation* a = scrollAnimation.get()) {
    // A looping clip would never stop playing, and Update's second half waits for exactly that.
    if (engine::AnimationState* state = a->GetState(kClip)) state->wrapMode = engine::WrapMode::Once;
  }
}

void SpriteScrollerAnimator::Restart() {
  engine::Animation* a = scrollAnimation.get();
  if (a == nullptr) return;
  a->Stop();
  // Rewinds before Play, so that each pass starts from the beginning and the halfway test counts
  // from zero.
  if (engine::AnimationState* state = a->GetState(kClip)) state->time = 0.0f;
  a->Play(kClip);
}

void SpriteScrollerAnimator::StartAnimation() {
  Show(ElementA.get(), true);
  Show(ElementB.get(), true);
  Restart();
  playing = true;
  firstHalf = true;
}

void SpriteScrollerAnimator::StopAnimation() {
  if (engine::Animation* a = scrollAnimation.get()) a->Stop();
  Show(ElementA.get(), false);
  Show(ElementB.get(), false);
  playing = false;
  firstHalf = false;
}

void SpriteScrollerAnimator::OnEnable() {
  if (autoPlay) StartAnimation();
}

void SpriteScrollerAnimator::OnDisable() {
  // A strip started by hand without autoPlay keeps its playing state when this is disabled.
  if (autoPlay) StopAnimation();
}

void SpriteScrollerAnimator::Update() {
  if (!playing) return;
  engine::Animation* a = scrollAnimation.get();
  if (a == nullptr) return;
  if (firstHalf) {
    const engine::AnimationState* state = a->GetState(kClip);
    // At or past the middle, not exactly on it, since a frame seldom lands on 0.5. Clearing
    // firstHalf makes this deal happen once a pass.
    if (state != nullptr && state->normalizedTime() >= 0.5f) {
      SetupRandomImages(imagesOfA, RandomImages);
      firstHalf = false;
    }
  } else if (!a->isPlaying()) {
    // Element B is dealt before the restart, so the new pass begins with its new sprites.
    SetupRandomImages(imagesOfB, RandomImages);
    firstHalf = true;
    Restart();
  }
}

void SpriteScrollerAnimator::SetupRandomImages(const std::vector<engine::Ref<engine::ui::Image>>& images,
                                               const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
  if (sprites.empty()) return;
  for (const auto& image : images) {
    // The upper bound is exclusive: with 3 sprites the pick is 0, 1 or 2. Picks are independent,
    // so several images can get the same sprite.
    const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(sprites.size()));
    if (image) image->SetSprite(sprites[static_cast<size_t>(pick)]);
  }
}

void SpriteScrollerAnimator::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("scrollAnimation", scrollAnimation);
  v.Field("autoPlay", autoPlay);
  v.Field("ElementA", ElementA);
  v.Field("ElementB", ElementB);
  v.Field("RandomImages", RandomImages);
}
