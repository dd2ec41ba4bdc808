#pragma once
// The gifts tab of the friends page: send gifts, ask for gifts, invite.

#include "engine/Behaviour.h"

class UIPlayWithFriendsSendSection : public engine::MonoBehaviour {
 public:
  void Signal_OnSendClick();
  void Signal_OnRequestClick();
  void Signal_OnInviteClick();
  const engine::MessageTable& Messages() const override;
};
