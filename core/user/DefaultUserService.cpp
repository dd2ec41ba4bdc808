/*
 * Holds the current user as a plain pointer and tells listeners around a change to another id.
 * SetUser compares ids, then signals, stores and signals again through the static events of
 * UserService. Those events are shared by whichever service is installed, and an engine reset
 * empties them.
 */
#include "core/user/DefaultUserService.h"

#include <optional>
#include <string>

#include "core/user/UserService.h"
#include "engine/Engine.h"

namespace Quillon::User {

namespace {

std::optional<std::string> IdOf(const IUser* user) {
  if (user == nullptr) return std::nullopt;
  return user->UserId();
}

// Each engine start begins without listeners of a change of user.
[[maybe_unused]] const bool kResetRegistered = (engine::OnEngineReset([] {
                                                  UserService::UserWillUpdate().Clear();
                                                  UserService::UserUpdated().Clear();
                                                }),
                                                true);

}  // namespace

void DefaultUserService::SetSelfAsImplementation() { UserService::SetImplementation(this); }

void DefaultUserService::SetUser(IUser* value) {
  // The stored user is asked for its id again here, so it has to outlive its time as the current
  // one.
  if (IdOf(user) == IdOf(value)) return;
  IUser* old = user;
  // Goes out before the store, so listeners still read the old user from this service.
  UserService::SignalUserWillUpdate(old, value);
  user = value;
  UserService::SignalUserUpdated(old, value);
}

engine::Event<IUser*, IUser*>& UserService::UserWillUpdate() {
  static engine::Event<IUser*, IUser*> event;
  return event;
}

engine::Event<IUser*, IUser*>& UserService::UserUpdated() {
  static engine::Event<IUser*, IUser*> event;
  return event;
}

void UserService::SignalUserWillUpdate(IUser* from, IUser* to) {
  if (!UserWillUpdate().Empty()) UserWillUpdate().Invoke(from, to);
}

void UserService::SignalUserUpdated(IUser* from, IUser* to) {
  if (!UserUpdated().Empty()) UserUpdated().Invoke(from, to);
}

}  // namespace Quillon::User
