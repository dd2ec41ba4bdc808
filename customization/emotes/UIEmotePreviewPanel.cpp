/*
 * Shows one emote at a time on a character and films it into a texture on the panel, pass after
 * pass, until the panel goes. Setup keeps the callback; SetupEmote clears what an earlier preview
 * left, looks the emote up and either starts PreviewEmote at once or leaves that to OnEmoteReady.
 * PreviewEmote saves what it borrows from the scene, and Clear gives it back, so whatever the
 * first changes the second has to undo. The callback runs last, from OnExitAnimationEnded, and
 * only after a press on continue.
 */
#include "customization/emotes/UIEmotePreviewPanel.h"

#include "presentation/LightingManager.h"

#include <algorithm>
#include <utility>
#include <charconv>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "customization/BallsManager.h"
#include "customization/character/EyeHandler.h"
#include "customization/character/ObjPresenterManager.h"
#include "customization/character/SlotToCharactersAssociator.h"
#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/equipment/OpponentCustomizationDataManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/emotes/EmoteUtils.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "match/striker/LookAtShotPos.h"
#include "persistence/LocalizationManager.h"
#include "protocol/player.pb.h"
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

// Accepts the text only when all of it is one number that fits 32 bits: "35060" gives 35060, while
// an empty text, "12a" or a number too large gives nothing.
std::optional<int32_t> IdOf(const std::string& text) {
  int32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // For "12a" from_chars reports no error and stops at the "a"; the comparison with the text's end
  // is what refuses it.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return id;
}

// Seconds the loop waits after a pass that had already ended when it was started.
constexpr float kShortestPass = 0.5f;

}  // namespace

void UIEmotePreviewPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("tfEmoteName", tfEmoteName);
  v.Field("tfContinue", tfContinue);
  v.Field("previewImage", previewImage);
  v.Field("loadingGO", loadingGO);
  v.Field("cameraSolidColor", cameraSolidColor);
  v.Field("cameraTemplate", cameraTemplate);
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
  // Stored apart from SetupEmote, which returns early for an unknown emote; the callback is in
  // place even then.
  callbackAction_ = std::move(onContinue);
  SetupEmote(emoteToPreview, continueTextId);
}

void UIEmotePreviewPanel::SetupEmote(const std::string& emoteToPreview, const std::string& continueTextId) {
  // Both flags may be left from the last opening of the same panel. An exiting still true would
  // make continue and close ignore every press.
  invokeCallback_ = false;
  exiting = false;
  Play("menu_congratulation_panel");
  if (Rerora::ObjPresenterManager* presenter = Rerora::ObjPresenterManager::Instance()) {
    presenter->ResetRotInstant();
    presenter->Reset();
  }
  // Has to come before emoteConfigData is replaced, because Clear takes the old package name from
  // it to stop listening for that package.
  Clear();
  const std::optional<int32_t> id = IdOf(emoteToPreview);
  // Unreadable text leaves 0 here, but the lookup below goes by the optional and is skipped, so 0
  // is not looked up as an emote.
  currentEmoteId = id.value_or(0);
  EmoteSystem& emotes = EmoteSystem::Instance();
  emoteConfigData = id ? emotes.GetEmoteConfigData(*id) : std::nullopt;
  emoteBundleData = nullptr;
  if (!emoteConfigData) return;  // no content; the buttons still close the panel
  // The camera is made here, ahead of PreviewEmote, to read its colour before cameraSolidColor
  // covers it. Clear has already put the old colour back on a camera that is being reused.
  if (engine::Camera* camera = MakePreviewCamera()) prevColor = camera->backgroundColor();
  if (tfEmoteName) tfEmoteName->SetText(LocalizationManager::Localized(emoteConfigData->nameId));
  if (tfContinue) tfContinue->SetText(LocalizationManager::Localized(continueTextId));
  if (!renderTexture) renderTexture = engine::RenderTexture::Create(512, 512, 16, engine::RenderTextureFormat::RGB565);
  if (previewImage) previewImage->SetTexture(renderTexture);
  if (Rerora::Lighting::LightingManager* lights = Rerora::Lighting::LightingManager::Instance())
    lights->SetState(Rerora::Lighting::LightStates::Scene3DLerp);
  // Data already in memory plays at once. Otherwise the loading object shows until OnEmoteReady
  // brings the data and PreviewEmote hides it.
  if (auto asset = emotes.GetEmoteAssetBundle(currentEmoteId, this)) {
    emoteBundleData = asset;
    PreviewEmote();
  } else {
    SetShown(loadingGO, true);
  }
}

