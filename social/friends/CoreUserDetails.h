#pragma once
// Another player's identity and display name, as the friends and gifts
// features keep them.

#include <optional>
#include <string>

class CoreUserDetails {
 public:
  CoreUserDetails() = default;
  // A missing or empty id is kept as the empty text.
  CoreUserDetails(const std::optional<std::string>& userId, std::string displayName)
      : Id(userId.value_or(std::string())), DisplayName(std::move(displayName)) {}

  std::string Id;
  std::string DisplayName;

  CoreUserDetails Clone() const { return *this; }
  std::string ToString() const { return "[Id: " + Id + ", DisplayName: " + DisplayName + "]"; }
};
