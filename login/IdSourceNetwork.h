#pragma once
// An identity source: where a sign-in's token comes from.

#include <functional>
#include <string>

namespace Quillon::RYLoginFlow::IdSources {

class IdSourceNetwork {
 public:
  virtual ~IdSourceNetwork() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::string AuthenticationToken() const = 0;
  // The callback runs when the attempt has ended, successful or not.
  virtual void LogIn(std::function<void()> callback) = 0;
  virtual void LogOut() = 0;
  virtual void UpdateRefreshToken(const std::string& refreshToken) = 0;
};

// Stands for a source that is not registered: ready, never signed in.
class NullIdSourceNetwork : public IdSourceNetwork {
 public:
  bool IsInitialized() const override { return true; }
  bool IsLoggedIn() const override { return false; }
  std::string AuthenticationToken() const override { return std::string(); }
  void LogIn(std::function<void()> callback) override {
    if (callback) callback();
  }
  void LogOut() override {}
  void UpdateRefreshToken(const std::string&) override {}
};

}  // namespace Quillon::RYLoginFlow::IdSources