void UIEmotePreviewPanel::OnEmoteReady(const std::string& bundleName, const std::shared_ptr<EmoteScriptableBase>& data) {
  // An answer can come late, when the panel is hidden or shows another emote. Package name and
  // asset id both have to match the current emote, or the answer is dropped.
  if (!gameObject()->activeInHierarchy() || !emoteConfigData || !data) return;
  if (bundleName != emoteConfigData->packageName || data->id != emoteConfigData->tag) return;
  emoteBundleData = data;
  PreviewEmote();
  EmoteSystem::Instance().DeregisterListener(bundleName, this);
}

// Needs emoteBundleData set and no loop running: it overwrites loop_ and the saved camera parent
// without looking at the old ones. SetupEmote ensures this by calling Clear first.
void UIEmotePreviewPanel::PreviewEmote() {
  SetShown(loadingGO, false);
  engine::Camera* camera = MakePreviewCamera();
  camera->gameObject()->SetActive(true);
  camera->SetFieldOfView(30.0f);
  camera->SetTargetTexture(renderTexture);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(cameraSolidColor);
  // Saved before PreviewLoop moves the rig. A pose already held is kept, since it is the one from
  // before the preview.
  if (engine::Animator* rig = EmoteUtils::CameraEmoteAnimator(); rig != nullptr && !placeholderPose_)
    placeholderPose_ = std::make_pair(rig->transform()->position(), rig->transform()->rotation());
  // Read before the camera moves under the joint; read later, it would be the joint itself, and
  // Clear would leave the camera on the rig.
  previousCameraParent_ = camera->transform()->parent();
  // A victory emote's camera clip carries the camera.
  if (engine::Transform* joint = EmoteUtils::CameraEmoteJoint();
      joint != nullptr && dynamic_cast<const EmoteScriptableVictory*>(emoteBundleData.get()) != nullptr) {
    // An object under a switched-off parent is not active in the hierarchy, so the camera would
    // film nothing there.
    if (engine::Transform* holder = joint->parent(); holder != nullptr && !holder->gameObject()->activeSelf())
      holder->gameObject()->SetActive(true);
    camera->transform()->SetParent(joint);
    // With no offset or turn of its own the camera sits exactly on the joint and follows each move
    // the rig's clip gives it.
    camera->transform()->SetLocalPosition(engine::Vector3::zero());
    camera->transform()->SetLocalRotation(engine::Quaternion::identity());
  }
  loop_ = StartRoutine(PreviewLoop(emoteBundleData));
  if (previewImage) previewImage->SetEnabled(true);
}

// The template places the camera in front of the reward spot, where the
// previewed character stands; a bare camera at the origin would film the goal.
engine::Camera* UIEmotePreviewPanel::MakePreviewCamera() {
  // One camera serves from SetupEmote until the exit animation has ended; OnExitAnimationEnded
  // empties the reference, and the next opening builds another.
  if (cameraPreview_) return cameraPreview_.get();
  engine::GameObject* go = nullptr;
  if (!cameraTemplate.empty()) {
    if (const std::shared_ptr<engine::Template> original = engine::Resources::LoadTemplate(cameraTemplate))
      go = engine::Instantiate(original);
    if (go == nullptr) engine::Debug::LogError("[UIEmotePreviewPanel] camera template \"" + cameraTemplate + "\" not found");
  }
  // Reached when no template is named or the named one gave no object. Together with the added
  // component below it means the method returns a camera in each case, which PreviewEmote relies
  // on without a check.
  if (go == nullptr) go = engine::GameObject::Create("EmotePreviewCamera");
  engine::Camera* camera = go->GetComponent<engine::Camera>();
  if (camera == nullptr) camera = go->AddComponent<engine::Camera>();
  cameraPreview_ = camera;
  return camera;
}

