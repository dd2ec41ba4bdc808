#pragma once
// A ball kept past the moment it was looked up (a card, a panel, a routine):
// the balls manager rebuilds its table at every session state, so a ball of
// the table is kept by its id and looked up on each read: the new record
// after a rebuild, none once the ball is gone or without a manager.

#include <cstddef>
#include <cstdint>
#include <optional>

class BallObj;

class BallById {
 public:
  BallById() = default;
  BallById(std::nullptr_t) {}
  BallById(const BallObj* record);
  BallObj* get() const;
  operator BallObj*() const { return get(); }
  BallObj* operator->() const { return get(); }
  const std::optional<int32_t>& id() const { return id_; }

 private:
  std::optional<int32_t> id_;
  // Set only for a record that is not the table's: it is the caller's own and kept as given.
  BallObj* own_ = nullptr;
};
