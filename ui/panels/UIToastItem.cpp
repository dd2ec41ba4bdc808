/*
 * Shows queued toasts one after another, driven by Update. The front of the queue is the toast on
 * screen while the showing flag is set, and it leaves the queue only when its clip has ended, so
 * its id is refused until then. Adding a toast switches the object on; an empty queue switches it
 * off again if the object is set up that way.
 */
#include "ui/panels/UIToastItem.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "platform/Utf8.h"
#include "ui/shell/LocalizedText.h"

namespace {

const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Length as the phone's strings count it: UTF-16 code units.
size_t Utf16Length(const std::string& text) {
  size_t units = 0;
  // The decoder moves pos forward. A code point above 0xFFFF needs two units, so "é" counts 1 and
  // U+1F600 counts 2.
  for (size_t pos = 0; pos < text.size();) units += platform::Utf8::DecodeCodePoint(text, pos) > 0xFFFF ? 2 : 1;
  return units;
}

}  // namespace

// The text is looked up with the member id, which is declared first and so already set; id_ has
// been moved from by then.
UIToastItem::ToastData::ToastData(std::string id_, const std::string& text_, engine::Color color_, bool useOutline_,
                                  engine::Color outlineColor_)
    : id(std::move(id_)),
      text(text_.empty() ? UIDynamic::LocalizedText(id) : text_),
      color(color_),
      useOutline(useOutline_),
      outlineColor(outlineColor_) {}

void UIToastItem::ShowToast(const std::string& id, const std::string& text) {
  ShowToast(id, kWhite, text);
}

void UIToastItem::ShowToast(const std::string& id, engine::Color color, const std::string& text) {
  // Comes before the rest because setting up may switch the object off, and Enqueue has to switch
  // it on after that.
  if (!messageQueue_) Initialze();
  if (id.empty() || HasScheduledToast(id)) return;
  Enqueue(ToastData(id, text, color, false, kWhite));
}

void UIToastItem::ShowToast(const std::string& id, engine::Color color, engine::Color outlineColor,
                            const std::string& text) {
  if (!messageQueue_) Initialze();
  if (id.empty() || HasScheduledToast(id)) return;
  Enqueue(ToastData(id, text, color, true, outlineColor));
}

void UIToastItem::Enqueue(ToastData data) {
  messageQueue_->push_back(std::move(data));
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

bool UIToastItem::HasScheduledToast(const std::string& id) const {
  return messageQueue_ &&
         std::any_of(messageQueue_->begin(), messageQueue_->end(), [&](const ToastData& t) { return t.id == id; });
}

void UIToastItem::Initialze() {
  animator = GetComponent<engine::Animation>();
  PlayClip(HIDE_ANIM);
  // An existing queue marks the component as set up; calling this a second time replaces it with
  // an empty one.
  messageQueue_.emplace();
  if (autoDisable) gameObject()->SetActive(false);
}

void UIToastItem::PlayClip(const char* name) {
  if (engine::Animation* a = animator.get()) a->Play(name);
}

void UIToastItem::Update() {
  if (!messageQueue_) {
    Initialze();
    return;
  }
  std::deque<ToastData>& queue = *messageQueue_;
  if (!queue.empty() && isShowingToast_) {
    engine::Animation* a = animator.get();
    // Without an animator there is no clip to wait for, and the toast is taken down on the next
    // update.
    if (a != nullptr && (a->IsPlaying(SHOW_ANIM) || a->IsPlaying(SHOWSLOW_ANIM))) return;
    isShowingToast_ = false;
    // The next toast is not started here but in the following update, which leaves the hide clip a
    // frame.
    queue.pop_front();
    PlayClip(HIDE_ANIM);
  } else if (!queue.empty()) {
    const ToastData& toast = queue.front();
    size_t length = Utf16Length(toast.text);
    if (engine::ui::Text* label = textShower.get()) {
      label->SetText(toast.text);
      label->SetColor(toast.color);
      length = Utf16Length(label->text());
    }
    if (engine::ui::Outline* outline = textOutline.get()) {
      outline->SetEnabled(toast.useOutline);
      if (toast.useOutline) outline->effectColor = toast.outlineColor;
    }
    // With the default of 60, 59 units take the quick clip and 60 the slow one. The clamp keeps a
    // negative setting from becoming a huge unsigned number; at 0 or below, every toast is slow.
    PlayClip(length < static_cast<size_t>(std::max(0, stringLenthForLongDuration)) ? SHOW_ANIM : SHOWSLOW_ANIM);
    isShowingToast_ = true;
  } else if (autoDisable) {
    gameObject()->SetActive(false);
  }
}

void UIToastItem::OnDisable() {
  // Toasts that are waiting while none is on screen are kept through a switch-off.
  if (!isShowingToast_) return;
  if (messageQueue_) messageQueue_->clear();
  isShowingToast_ = false;
  PlayClip(HIDE_ANIM);
}

void UIToastItem::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("textShower", textShower);
  visitor.Field("textOutline", textOutline);
  visitor.Field("autoDisable", autoDisable);
  visitor.Field("stringLenthForLongDuration", stringLenthForLongDuration);
}

ENGINE_REGISTER_TYPE(UIToastItem, engine::Component);