// Runs as a coroutine until Clear stops it or a pass cannot start. The asset is taken by value, so
// the coroutine keeps it alive even when the panel lets go of emoteBundleData.
engine::Routine UIEmotePreviewPanel::PreviewLoop(std::shared_ptr<EmoteScriptableBase> asset) {
  const std::vector<engine::GameObject*> actors = SetupActors(asset);
  engine::Animator* rig = EmoteUtils::CameraEmoteAnimator();
  // Comes after SetupActors, which has moved the first actor to its spot; the rig is placed
  // relative to that. Other kinds of emote leave the rig alone, as their camera does not ride on
  // it.
  if (dynamic_cast<const EmoteScriptableVictory*>(asset.get()) != nullptr && rig != nullptr && !actors.empty())
    rig->transform()->SetPositionAndRotation(actors.front()->transform()->position() + asset->camPreviewOffset,
                                             engine::Quaternion::identity());
  EquipOtherStrikerItems();
  for (;;) {
    // Each pass gets its own flag, shared with its callback. A late callback of an earlier pass
    // can then only set the earlier flag and does not cut the new pass short.
    auto ended = std::make_shared<bool>(false);
    group_ = EmoteUtils::PlayEmotePreview(asset, true, [ended] { *ended = true; });
    if (!group_) co_return;  // broken data, logged: nothing to loop
    PlayCameraEmote(*asset);
    // True when the callback already ran inside PlayEmotePreview; waiting on the flag alone would
    // then give no pause.
    if (*ended) {
      // A pass of no length still takes a while: the loop never spins within one frame.
      engine::WaitForSeconds shortest{kShortestPass};
      co_await shortest;
    } else {
      // Named: a temporary wait in the loop does not outlive its suspension.
      engine::WaitUntil passEnded{[ended] { return *ended; }};
      co_await passEnded;
    }
  }
}

// The opponent's characters act, so the player's own stay as they are.
std::vector<engine::GameObject*> UIEmotePreviewPanel::SetupActors(const std::shared_ptr<EmoteScriptableBase>& asset) {
  const std::vector<engine::GameObject*> actors = EmoteUtils::GetEmoteActors(asset, EmoteUtils::Attacker, false);
  const engine::Transform* spot = EmoteUtils::PlayerRewardSpot();
  engine::Transform* camera = cameraPreview_ ? cameraPreview_->transform() : nullptr;
  for (engine::GameObject* actor : actors) {
    actor->SetActive(true);
    actor->transform()->SetLocalScale(engine::Vector3::one());
    // The head may still follow the last match's shot.
    if (auto* look = actor->GetComponentInChildren<Rerora::Player::LookAtShotPos>(true)) look->RequestReset();
    // Without a reward spot the actors stay where they stand; the rig still follows the first of
    // them.
    if (spot != nullptr) actor->transform()->SetPositionAndRotation(spot->position(), engine::Quaternion::identity());
    if (auto* eyes = actor->GetComponent<EyeHandler>(); eyes != nullptr && camera != nullptr) eyes->LookAtTransform(camera);
  }
  return actors;
}

// The previewed character wears the player's own look and ball, through the
// opponent's half of the slot store.
void UIEmotePreviewPanel::EquipOtherStrikerItems() {
  PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get();
  if (holder == nullptr) return;
  std::string slots;
  if (const auto& active = holder->GetActiveSlotsForPlayer()) {
    // The comma goes in front of each slot but the first: slots 1, 4 and 7 become "1,4,7". With no
    // active slots the text stays empty.
    for (const int32_t slot : *active) slots += (slots.empty() ? "" : ",") + std::to_string(slot);
  }
  protocol::player_customization items;
  protocol::player_customization writings;
  // The ball comes first, from BallsManager and not from the holder's slot data, and is sent even
  // when the opponent has no characters to list.
  protocol::customization_info* ball = items.add_equipped_items();
  ball->set_slot_id(1);
  const BallsManager* balls = BallsManager::Get();
  const BallObj* current = balls != nullptr ? balls->CurrentBall() : nullptr;
  ball->set_equipped_items(current != nullptr ? std::to_string(current->ID) : "");
  const rerora::OpponentCustomizationDataManager* opponent = rerora::OpponentCustomizationDataManager::Get();
  if (SlotToCharactersAssociator* characters = opponent != nullptr ? opponent->MyCharacters.get() : nullptr) {
    for (const CharacterCustomizationHandler* handler : characters->GetAllCustomizationHandlers()) {
      // The slot numbers are those of the opponent's characters, the contents are read from the
      // player's own data. A slot gets one entry in items and one in writings, with an empty text
      // where the holder has nothing.
      for (const int32_t slot : characters->GetAllSlotsForCustomizationHandler(handler)) {
        protocol::customization_info* info = items.add_equipped_items();
        info->set_slot_id(slot);
        info->set_equipped_items(holder->GetDataCSV(slot).value_or(""));
        protocol::customization_info* writing = writings.add_equipped_items();
        writing->set_slot_id(slot);
        writing->set_equipped_items(holder->GetWritingCsv(slot).value_or(""));
      }
    }
  }
  holder->ReadOpponentDataFromServer(slots, items, &writings);
}

