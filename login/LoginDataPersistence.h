#pragma once
// The login flow's credential store: the last identity source, the guest
// token and the alternate token, in memory and in the backing store together.

#include <functional>
#include <string>
#include <vector>

#include "login/IdSource.h"

namespace Quillon::RYLoginFlow::Persistence {

struct PersistedData {
  IdSource LastUsedIdSource = IdSource::None;
  std::string GuestToken;
  std::string AlternateToken;
  void Clear() { *this = PersistedData{}; }
};

class LoginDataPersistenceListener {
 public:
  virtual ~LoginDataPersistenceListener() = default;
  virtual void OnPersistenceDataReady() = 0;
};

class LoginDataPersistence {
 public:
  virtual ~LoginDataPersistence() = default;

  bool IsInitialized() const { return isInitialized_; }
  const PersistedData& Data() const { return persistedData_; }

  void Initialize();
  void Register(LoginDataPersistenceListener* listener);
  void Unregister(LoginDataPersistenceListener* listener);

  void SaveSessionData(IdSource idSource, const std::string& authenticationToken) {
    SaveSessionData(idSource, authenticationToken, std::string());
  }
  void SaveSessionData(IdSource idSource, const std::string& authenticationToken, const std::string& alternateToken);
  void OnLogOut();
  void ClearGuestToken();
  void UpdateAlternateToken(const std::string& token);
  void OnHostChanged();
  void OnIncorrectLogin(bool isGuest);
  void OnAppleLoginError() {}
  void OnFacebookLoginError() {}
  void LoadData() { persistedData_ = LoadPersistedData(); }

 protected:
  virtual bool ImplementationIsReady() = 0;
  // The callback is called once when the store becomes ready.
  virtual void RegisterToImplementationReady(std::function<void()> callback) = 0;
  virtual void UnregisterToImplementationReady() = 0;
  virtual PersistedData LoadPersistedData() = 0;
  virtual void SaveLastUsedIdSource(IdSource id) = 0;
  virtual void SaveGuestToken(const std::string& token) = 0;
  virtual void SaveAlternateToken(const std::string& token) = 0;
  virtual void CommitSave() = 0;
  virtual void DeleteLastUsedIdSource() = 0;
  virtual void DeleteGuestToken() = 0;
  virtual void DeleteFacebookToken() = 0;
  virtual void DeleteAlternateToken() = 0;

  PersistedData persistedData_;

 private:
  void LoadAndNotify();

  bool isInitialized_ = false;
  std::vector<LoginDataPersistenceListener*> listeners_;
};

}  // namespace Quillon::RYLoginFlow::Persistence
