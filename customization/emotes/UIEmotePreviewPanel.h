#pragma once
// Plays one emote, usually one the player does not own yet, on a character
// filmed by the panel's own camera into a picture on the panel. Continue
// closes the panel, then runs the caller's callback; close only closes it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "customization/emotes/EmoteSystem.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
namespace ui {
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

class UIEmotePreviewPanel : public UIDynamic::UIDynamicPanel, public EmoteSystem::IEmoteRequestor {
 public:
  engine::Ref<engine::ui::Text> tfEmoteName;
  engine::Ref<engine::ui::Text> tfContinue;
  engine::Ref<engine::ui::RawImage> previewImage;
  engine::Ref<engine::GameObject> loadingGO;
  engine::Color cameraSolidColor{0.02f, 0.15f, 0.12f, 1.0f};

  void Setup(const std::string& emoteToPreview, std::function<void()> onContinue, const std::string& continueTextId);
  void Hide(bool animate) override;
  void Signal_OnButtonClose() override;
  void Signal_OnContinueRelease();
  void OnEmoteReady(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& emoteData) override;
  void OnExitAnimationEnded() override;

  int32_t currentEmoteId = 0;
  std::optional<EmoteConfigData> emoteConfigData;
  std::shared_ptr<EmoteScriptableBase> emoteBundleData;
  // Kept for the panel's life; the camera is made at each opening.
  std::shared_ptr<engine::RenderTexture> renderTexture;
  engine::Camera* PreviewCamera() const { return cameraPreview_.get(); }
  bool Previewing() const { return loop_.has_value(); }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void PreviewEmote();
  void Clear();
  engine::Routine PreviewLoop(std::shared_ptr<EmoteScriptableBase> asset);

  std::function<void()> callbackAction_;
  bool invokeCallback_ = false;
  engine::Ref<engine::Camera> cameraPreview_;
  std::optional<engine::RoutineHandle> loop_;
  std::vector<engine::Ref<engine::GameObject>> actors_;
};
