#pragma once
// A catalogue item kept past the moment it was looked up (a list cell, a
// page's entries, a reveal): the catalogue makes new records of every item at
// each session start, so an item of the catalogue is kept by its id and looked
// up on each read: the new record, none once the item is gone or without a
// catalogue.

#include <cstddef>
#include <cstdint>
#include <optional>

class CustomizationItemData;

class CustomizationItemById {
 public:
  CustomizationItemById() = default;
  CustomizationItemById(std::nullptr_t) {}
  CustomizationItemById(const CustomizationItemData* record);
  CustomizationItemData* get() const;
  operator CustomizationItemData*() const { return get(); }
  CustomizationItemData* operator->() const { return get(); }
  const std::optional<int32_t>& id() const { return id_; }

 private:
  std::optional<int32_t> id_;
  // Set only for a record that is not the table's: it is the caller's own and kept as given.
  CustomizationItemData* own_ = nullptr;
};
