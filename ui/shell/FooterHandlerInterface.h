#pragma once
// A page that borrows the lobby's footer: it asks FooterManager::Setup for the
// bar when it shows, gives it back with HideBar when it hides, and receives
// the bar's clicks while it holds it.

#include "engine/Behaviour.h"

class FooterHandlerInterface {
 public:
  virtual ~FooterHandlerInterface() = default;
  // meant: nothing (the bar asks nothing of a page before Setup)
  virtual void Initialize() {}
  virtual void Setup() = 0;
  virtual void OnHide() = 0;
  virtual void OnHomeClick(engine::Object* sender) = 0;
  virtual void OnFriendClick(engine::Object* sender) = 0;
  virtual void OnCustomizeClick(engine::Object* sender) = 0;
  virtual void OnShopClick(engine::Object* sender) = 0;
  virtual void OnLeaderboardClick(engine::Object* sender) = 0;
  virtual void OnClubsClick(engine::Object* sender) = 0;
};
