#include "login/LoginDataPersistence.h"

#include <algorithm>

namespace Quillon::RYLoginFlow::Persistence {

void LoginDataPersistence::Initialize() {
  if (ImplementationIsReady()) {
    LoadAndNotify();
    return;
  }
  RegisterToImplementationReady([this] {
    UnregisterToImplementationReady();
    LoadAndNotify();
  });
}

void LoginDataPersistence::LoadAndNotify() {
  isInitialized_ = true;
  persistedData_ = LoadPersistedData();
  // Last registered first: a listener may unregister itself while notified.
  for (size_t i = listeners_.size(); i > 0; --i) {
    if (i > listeners_.size()) continue;
    listeners_[i - 1]->OnPersistenceDataReady();
  }
}

void LoginDataPersistence::Register(LoginDataPersistenceListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void LoginDataPersistence::Unregister(LoginDataPersistenceListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void LoginDataPersistence::SaveSessionData(IdSource idSource, const std::string& authenticationToken,
                                           const std::string& alternateToken) {
  const bool guestTokenChanged = idSource == IdSource::Guest && authenticationToken != persistedData_.GuestToken;
  bool wrote = false;
  if (idSource != persistedData_.LastUsedIdSource) {
    persistedData_.LastUsedIdSource = idSource;
    SaveLastUsedIdSource(idSource);
    wrote = true;
  }
  if (guestTokenChanged) {
    persistedData_.GuestToken = authenticationToken;
    SaveGuestToken(authenticationToken);
    wrote = true;
  }
  if (!alternateToken.empty()) {
    persistedData_.AlternateToken = alternateToken;
    SaveAlternateToken(alternateToken);
    wrote = true;
  }
  if (wrote) CommitSave();
}

void LoginDataPersistence::OnLogOut() {
  persistedData_.AlternateToken.clear();
  DeleteAlternateToken();
  CommitSave();
}

void LoginDataPersistence::ClearGuestToken() {
  persistedData_.GuestToken.clear();
  DeleteGuestToken();
  CommitSave();
}

void LoginDataPersistence::UpdateAlternateToken(const std::string& token) {
  persistedData_.AlternateToken = token;
  SaveAlternateToken(token);
  CommitSave();
}

void LoginDataPersistence::OnHostChanged() {
  persistedData_.Clear();
  DeleteLastUsedIdSource();
  DeleteGuestToken();
  DeleteFacebookToken();
  DeleteAlternateToken();
  CommitSave();
}

void LoginDataPersistence::OnIncorrectLogin(bool isGuest) {
  if (isGuest) {
    persistedData_.GuestToken.clear();
    DeleteGuestToken();
  } else {
    persistedData_.AlternateToken.clear();
    DeleteFacebookToken();
    DeleteAlternateToken();
  }
  persistedData_.LastUsedIdSource = IdSource::None;
  DeleteLastUsedIdSource();
  CommitSave();
}

}  // namespace Quillon::RYLoginFlow::Persistence
