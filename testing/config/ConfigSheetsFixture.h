#pragma once
// A configuration manager with sheets set straight from a test, for the sheet
// parser tests (header only; not part of the game). Sheets are written as in
// data/config/sheets/: a row maps a column to its plain value, which becomes
// the archive cell {"_value": value}; {"_key": name} stays a reference.

#include <string>
#include <string_view>

#include "config/BuildConfigurationHandling.h"
#include "config/ConfigurationManager.h"
#include "config/ConfigurationServices.h"
#include "config/ReroraABTests.h"
#include "testing/EngineFixture.h"

namespace config_test {

// One sheet's rows turned into archive cells.
inline ConfigValue ToCells(const ConfigValue& rows) {
  const ConfigList* list = rows.AsList();
  if (list == nullptr) return rows;
  ConfigList out;
  for (const ConfigValue& entry : *list) {
    const ConfigRow* row = entry.AsObject();
    if (row == nullptr) {
      out.push_back(entry);
      continue;
    }
    ConfigRow cells;
    for (const auto& [column, value] : row->members()) {
      const ConfigRow* object = value.AsObject();
      if (object != nullptr && object->size() == 1 && object->Contains("_key")) {
        cells.Set(column, value);
      } else {
        ConfigRow cell;
        cell.Set("_value", value);
        cells.Set(column, ConfigValue(std::move(cell)));
      }
    }
    out.push_back(ConfigValue(std::move(cells)));
  }
  return ConfigValue(std::move(out));
}

// Every sheet of an object of sheets turned into archive cells.
inline ConfigRow SheetsToCells(const ConfigRow& sheets) {
  ConfigRow out;
  for (const auto& [name, rows] : sheets.members()) out.Set(name, ToCells(rows));
  return out;
}

// A configuration manager whose sheets come from the test. Its own start-up
// (the version check, then the packaged files read on worker threads) is
// ended as soon as it begins: left to run, it replaces the test's sheets with
// the packaged ones at a frame that depends on the wall clock. A check already
// sent meets a loopback port where nothing listens.
class SheetsConfigurationManager : public ConfigurationManager {
 public:
  void Start() override {
    ConfigurationManager::Start();
    StopAllRoutines();
  }
};

inline ConfigurationManager* AddSheetsConfigurationManager(engine::GameObject& go) {
  BuildConfigurationHandling::contentHostBaseAddress = "http://127.0.0.1:9/config";
  return go.AddComponent<SheetsConfigurationManager>();
}

class SheetsFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    manager = AddSheetsConfigurationManager(*CreateObject("configuration"));
  }
  // Replaces the loaded configuration with these sheets (a JSON object of sheets).
  void Load(std::string_view sheetsJson) {
    ConfigValue parsed = QRT::JSON::Json::Deserialize(sheetsJson);
    ASSERT_NE(parsed.AsObject(), nullptr) << "the fixture's sheets are not a JSON object";
    manager->latestConfiguration = SheetsToCells(*parsed.AsObject());
  }
  // The client's version id becomes `id` (the matrix has one entry per id).
  void ClientVersionId(int32_t id) {
    manager->versionMatrixList.clear();
    for (int32_t i = 0; i <= id; ++i) manager->versionMatrixList.push_back(100 + i);
    Rerora::Config::ConfigurationServices::clientBuildNumber = [id] { return 100 + id; };
  }
  void Groups(const std::vector<ReroraABTests::Registration>& groups) {
    ReroraABTests::Instance()->TreatABTestData(groups);
  }
  size_t Warnings(std::string_view text) { return log().Count(engine::LogLevel::Warning, text); }

  ConfigurationManager* manager = nullptr;
};

}  // namespace config_test
