#pragma once
// The page "LoginPage": Facebook, Apple (hidden in this game) or guest, or
// play offline. The game falls back to it whenever a sign-in cannot go on.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "login/LoginScreenContent.h"

class UIPage;

class UILoginPage : public engine::MonoBehaviour {
 public:
  // Set with the relogin message when the account signed in elsewhere: the
  // next showing keeps the content hidden.
  static inline bool forceHideAll = false;
  static constexpr const char* PP_LOGIN_GUEST_REQUESTED = "LOGIN_GUEST_REQUESTED";

  LoginScreenContent content;

  // The page of the interface, while it exists.
  static UILoginPage* Instance();

  void OnShow(UIPage* page);
  void Signal_OnHide(UIPage* /*page*/) {}
  void OnBtFacebookLoginRelease();
  void OnBtAppleLoginRelease();
  void OnBtGuestLoginRelease();
  // Also the network-error popup's practise-offline button while this page is up.
  void OnBtOfflineRelease();
  void GoToPageInternal(const std::string& pageName) { content.GoToPageInternal(pageName); }

  // The player's record, customisation and panels as offline play needs them.
  static void SetUpOfflinePlay();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0;
  engine::EventToken exitToken_ = 0;
};
