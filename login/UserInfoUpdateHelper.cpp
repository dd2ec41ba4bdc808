/*
 * Keeps one list of listeners for the whole process, held by raw pointer in the order they joined,
 * and hands each update to them in that order; a listener must therefore leave before it is
 * destroyed.
 */
#include "login/UserInfoUpdateHelper.h"

#include <algorithm>

#include "engine/Engine.h"

namespace {
// Set up during static initialisation, so that an engine reset empties the list and no pointer is
// carried over.
[[maybe_unused]] const bool kResetRegistered =
    (engine::OnEngineReset([] { UserInfoUpdateHelper::RemoveAllListeners(); }), true);
}  // namespace

// Built on first use, so it exists even for a caller in another file's static initialiser.
std::vector<UserInfoUpdateListener*>& UserInfoUpdateHelper::listeners() {
  static std::vector<UserInfoUpdateListener*> list;
  return list;
}

const std::vector<UserInfoUpdateListener*>& UserInfoUpdateHelper::Listeners() { return listeners(); }

void UserInfoUpdateHelper::AddListener(UserInfoUpdateListener* listener) {
  if (listener == nullptr) return;
  auto& list = listeners();
  if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void UserInfoUpdateHelper::RemoveListener(UserInfoUpdateListener* listener) {
  auto& list = listeners();
  const auto found = std::find(list.begin(), list.end(), listener);
  if (found != list.end()) list.erase(found);
}

void UserInfoUpdateHelper::OnUserInfoUpdateReceived(const protocol::user_info_update& data) {
  const std::vector<UserInfoUpdateListener*> pass = listeners();
  for (UserInfoUpdateListener* listener : pass) {
    // One that left during this pass is not called (it may be gone).
    const auto& now = listeners();
    // Compares addresses only, so a listener already destroyed is not dereferenced.
    if (std::find(now.begin(), now.end(), listener) == now.end()) continue;
    listener->OnUserInfoUpdateReceived(data);
  }
}
