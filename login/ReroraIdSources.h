#pragma once
// The game's three identity sources: the guest token kept by the credential
// store, Facebook through ReroraFacebook and Apple through the sign-in wrapper.

#include "login/IdSourceNetwork.h"
#include "login/LoginDataPersistence.h"

namespace ReroraRyLoginFlow::IdSources {

class Guest : public Quillon::RYLoginFlow::IdSources::IdSourceNetwork {
 public:
  explicit Guest(Quillon::RYLoginFlow::Persistence::LoginDataPersistence* persistence) : persistence(persistence) {}
  bool IsInitialized() const override;
  bool IsLoggedIn() const override { return true; }
  std::string AuthenticationToken() const override;
  void LogIn(std::function<void()> callback) override;
  void LogOut() override {}
  void UpdateRefreshToken(const std::string&) override {}

 private:
  Quillon::RYLoginFlow::Persistence::LoginDataPersistence* persistence;
};

class Facebook : public Quillon::RYLoginFlow::IdSources::IdSourceNetwork {
 public:
  bool IsInitialized() const override;
  bool IsLoggedIn() const override;
  std::string AuthenticationToken() const override;
  void LogIn(std::function<void()> callback) override;
  void LogOut() override;
  void UpdateRefreshToken(const std::string&) override {}
};

class Apple : public Quillon::RYLoginFlow::IdSources::IdSourceNetwork {
 public:
  bool IsInitialized() const override;
  bool IsLoggedIn() const override;
  std::string AuthenticationToken() const override;
  void LogIn(std::function<void()> callback) override;
  void LogOut() override;
  void UpdateRefreshToken(const std::string& token) override;
};

}  // namespace ReroraRyLoginFlow::IdSources
