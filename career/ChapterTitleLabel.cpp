/*
 * Update compares three chapters each frame: the one the page visualises, currentChapter whose
 * name is on show, and loadingChapter whose flag was last asked for. When the first two agree the
 * label moves home, otherwise it moves out until CanSpriteBeSwitched lets the name and flag
 * change. Initialize has to come first, as it supplies the page, the rect and the home position
 * originX.
 */
#include "career/ChapterTitleLabel.h"

#include "career/UICareer3DPage.h"
#include "config/records/CareerChapterUiData.h"
#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(ChapterTitleLabel, engine::Component);

void ChapterTitleLabel::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("titleText", titleText);
  visitor.Field("titleImage", titleImage);
  visitor.Field("movementSpeed", movementSpeed);
  visitor.Field("isLeftMovement", isLeftMovement);
  visitor.Field("myCanvasGroup", myCanvasGroup);
}

void ChapterTitleLabel::Initialize(UICareer3DPage* page) {
  // The home position is taken once; a later call may find the label part way out, and that place
  // must not become its home.
  if (!initialized_) {
    initialized_ = true;
    myRectTransform = gameObject()->GetComponent<engine::ui::RectTransform>();
    originX = X();
  }
  if (!myCanvasGroup) myCanvasGroup = gameObject()->GetComponent<engine::ui::CanvasGroup>();
  // Lets the next Update switch in place, without sliding out first.
  firstTime = true;
  currentChapter.reset();
  loadingChapter.reset();
  career3DPageRef = page;
}

void ChapterTitleLabel::OnDestroy() {
  // The image cache was handed this object as listener, so its requests must end with it.
  if (DynamicImageCacher* images = DynamicImageCacher::Get()) images->StopAllRequests(this);
}

float ChapterTitleLabel::X() const {
  const engine::ui::RectTransform* rect = myRectTransform.get();
  return rect != nullptr ? rect->anchoredPosition().x : 0.0f;
}

void ChapterTitleLabel::SetX(float x) {
  if (engine::ui::RectTransform* rect = myRectTransform.get()) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

void ChapterTitleLabel::Update() {
  std::shared_ptr<CareerChapterUiData> chapter;
  if (UICareer3DPage* page = career3DPageRef.get()) chapter = page->GetCurrentVisualizedChapter();
  if (!chapter) currentChapter = loadingChapter = nullptr;
  // Set before the switch below, so a label that had no chapter becomes visible one frame after
  // its name is filled in.
  if (engine::ui::CanvasGroup* group = myCanvasGroup.get()) group->SetAlpha(currentChapter ? 1.0f : 0.0f);
  // Also taken when the page returns to the old chapter during the slide out: the label turns back
  // with its name unchanged.
  if (currentChapter && currentChapter == chapter) {
    MoveRectTransformInIfNeeded();
    return;
  }
  if (!loadingChapter || loadingChapter != chapter) {
    loadingChapter = chapter;
    DynamicImageCacher* images = DynamicImageCacher::Get();
    // The former request and sprite are dropped together, so a flag of a chapter scrolled past
    // cannot end up beside the new name.
    if (images != nullptr) images->StopAllRequests(this);
    loadedSprite.reset();
    // The cache answers before the call returns.
    if (chapter && images != nullptr) images->LoadSpriteWithID(this, chapter->FlagUiId);
  }
  if (!CanSpriteBeSwitched()) {
    MoveRectTransformOutside();
    return;
  }
  currentChapter = chapter;
  firstTime = false;
  if (chapter) {
    if (engine::ui::Text* text = titleText.get()) {
      LocalizationManager* texts = LocalizationManager::Instance();
      text->SetText(texts != nullptr ? texts->GetLocaleString(chapter->TextUiId) : chapter->TextUiId);
    }
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* pageObject = root != nullptr ? root->Career3DPage.get() : nullptr;
    if (UICareer3DPage* page = pageObject != nullptr ? pageObject->GetComponent<UICareer3DPage>() : nullptr)
      page->SetStageStarsText(chapter->ID);
  }
  if (loadedSprite)
    if (engine::ui::Image* image = titleImage.get()) image->SetSprite(loadedSprite);
}

void ChapterTitleLabel::OnSpriteLoaded(const DynamicImageCacher::SpriteIdentifier& sprite) {
  loadedSprite = sprite.sprite;
  // Before the switch the sprite is only kept, as the old name is still on show; after it, a late
  // flag goes straight to the image.
  if (currentChapter && currentChapter == loadingChapter)
    if (engine::ui::Image* image = titleImage.get()) image->SetSprite(loadedSprite);
}

bool ChapterTitleLabel::CanSpriteBeSwitched() const {
  const engine::ui::RectTransform* rect = myRectTransform.get();
  const float w = rect != nullptr ? rect->rect().width : 0.0f;
  const float x = X();
  // With originX 0 and a width of 100, a left-moving label is out at x -100 or less, a
  // right-moving one at 100 or more.
  if (isLeftMovement ? x <= originX - w : x >= originX + w) return true;
  return firstTime;
}

void ChapterTitleLabel::MoveRectTransformOutside() {
  const float step = movementSpeed * TimeManager::deltaTime();
  SetX(isLeftMovement ? X() - step : X() + step);
}

void ChapterTitleLabel::MoveRectTransformInIfNeeded() {
  const float step = movementSpeed * TimeManager::deltaTime();
  const float x = X();
  // The clamp stops it at home: from x -10 with a step of 20 it lands on 0, not on 10.
  if (isLeftMovement && x < originX) SetX(std::min(originX, x + step));
  if (!isLeftMovement && x > originX) SetX(std::max(originX, x - step));
}
