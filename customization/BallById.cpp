/*
 * Splits ball records into those of the manager's table, kept by id, and others, kept by pointer.
 */
#include "customization/BallById.h"

#include "customization/BallsManager.h"

BallById::BallById(const BallObj* record) {
  if (record == nullptr) return;
  id_ = record->ID;
  BallsManager* balls = BallsManager::Get();
  if (balls == nullptr || balls->GetBallForDataAccess(record->ID) != record) own_ = const_cast<BallObj*>(record);
}

BallObj* BallById::get() const {
  // With no id own_ is null, so the result is null too.
  if (!id_ || own_ != nullptr) return own_;
  BallsManager* balls = BallsManager::Get();
  return balls != nullptr ? balls->GetBallForDataAccess(*id_) : nullptr;
}
