#include "career/UICareerFriend.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "protocol/friends.pb.h"

ENGINE_REGISTER_TYPE(UICareerFriend, engine::Component);

void UICareerFriend::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("tfStage", tfStage);
}

void UICareerFriend::Setup(const protocol::friend_progress& progress) {
  userId = progress.user_id();
  // The server's 0 means the first stage.
  stage = progress.stage() <= 0 ? 1 : progress.stage();
  if (engine::ui::Text* text = tfStage.get()) text->SetText(std::to_string(stage));
}
