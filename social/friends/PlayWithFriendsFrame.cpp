/*
 * Runs the shared friends manager's update every frame and, on Awake, copies its own timeout into
 * the manager's static one; zero or less leaves the manager's value alone.
 */
#include "social/friends/PlayWithFriendsFrame.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "social/PlayWithFriendsManager.h"

ENGINE_REGISTER_TYPE(PlayWithFriendsFrame, engine::Behaviour);

void PlayWithFriendsFrame::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("friendsRequestTimeoutSeconds", friendsRequestTimeoutSeconds);
}

void PlayWithFriendsFrame::Awake() {
  if (friendsRequestTimeoutSeconds > 0.0f) PlayWithFriendsManager::friendsRequestTimeoutSeconds = friendsRequestTimeoutSeconds;
}

void PlayWithFriendsFrame::Update() { PlayWithFriendsManager::Instance().Update(); }
