#pragma once
// Another player's profile: for a user id (asked of the game server) or for
// the last opponent (the opponent store's profile, made up on the device for
// a computer opponent). Each opening starts the wait afresh; an answer that
// does not come within 10 s of real time leaves the loading look.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "protocol/player.pb.h"
#include "ui/panels/UIScenePanel.h"

class UIUserDataContent;
class UIUserDataHeader;

class UIUserDataPanel : public UIScenePanel {
 public:
  static constexpr float kDataWaitSeconds = 10.0f;

  struct Hooks {
    // Asks the game server for a player's profile (even during a bot match).
    std::function<void(const std::string& userId)> requestUserInfo;
    // The popup was filled; `madeUp` for a computer opponent's profile made on the device.
    std::function<void(const UIUserDataPanel&, bool madeUp)> filled;
  };
  static Hooks& hooks();

  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

  void OnShow(const std::string& user, bool hideNumber, bool forceSameClub, bool hidePerks);
  void OnHide() override;
  void Signal_OnClose(bool isForced) {
    forcedClose = isForced;
    OnHide();
  }
  // The close button: the interface closes the popup.
  void Signal_OnCloseRelease();
  // A successful user-info answer while the popup is shown.
  void OnDataReceived(const protocol::user_data& data);

  bool Filled() const { return filled_; }
  bool Waiting() const { return routineRunning_; }

  std::string userId;
  protocol::user_data userData;
  bool dataReceived = false;
  float requestTime = 0;
  bool hideNumbers = true;
  bool forceIsInSameClub = false;
  bool hidePerksInfo = false;
  bool forcedClose = false;
  engine::Ref<UIUserDataContent> userDataContent;
  engine::Ref<UIUserDataHeader> userDataHeader;

 private:
  static engine::Routine DataRoutine(UIUserDataPanel* self, uint64_t run);
  void Fill(bool opponent, bool madeUp);

  engine::RoutineHandle dataRoutine_{};
  bool routineRunning_ = false;
  bool filled_ = false;
  uint64_t run_ = 0;
};
