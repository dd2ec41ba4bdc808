#pragma once
// The 3D event ticket an opened bag shows: it floats up, flies to its place,
// turns like it, waits for the player's tap, then flies off towards the
// page's ticket counter. The bag-opening page creates and drives it.

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animation;
class Rigidbody;
class SpriteRenderer;
class Transform;
}  // namespace engine

class SpecialEventTicketItem : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::Animation> effectAnim, ticketAnim;
  engine::Ref<engine::SpriteRenderer> ticket, ticketBack;

  // Run once, when the last flight nears its end.
  std::function<void()> onAnimationFinish;
  bool canHide = false;
  engine::Vector3 dir{};
  engine::Ref<engine::Transform> destination;
  engine::Vector3 firstPos{};
  bool finished = false;

  void Fields(engine::FieldVisitor& visitor) override;

  void InitPos(engine::Transform* dest, engine::Vector3 startDir);
  void OnShow();
  // The player's tap: handed to the bag page that shows the ticket.
  void OnTicketClick();
  // The bag page lets the ticket go towards `towards` (screen space); not
  // taken before the ticket has arrived.
  void Release(engine::Vector3 towards);
  bool Arrived() const { return arrived_; }

 private:
  static engine::Routine ShowTicket(engine::Ref<SpecialEventTicketItem> self);
  void Spin();
  bool arrived_ = false;
};
