#pragma once
// A sticker button of the grid: a tap sends its sticker; after any sticker
// is sent every shown button is dimmed for the chat's wait and then fades
// back to white.

#include <cstdint>
#include <memory>
#include <string>

#include "customization/stickers/StickersManager.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

class UIClubChatStickerItem : public engine::MonoBehaviour, public StickersManager::IStickerRequestor {
 public:
  int32_t stickerId = 0;
  std::shared_ptr<engine::Sprite> sprite;
  engine::Ref<engine::ui::Image> stickerImage;
  engine::Ref<engine::ui::RectTransform> rectTransform;
  engine::Color disabledColor{1.0f, 1.0f, 1.0f, 0.4f};
  bool canInteract = true;
  // The fade back, in seconds of the game clock.
  float inTime = 0.1f;

  void Setup(int32_t stickerId);
  void EnableStickerInteraction();
  void OnChatStickerSent();
  void OnStickerReady(const std::string& bundleName) override;
  void Signal_OnStickerPressed();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine LerpColor();
  engine::Routine EnableAfter(float seconds);
  void Show(const std::shared_ptr<engine::Sprite>& picture);

  engine::EventToken sentToken_ = 0;
  engine::RoutineHandle wait_{};
  engine::RoutineHandle fade_{};
};
