#pragma once
// A friend's slot beside the career map: who stands ahead of or behind the
// chapter on show. Least form: it keeps the friend and the stage and writes
// the stage; the avatar and name come with the friends' pictures.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "protocol/MessagesFwd.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UICareerFriend : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfStage;
  std::string userId;
  int32_t stage = 0;

  void Setup(const protocol::friend_progress& progress);
  void Fields(engine::FieldVisitor& visitor) override;
};
