/*
 * Translates server categories to names and back through one table, and passes an endpoint's
 * fields to a visitor that either reads or writes them. Both lookups use the table position as the
 * enumerator's number, so table and enum must change together.
 */
#include "config/ServerData.h"

#include <array>

namespace {

// Live is 3 and so takes the fourth entry. A list shorter than the count would still compile and
// end in empty views, which ParseCategory would match to an empty name.
constexpr std::array<std::string_view, ServerData::kCategoryCount> kCategoryNames = {
    "Local",       "Development", "Staging",     "Live",      "Test",        "DevServer5",  "NVirginia", "DevServer7",
    "DevServer8", "DevServer9",  "DevServer10", "Dev_db_nv", "DevServer12", "DevServer13", "Custom",
};

}  // namespace

std::string_view ServerData::CategoryName(ServerCategory category) {
  const auto index = static_cast<int32_t>(category);
  if (index < 0 || index >= kCategoryCount) return {};
  return kCategoryNames[static_cast<size_t>(index)];
}

std::optional<ServerData::ServerCategory> ServerData::ParseCategory(std::string_view name) {
  for (size_t i = 0; i < kCategoryNames.size(); ++i) {
    if (kCategoryNames[i] == name) return static_cast<ServerCategory>(i);
  }
  return std::nullopt;
}

void ServerData::Fields(engine::FieldVisitor& v) {
  // Enums travel as their numbers in scene data.
  auto asInt = [&v](std::string_view name, auto& member) {
    int32_t value = static_cast<int32_t>(member);
    v.Field(name, value);
    // The number is stored without a range check, which is why CategoryName tests its index before
    // using the table.
    if (v.IsReading()) member = static_cast<std::remove_reference_t<decltype(member)>>(value);
  };
  asInt("category", category);
  asInt("defaultForSet1", defaultForSet1);
  asInt("defaultForSet2", defaultForSet2);
  asInt("defaultForSet3", defaultForSet3);
  v.Field("display_name", display_name);
  v.Field("url", url);
  v.Field("server_port", server_port);
  v.Field("local_port", local_port);
}
