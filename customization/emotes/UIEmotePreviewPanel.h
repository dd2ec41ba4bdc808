#pragma once
// Plays one emote, usually one the player does not own yet, on a character
// filmed by the panel's own camera into a picture on the panel. Continue
// closes the panel, then runs the caller's callback; close only closes it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "customization/emotes/EmoteSystem.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "ui/widgets/AnimationsSyncher.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class Camera;
class GameObject;
class RenderTexture;
class Transform;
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
  // Template the preview camera is made from (name under data/templates).
  std::string cameraTemplate;
  // The preview camera's own background, given back when the preview ends.
  engine::Color prevColor = engine::Color::white();

  void Setup(const std::string& emoteToPreview, std::function<void()> onContinue, const std::string& continueTextId);
  // What every opening shows: the emote's name, the continue text and the preview itself.
  void SetupEmote(const std::string& emoteToPreview, const std::string& continueTextId);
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
  bool Previewing() const { return loop_ && engine::IsRoutineRunning(*loop_); }

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void PreviewEmote();
  void Clear();
  engine::Routine PreviewLoop(std::shared_ptr<EmoteScriptableBase> asset);
  std::vector<engine::GameObject*> SetupActors(const std::shared_ptr<EmoteScriptableBase>& asset);
  void EquipOtherStrikerItems();
  void PlayCameraEmote(const EmoteScriptableBase& asset);
  engine::Camera* MakePreviewCamera();
  void RestorePlaceholder();

  std::function<void()> callbackAction_;
  bool invokeCallback_ = false;
  engine::Ref<engine::Camera> cameraPreview_;
  std::optional<engine::RoutineHandle> loop_;
  // The running pass of the loop.
  std::shared_ptr<AnimationsSyncher::AnimationsGroup> group_;
  engine::Ref<engine::Transform> previousCameraParent_;
  // The emote camera rig's pose before the preview.
  std::optional<std::pair<engine::Vector3, engine::Quaternion>> placeholderPose_;
};
