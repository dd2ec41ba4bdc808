#pragma once
// The friends on one career stage: a badge with one friend's picture and a
// plus sign when there are more. Tapping it fans the group out into up to
// five pictures around the stage (labels lent from a pool shared by every
// group); one group is open at a time and the other badges fade out meanwhile.
// At the player's current stage the badge sits beside the stage.

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "protocol/friends.pb.h"

namespace engine {
class Camera;
}
class Billboard;
class UIFriendLabel;

class UIFriendsGroup : public engine::MonoBehaviour {
 public:
  struct Combination {
    std::vector<engine::Vector3> localPoses;
    void Fields(engine::FieldVisitor& v);
  };
  static constexpr int32_t kPoolSize = 5;
  static constexpr float kExpandSeconds = 0.25f;
  static constexpr float kCollapseSeconds = 0.12f;
  static constexpr float kOutsideSeconds = 0.5f;
  static constexpr float kInsideDelay = 0.5f;
  // A group waiting to open gives up after this long (the open one collapses in 0.12 s).
  static constexpr float kMaxOpenWait = 2.0f;

  // Shared by every group.
  static inline std::vector<engine::Ref<UIFriendLabel>> labelPool;
  static inline bool willClose = false;
  static inline int32_t currentOpened = -1;
  static inline int32_t nextToOpen = -1;

  std::vector<protocol::friend_progress> friendProgreses;
  bool collapsing = false;
  bool collapsed = true;
  int32_t currentID = -1;
  engine::Vector3 initialPos;
  std::vector<engine::Ref<UIFriendLabel>> allShownLabels;
  engine::Ref<engine::Camera> cam;
  engine::Ref<UIFriendLabel> mainLabel;
  std::string poolTemplate;
  std::vector<Combination> uiCombinations;
  Combination uiCombinationLeft, uiCombinationRight, uiCombinationCurrentStage, uiCombinationCurrentStageRight;
  bool wasClicked = false;
  bool outside = false;
  bool outsideLeft = false;
  engine::Vector2 screenPosNorm;
  engine::Ref<Billboard> billboard;

  void Setup(std::vector<protocol::friend_progress> friends, int32_t id, int32_t outsideLeftHint);
  void MoveOutside(bool value);
  void ForceCollapse();
  void CollapseImediate();
  bool OnFirendLabelClick();
  bool CanShow();
  const Combination& GetOutsideComination() const;
  // The open layout for this many friends (two to five or more).
  const Combination& LayoutFor(int32_t count) const;
  bool IsOpen() const { return currentOpened != -1 && currentOpened == currentID; }
  // Where the main label rests when collapsed.
  engine::Vector3 CollapsedPlace() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Vector2 ViewportPosition() const;
  void FindCamera();
  void ReturnLabels(size_t from);
  static engine::Routine ExpandGroup(engine::Ref<UIFriendsGroup> self);
  static engine::Routine CollapseGroup(engine::Ref<UIFriendsGroup> self);
  static engine::Routine ToggleOutsidePos(engine::Ref<UIFriendsGroup> self, bool value);
  bool labelsMade_ = false;
};
