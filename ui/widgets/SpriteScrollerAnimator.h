/*
 * Holds the clip, the two elements and the sprites to deal, with the playing state that Update
 * steps through. With autoPlay the strip follows enabling and disabling; otherwise the owner calls
 * StartAnimation and StopAnimation.
 */
#pragma once
// A scrolling strip of two halves whose images are dealt random sprites at
// each half cycle of the "SpriteScroller" clip.

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/animation/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

class SpriteScrollerAnimator : public engine::MonoBehaviour {
 public:
  // Awake, Restart and Update all look the clip up by this name, so scrollAnimation must hold a
  // clip called this.
  static constexpr const char* kClip = "SpriteScroller";

  engine::Ref<engine::Animation> scrollAnimation;
  bool autoPlay = false;
  engine::Ref<engine::GameObject> ElementA;
  engine::Ref<engine::GameObject> ElementB;
  std::vector<std::shared_ptr<engine::Sprite>> RandomImages;

  void StartAnimation();
  void StopAnimation();
  // Without sprites the images keep what they show.
  static void SetupRandomImages(const std::vector<engine::Ref<engine::ui::Image>>& images,
                                const std::vector<std::shared_ptr<engine::Sprite>>& sprites);
  bool Playing() const { return playing; }
  bool FirstHalf() const { return firstHalf; }
  const std::vector<engine::Ref<engine::ui::Image>>& ImagesOfA() const { return imagesOfA; }
  const std::vector<engine::Ref<engine::ui::Image>>& ImagesOfB() const { return imagesOfB; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Restart();

  bool playing = false;
  // True while waiting for the middle of the pass, false while waiting for its end; means
  // something only while `playing`.
  bool firstHalf = false;
  // Collected once in Awake: images added under the elements later are not dealt sprites.
  std::vector<engine::Ref<engine::ui::Image>> imagesOfA;
  std::vector<engine::Ref<engine::ui::Image>> imagesOfB;
};
