/*
 * Keeps the balloon's pointer tip on a point of the anchor element while the body changes size.
 * Setup stores the target position and the chosen tip marker; PlaceOnAnchor turns them into a
 * position, at once and again when Update sees the body resized. Hiding runs through the animator:
 * Hide starts the clip, Update switches the object off once the hidden state is reached, and
 * OnDisable then tells the listeners.
 */
#include "ui/widgets/InfoBalloonImage.h"

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"

using engine::Vector2;
using engine::Vector3;

ENGINE_REGISTER_TYPE(InfoBalloonImage, engine::Component);

void InfoBalloonImage::PlaySwish() {
  const UIRoot* root = UIRoot::Instance();
  const bool vipUp = root != nullptr && root->BecomeVipPanel && root->BecomeVipPanel->gameObject()->activeInHierarchy();
  if (vipUp) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("swish", false);
}

void InfoBalloonImage::Setup(const std::string& text, engine::ui::RectTransform* anchor, engine::Transform* newParent,
                             Vector2 anchorPivot, Vector2 offset, bool upsideDown) {
  if (engine::ui::Text* t = textUI.get()) t->SetText(text);
  const Vector2 anchorSize = anchor != nullptr ? anchor->rect().size() : Vector2::zero();
  // anchorPivot counts from the left and downwards, hence the minus on y: an anchor of 100 by 40
  // with pivot (0.5, 1) and offset (0, 10) gives (50, -30).
  anchoredPos = Vector2{offset.x + anchorSize.x * anchorPivot.x, offset.y - anchorSize.y * anchorPivot.y};
  pivot = upsideDown ? topPivot : bottomPivot;
  anchoredObj = anchor;
  parent = newParent;
  if (engine::Animator* a = animation.get()) a->SetBool("isTop", !upsideDown);
  if (engine::ui::RectTransform* body = content.get()) initialSize = body->rect().size();
  if (engine::ui::RectTransform* top = topTriangle.get()) top->gameObject()->SetActive(upsideDown);
  if (engine::ui::RectTransform* bottom = bottomTriangle.get()) bottom->gameObject()->SetActive(!upsideDown);
  if (anchor != nullptr) transform()->SetParent(anchor, false);
  transform()->SetLocalPosition(Vector3::zero());
  transform()->SetLocalScale(Vector3::one());
  // A width or a timer set during an earlier use would otherwise carry over to this one.
  SetMaxWidth(-1.0f);
  futureHide = -1.0f;
  // The body is pinned at the edge next to the tip, so longer text makes it grow away from the
  // anchor.
  if (engine::ui::RectTransform* body = content.get()) body->SetPivot(Vector2{body->pivot().x, upsideDown ? 1.0f : 0.0f});
  PlaceOnAnchor();
}

void InfoBalloonImage::PlaceOnAnchor() {
  engine::ui::RectTransform* self = thisTransform.get();
  if (self == nullptr) return;
  // anchoredPos is relative to the anchor, so the balloon goes under it while being placed and
  // then moves to the display parent with its world position kept.
  if (engine::ui::RectTransform* anchor = anchoredObj.get()) transform()->SetParent(anchor, false);
  const Vector3 tip = pivot ? pivot->localPosition() : Vector3::zero();
  self->SetAnchoredPosition(anchoredPos - Vector2{tip.x, tip.y});
  if (engine::Transform* p = parent.get()) transform()->SetParent(p, true);
}

void InfoBalloonImage::Hide(float delay) {
  if (delay <= 0.0f) {
    if (engine::Animator* a = animation.get()) a->Play(kHide, 0, 0.0f);
    PlaySwish();
    return;
  }
  futureHide = TimeManager::time() + delay;
}

void InfoBalloonImage::SetColor(engine::Color color) {
  if (engine::ui::Text* t = textUI.get()) t->SetColor(color);
}

void InfoBalloonImage::SetMaxWidth(float width) {
  if (engine::ui::LayoutElement* e = textElement.get()) e->SetPreferredWidth(width);
}

void InfoBalloonImage::OnEnable() {
  if (engine::Animator* a = animation.get()) a->Play(kShow, 0, 0.0f);
  PlaySwish();
}

void InfoBalloonImage::OnDisable() {
  // Hiding an ancestor also leads here; clearing the balloon's own flag keeps it from reappearing
  // with that ancestor after it has gone back to the pool.
  gameObject()->SetActive(false);
  onDisable.Invoke(this);
}

void InfoBalloonImage::Update() {
  if (engine::ui::RectTransform* body = content.get()) {
    const Vector2 size = body->rect().size();
    if ((size - initialSize).sqrMagnitude() >= 1e-10f) {
      initialSize = size;
      PlaceOnAnchor();  // the text reflowed: keep the tip on the anchor point
    }
  }
  engine::Animator* a = animation.get();
  if (a != nullptr && a->GetCurrentAnimatorStateInfo(0).IsName(kHidden)) {
    gameObject()->SetActive(false);  // back to the pool
    return;
  }
  // -1 means no timer is set. A hide clip already running is left alone instead of being
  // restarted.
  if (futureHide != -1.0f && TimeManager::time() > futureHide &&
      !(a != nullptr && a->GetCurrentAnimatorStateInfo(0).IsName(kHide))) {
    futureHide = -1.0f;
    Hide(0.0f);
  }
}

void InfoBalloonImage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("topTriangle", topTriangle);
  v.Field("bottomTriangle", bottomTriangle);
  v.Field("topPivot", topPivot);
  v.Field("bottomPivot", bottomPivot);
  v.Field("content", content);
  v.Field("animation", animation);
  v.Field("textUI", textUI);
  v.Field("textElement", textElement);
}
