#include "customization/emotes/UIEmotePreviewPanel.h"

#include <algorithm>
#include <charconv>

#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteUtils.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

void Play(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

std::optional<int32_t> IdOf(const std::string& text) {
  int32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return id;
}

constexpr float kShortestPass = 0.5f;

}  // namespace

void UIEmotePreviewPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("tfEmoteName", tfEmoteName);
  v.Field("tfContinue", tfContinue);
  v.Field("previewImage", previewImage);
  v.Field("loadingGO", loadingGO);
  v.Field("cameraSolidColor", cameraSolidColor);
}

const engine::MessageTable& UIEmotePreviewPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnContinueRelease", &UIEmotePreviewPanel::Signal_OnContinueRelease),
       engine::Message("Signal_OnButtonClose", &UIEmotePreviewPanel::Signal_OnButtonClose)});
  return table;
}

void UIEmotePreviewPanel::Setup(const std::string& emoteToPreview, std::function<void()> onContinue,
                                const std::string& continueTextId) {
  callbackAction_ = std::move(onContinue);
  invokeCallback_ = false;
  exiting = false;
  Play("menu_congratulation_panel");
  Clear();
  const std::optional<int32_t> id = IdOf(emoteToPreview);
  currentEmoteId = id.value_or(0);
  EmoteSystem& emotes = EmoteSystem::Instance();
  emoteConfigData = id ? emotes.GetEmoteConfigData(*id) : std::nullopt;
  emoteBundleData = nullptr;
  if (!emoteConfigData) return;  // no content; the buttons still close the panel
  if (tfEmoteName) tfEmoteName->SetText(LocalizationManager::Localized(emoteConfigData->nameId));
  if (tfContinue) tfContinue->SetText(LocalizationManager::Localized(continueTextId));
  if (!renderTexture) renderTexture = engine::RenderTexture::Create(512, 512, 16, engine::RenderTextureFormat::RGB565);
  if (previewImage) previewImage->SetTexture(renderTexture);
  if (auto asset = emotes.GetEmoteAssetBundle(currentEmoteId, this)) {
    emoteBundleData = asset;
    PreviewEmote();
  } else {
    SetShown(loadingGO, true);
  }
}

void UIEmotePreviewPanel::OnEmoteReady(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& data) {
  if (!gameObject()->activeInHierarchy() || !emoteConfigData || !data) return;
  if (bundleName != emoteConfigData->packageName || data->id != emoteConfigData->tag) return;
  emoteBundleData = data;
  PreviewEmote();
  EmoteSystem::Instance().DeregisterListener(bundleName, this);
}

void UIEmotePreviewPanel::PreviewEmote() {
  SetShown(loadingGO, false);
  if (!cameraPreview_) {
    engine::GameObject* go = engine::GameObject::Create("EmotePreviewCamera");
    cameraPreview_ = go->AddComponent<engine::Camera>();
  }
  engine::Camera* camera = cameraPreview_.get();
  camera->gameObject()->SetActive(true);
  camera->SetFieldOfView(30.0f);
  camera->SetTargetTexture(renderTexture);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(cameraSolidColor);
  loop_ = StartRoutine(PreviewLoop(emoteBundleData));
  if (previewImage) previewImage->SetEnabled(true);
}

engine::Routine UIEmotePreviewPanel::PreviewLoop(std::shared_ptr<EmoteScriptableBase> asset) {
  actors_.clear();
  // The opponent's side acts, so the player's own character stays as it is.
  for (engine::GameObject* actor : EmoteUtils::GetEmoteActors(asset, 0, false)) actors_.emplace_back(actor);
  for (;;) {
    for (const auto& actor : actors_) {
      SetShown(actor, true);
      if (engine::Animator* animator = actor ? actor->GetComponent<engine::Animator>() : nullptr)
        animator->Play(asset->animationState, 0, 0.0f);
    }
    co_await engine::WaitForSeconds{std::max(asset->ClipLengthMax(), kShortestPass)};
  }
}

void UIEmotePreviewPanel::Signal_OnContinueRelease() {
  // A second press comes while the panel exits: the callback runs once.
  if (!UIRoot::IsInputValid() || exiting) return;
  Play("menu_button_collect");
  invokeCallback_ = true;
  if (UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance()) manager->HideLatest(true);
}

void UIEmotePreviewPanel::Signal_OnButtonClose() {
  invokeCallback_ = false;
  UIDynamicPanel::Signal_OnButtonClose();
}

void UIEmotePreviewPanel::Hide(bool animate) {
  UIDynamicPanel::Hide(animate);
  Clear();
}

void UIEmotePreviewPanel::Clear() {
  if (loop_) StopRoutine(*loop_);
  loop_.reset();
  for (const auto& actor : actors_) SetShown(actor, false);
  actors_.clear();
  if (emoteConfigData) EmoteSystem::Instance().DeregisterListener(emoteConfigData->packageName, this);
  if (engine::Camera* camera = cameraPreview_.get()) {
    camera->SetTargetTexture(nullptr);
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    camera->gameObject()->SetActive(false);
  }
}

void UIEmotePreviewPanel::OnExitAnimationEnded() {
  UIDynamicPanel::OnExitAnimationEnded();
  // The next preview films with a fresh camera.
  if (engine::Camera* camera = cameraPreview_.get()) engine::Destroy(camera->gameObject());
  cameraPreview_ = nullptr;
  if (!invokeCallback_) return;
  invokeCallback_ = false;
  if (auto callback = callbackAction_) callback();
}

ENGINE_REGISTER_TYPE(UIEmotePreviewPanel, UIDynamic::UIDynamicPanel);
