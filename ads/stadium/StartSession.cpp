/*
 * Starts the SDK's session with the player's record and the stadium camera, or adds the camera to
 * a session already running. The manager is given the camera first, in both cases, but only if it
 * has none yet. Without a current SDK nothing happens at all.
 */
#include "ads/stadium/StartSession.h"

#include "ads/stadium/FrameplayManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "platform/InStadiumAdsSdk.h"

ENGINE_REGISTER_TYPE(FrameplaySDK::StartSession, engine::MonoBehaviour);

namespace FrameplaySDK {

void StartSession::Start() {
  std::shared_ptr<platform::InStadiumAdsSdk> sdk = platform::InStadiumAdsSdk::Current();
  if (!sdk) return;
  const int64_t camera = Camera ? Camera->GetInstanceID() : 0;
  // The session may have started at sign-in, before any stadium had a camera.
  if (Camera)
    if (FrameplayManager* manager = FrameplayManager::Get(); manager != nullptr && manager->Camera() == nullptr)
      manager->SetCamera(Camera.get());
  // The running session keeps the player record it was started with; this component's player
  // fields are then unused. A missing camera is passed as 0.
  if (sdk->SessionStarted()) {
    sdk->RegisterCamera(camera);
    return;
  }
  platform::InStadiumAdsSdk::PlayerRecord player;
  player.age = _playerAge;
  player.gender = _playerGender;
  player.language = _playerLanguage;
  player.id = _playerId;
  sdk->StartSession(false, player, camera);
}

void StartSession::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Camera", Camera);
  v.Field("_playerAge", _playerAge);
  v.Field("_playerGender", _playerGender);
  v.Field("_playerLanguage", _playerLanguage);
  v.Field("_playerId", _playerId);
}

}  // namespace FrameplaySDK
