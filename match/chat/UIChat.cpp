/*
 * Turns a chat id into what one balloon displays. Chat looks up the id's name in ChatManager,
 * places the balloon, then shows either the emoticon object or the text object and restarts its
 * animation. The name alone decides between the two. `shown` records the result and is emptied by
 * Clear.
 */
#include "match/chat/UIChat.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/chat/ChatManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIChat, engine::Component);

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Stopped first, so a message that arrives while the last one is still animating starts from the
// beginning.
void PlayFromStart(const engine::Ref<engine::Animation>& animation) {
  if (!animation) return;
  animation->Stop();
  animation->Play();
}

}  // namespace

void UIChat::Start() { Clear(); }

void UIChat::Clear() {
  Show(Chats, false);
  Show(Emoticons, false);
  shown.clear();
}

void UIChat::Chat(int32_t eChat) {
  // The menu passes -1 for a message the derision filter hides; the balloon keeps what it showed
  // before.
  if (eChat == -1) return;
  const std::optional<std::string> name = ChatManager::ChatIdName(eChat);
  if (!name) {
    engine::Debug::LogWarning("[UIChat] chat id " + std::to_string(eChat) + " is not a known phrase; nothing shown");
    return;
  }
  SetPositionBaloons();
  // Both go off first, so a phrase that follows an emoticon never appears together with it.
  Show(Chats, false);
  Show(Emoticons, false);
  if (name->find("emoticon") != std::string::npos) {
    if (emoticonImage) {
      const UIData* data = UIData::Get();
      if (data != nullptr) emoticonImage->SetSprite(data->GetEmoticon(*name));
      emoticonImage->SetNativeSize();
    }
    Show(Emoticons, true);
    PlayFromStart(emoticonAnim);
    shown = *name;
    return;
  }
  std::string key = *name;
  // Both phrase sets share the duel's texts.
  if (!ChatManager::chatForSpecificGameplay) {
    // For example, chat_sr_3 becomes chat_fk_3.
    const size_t at = key.find("sr");
    if (at != std::string::npos) key.replace(at, 2, "fk");
  }
  const LocalizationManager* localization = LocalizationManager::Instance();
  if (chatText) chatText->SetText(localization != nullptr ? localization->GetLocaleString(key) : key);
  Show(Chats, true);
  PlayFromStart(chatAnim);
  // Holds the key, not the translated text, so it does not depend on the language.
  shown = key;
}

void UIChat::SetPositionBaloons() {
  if (!character || !camera) return;
  std::optional<engine::Vector3> head =
      Hooks::headPosition ? Hooks::headPosition(character.get()) : std::optional(character->transform()->position());
  // Without a head position the balloon stays where it was.
  if (!head) return;
  if (Hooks::isWomanCharacter && Hooks::isWomanCharacter(character.get())) head->y -= offsetForWoman;
  const engine::Vector3 screen = camera->WorldToScreenPoint(*head);
  const engine::ui::Canvas* canvas = GetComponentInParent<engine::ui::Canvas>();
  // Screen pixels are divided by the canvas scale to get canvas units: x = 960 at scale 2 gives
  // 480. Without a usable canvas the scale counts as 1.
  const float scale = canvas != nullptr && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform()))
    rect->SetAnchoredPosition(engine::Vector2{screen.x / scale, screen.y / scale} + chatBaloonOffset);
}

void UIChat::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("character", character);
  v.Field("camera", camera);
  v.Field("Chats", Chats);
  v.Field("Emoticons", Emoticons);
  v.Field("chatText", chatText);
  v.Field("emoticonImage", emoticonImage);
  v.Field("chatAnim", chatAnim);
  v.Field("emoticonAnim", emoticonAnim);
  v.Field("chatBaloonOffset", chatBaloonOffset);
  v.Field("offsetForWoman", offsetForWoman);
}
