#pragma once
// The career page's label with the name and flag of the chapter the map
// shows: on a change it slides out sideways, switches name and flag (and the
// page's stars text) once fully out, and slides back in.

#include <memory>
#include <string>

#include "downloads/DynamicImageCacher.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Sprite;
namespace ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class CareerChapterUiData;
class UICareer3DPage;

class ChapterTitleLabel : public engine::MonoBehaviour, public DynamicImageCacher::IListener {
 public:
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Image> titleImage;
  float movementSpeed = 1.0f;
  bool isLeftMovement = true;
  engine::Ref<engine::ui::CanvasGroup> myCanvasGroup;

  void Initialize(UICareer3DPage* page);
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

  void OnSpriteLoaded(const DynamicImageCacher::SpriteIdentifier& sprite) override;
  void OnSpriteLoadingFailed(const std::string&) override {}
  void OnTextureLoaded(const DynamicImageCacher::TextureIdentifier&) override {}
  void OnTextureLoadingFailed(const std::string&) override {}

  const std::shared_ptr<CareerChapterUiData>& CurrentChapter() const { return currentChapter; }

 private:
  bool CanSpriteBeSwitched() const;
  void MoveRectTransformOutside();
  void MoveRectTransformInIfNeeded();
  float X() const;
  void SetX(float x);

  engine::Ref<engine::ui::RectTransform> myRectTransform;
  float originX = 0;
  bool initialized_ = false;
  engine::Ref<UICareer3DPage> career3DPageRef;
  std::shared_ptr<engine::Sprite> loadedSprite;
  std::shared_ptr<CareerChapterUiData> currentChapter, loadingChapter;
  bool firstTime = true;
};
