#pragma once
// One player's speech balloon on the reward page: the last phrase or
// emoticon, kept above the character's head.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animation;
class Camera;
namespace ui {
class Image;
class Text;
}
}  // namespace engine

class UIChat : public engine::MonoBehaviour {
 public:
  struct Hooks {
    FK_HOOKS_OF("UIChat::Hooks", Quillon::Core::Area::kCustomisation);
    // The character's head in the world; none without a model.
    FK_STATIC_HOOK(headPosition, std::optional<engine::Vector3>(engine::GameObject* character));
    FK_STATIC_HOOK(isWomanCharacter, bool(engine::GameObject* character));
  };

  engine::Ref<engine::GameObject> character;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::GameObject> Chats, Emoticons;
  engine::Ref<engine::ui::Text> chatText;
  engine::Ref<engine::ui::Image> emoticonImage;
  engine::Ref<engine::Animation> chatAnim, emoticonAnim;
  engine::Vector2 chatBaloonOffset{-7, 5};
  float offsetForWoman = 0.06f;

  // Nothing for -1, and nothing (logged) for an id the chat does not list.
  void Chat(int32_t eChat);
  void SetPositionBaloons();
  void Clear();
  // What the balloon shows now: a text key or an emoticon name; empty when cleared.
  std::string shown;

  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
};
