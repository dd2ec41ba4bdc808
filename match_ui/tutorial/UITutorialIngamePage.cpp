#include "match_ui/tutorial/UITutorialIngamePage.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "match_ui/tutorial/TutorialManager.h"
#include "ui/shell/UIPage.h"

void UITutorialIngamePage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("hand", hand);
  v.Field("description", description);
  v.Field("button", button);
}

void UITutorialIngamePage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) enterToken_ = page->onEnter.Subscribe([this](UIPage*) { EnsureInitialized(); });
}

void UITutorialIngamePage::OnDestroy() {
  if (UIPage* page = page_.get()) page->onEnter.Unsubscribe(enterToken_);
}

void UITutorialIngamePage::EnsureInitialized() {
  if (!initialized) Initialize();
}

void UITutorialIngamePage::Initialize() { initialized = true; }
void UITutorialIngamePage::ShowToolTip(const std::string& /*value*/) { EnsureInitialized(); }
void UITutorialIngamePage::HideToolTip() { EnsureInitialized(); }
void UITutorialIngamePage::ShowHand() { EnsureInitialized(); }
void UITutorialIngamePage::HideHand() { EnsureInitialized(); }
void UITutorialIngamePage::SetHandTrailActive(bool /*val*/) { EnsureInitialized(); }
void UITutorialIngamePage::Animate(engine::Vector2 /*start*/, engine::Vector2 /*end*/, bool /*showTrail*/) {
  EnsureInitialized();
}
void UITutorialIngamePage::EndAnim() { EnsureInitialized(); }

void UITutorialIngamePage::Step() {
  EnsureInitialized();
  if (TutorialManager* manager = TutorialManager::Get()) manager->Step();
}

const engine::MessageTable& UITutorialIngamePage::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Step", &UITutorialIngamePage::Step)});
  return table;
}

ENGINE_REGISTER_TYPE(UITutorialIngamePage, engine::Component);