void UIEmotePreviewPanel::PlayCameraEmote(const EmoteScriptableBase& asset) {
  const auto* victory = dynamic_cast<const EmoteScriptableVictory*>(&asset);
  if (victory == nullptr) return;
  // A missing clip costs only the camera's motion: the character's pass has already started, and
  // the loop goes on.
  if (!victory->cameraClip) {
    engine::Debug::LogError("Camera clip for emote " + asset.id + " not found");
    return;
  }
  // Started from time zero at each pass, so the camera's clip begins again together with the
  // character's.
  if (engine::Animator* rig = EmoteUtils::CameraEmoteAnimator()) rig->Play("VictoryEmote", -1, 0.0f);
}

void UIEmotePreviewPanel::RestorePlaceholder() {
  engine::Animator* rig = EmoteUtils::CameraEmoteAnimator();
  if (rig != nullptr && placeholderPose_) rig->transform()->SetPositionAndRotation(placeholderPose_->first, placeholderPose_->second);
  // Emptied so that a second call moves nothing and the next preview saves the pose anew.
  placeholderPose_.reset();
}

void UIEmotePreviewPanel::Signal_OnContinueRelease() {
  // A second press comes while the panel exits: the callback runs once.
  if (!UIRoot::IsInputValid() || exiting) return;
  Play("menu_button_collect");
  // Only noted here; OnExitAnimationEnded runs the callback. It is set before HideLatest so that
  // an exit ending within that call would still find it.
  invokeCallback_ = true;
  if (UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance()) manager->HideLatest(true);
}

void UIEmotePreviewPanel::Signal_OnButtonClose() {
  // Already leaving: after continue the caller's callback still has to run.
  if (exiting) return;
  invokeCallback_ = false;
  UIDynamicPanel::Signal_OnButtonClose();
  // SetupActors switched the character on for the preview; closing puts it away again.
  if (engine::Animator* other = EmoteUtils::OpponentStrikerAnimator()) other->gameObject()->SetActive(false);
  GameManager::Services().AnalyticsOnEmoteSeen(currentEmoteId);
}

void UIEmotePreviewPanel::Hide(bool animate) {
  UIDynamicPanel::Hide(animate);
  Clear();
}

// May be called with nothing running, as SetupEmote and Hide both do: each step checks that it has
// something to undo.
void UIEmotePreviewPanel::Clear() {
  // The loop goes first. If the pass were aborted while the loop still waited on it, its end could
  // wake the loop and start another pass.
  if (loop_) StopRoutine(*loop_);
  loop_.reset();
  // Aborting runs the pass's end actions: the characters get their own clips back.
  if (auto group = std::exchange(group_, nullptr)) group->Abort();
  if (emoteConfigData) EmoteSystem::Instance().DeregisterListener(emoteConfigData->packageName, this);
  RestorePlaceholder();
  if (engine::Camera* camera = cameraPreview_.get()) {
    camera->transform()->SetParent(previousCameraParent_.get());
    // The texture outlives the camera and is used again at the next opening, so the camera has to
    // let go of it.
    camera->SetTargetTexture(nullptr);
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    camera->SetBackgroundColor(prevColor);
    camera->gameObject()->SetActive(false);
  }
}

void UIEmotePreviewPanel::OnExitAnimationEnded() {
  UIDynamicPanel::OnExitAnimationEnded();
  // The next preview films with a fresh camera.
  if (engine::Camera* camera = cameraPreview_.get()) engine::Destroy(camera->gameObject());
  // Emptied at once, so that MakePreviewCamera does not pick up a camera already given up for
  // destruction.
  cameraPreview_ = nullptr;
  if (!invokeCallback_) return;
  invokeCallback_ = false;
  // A copy is called, with the flag already cleared: the callback may open the panel again through
  // Setup, which replaces callbackAction_ while the old function is still running.
  if (auto callback = callbackAction_) callback();
}

ENGINE_REGISTER_TYPE(UIEmotePreviewPanel, UIDynamic::UIDynamicPanel);
