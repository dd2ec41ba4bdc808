/*
 * Checks the dive catalogue from two sides: the packaged "dives" file as it ships, and small JSON
 * texts built in memory. The in-memory tests start from one valid document, change it where
 * needed, and hand its dump to Parse, so a failure points at the change. Parse and LoadFile are
 * expected to throw with the source and entry in the message, while Load is expected to log and
 * return an empty catalogue. The fixture's log is therefore part of what is checked, not just its
 * return values.
 */
#include "match/keeper/DiveCatalogue.h"

#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorHash.h"
#include "testing/EngineFixture.h"

namespace {

using nlohmann::json;
using Rerora::Goalkeeper::DiveCatalogue;
using Rerora::Goalkeeper::DiveCatalogueError;
using Rerora::Goalkeeper::GKCellColumn;
using Rerora::Goalkeeper::GKCellRow;

// A valid catalogue with one dive and its twin frame model, joined by clip name "Dive" and by
// frame 20 on both sides. It names no controller, so no animator states are looked up until a test
// adds one. Each call parses afresh, so a test may change its copy freely.
json Minimal() {
  return json::parse(R"({
    "version": 1,
    "animations": [{
      "clipName": "Dive", "canBeMirrored": true,
      "maxMovement": [0.5, 0.3], "minYMovment": -0.2, "minSpeed": 0.8, "maxSpeed": 1.4,
      "hitboxes": [{"frame": 20, "isMain": true,
                    "cells": [{"x": 1, "y": 2, "offsets": {"left": 0.1, "right": 0.2, "top": 0.3, "bottom": 0}}]}]
    }],
    "keeperAnims": [{
      "clipName": "Dive", "canBeMirrored": true,
      "maxPositiveMovement": [0.5, 0.3], "minNegativeMovment": [-0.5, -0.2], "minSpeed": 0.8, "maxSpeed": 1.4,
      "frames": [{"index": 20, "isMain": true,
                  "hitBoxes": [{"scale": 0.12, "offset": [2.1, 1.5, 0.1], "colliderHash": 11}]}]
    }]
  })");
}

class DiveCatalogueTest : public EngineFixture {};

// A warning count of zero matters as much as the error count, since a dive without a frame model
// is only a warning and would still load.
TEST_F(DiveCatalogueTest, PackagedCatalogueLoadsAgainstTheKeeperController) {
  const DiveCatalogue catalogue = DiveCatalogue::Load("dives");
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0u) << "every dive has its frame model";
  ASSERT_FALSE(catalogue.animations.empty());
  EXPECT_EQ(catalogue.controller, "Goalkeeper");

  auto* animator = CreateObject("Keeper")->AddComponent<engine::Animator>();
  ASSERT_TRUE(animator->SetController("Goalkeeper"));
  bool farHigh = false, nearHigh = false;
  // Taken by value because the catalogue is const and Initialize writes the duration.
  for (auto anim : catalogue.animations) {
    SCOPED_TRACE(anim.clipName);
    farHigh = farHigh || anim.clipName == "SaveHigh_Far_03";
    nearHigh = nearHigh || anim.clipName == "SaveHigh_Near_02";
    EXPECT_EQ(anim.nameHash, engine::StringToHash("Base Layer." + anim.clipName));
    EXPECT_EQ(anim.nameHashMirrored, engine::StringToHash("Base Layer." + anim.clipName + "_mirrored"));
    // -1 means the clip length has not been looked up yet; Initialize must replace it from the
    // animator's controller, which is why the animator is set up before the loop.
    EXPECT_EQ(anim.duration, -1.0f);
    anim.Initialize(*animator);
    EXPECT_GT(anim.duration, 0.0f);
    // The touching frame falls inside the clip.
    for (const auto& box : anim.hitboxes) EXPECT_LT(static_cast<float>(box.frame) / 60.0f, anim.duration);
  }
  EXPECT_TRUE(farHigh);
  EXPECT_TRUE(nearHigh);
}

// Walks the whole grid and asks for at least one pose per cell, so that no spot of the goal mouth
// is left without a dive. A mirrored dive serves two columns: a pose in column 1 also counts for
// column 5, because 6 - 5 = 1. Rows have no such twin.
TEST_F(DiveCatalogueTest, PackagedDivesReachEveryCellOfTheGoalMouth) {
  const DiveCatalogue catalogue = DiveCatalogue::Load("dives");
  for (int32_t column = 0; column < static_cast<int32_t>(GKCellColumn::Count); ++column) {
    for (int32_t row = 0; row < static_cast<int32_t>(GKCellRow::Count); ++row) {
      bool reached = false;
      for (const auto& anim : catalogue.animations)
        for (const auto& box : anim.hitboxes)
          for (const auto& cell : box.cells) {
            const int32_t x = static_cast<int32_t>(cell.x);
            reached = reached || (static_cast<int32_t>(cell.y) == row &&
                                  (x == column || (anim.canBeMirrored && x == 6 - column)));
          }
      EXPECT_TRUE(reached) << "column " << column << " row " << row;
    }
  }
  for (const auto& anim : catalogue.animations) EXPECT_NE(catalogue.FindKeeperAnim(anim.clipName), nullptr) << anim.clipName;
}

// minAppVer, extraForce, useBounceForce and boneOffset are absent from the minimal document, so
// their checks see the defaults; the other checks see values read from the text.
TEST_F(DiveCatalogueTest, ReadsEveryFieldAndFillsDefaults) {
  const DiveCatalogue c = DiveCatalogue::Parse(Minimal().dump(), "mini.json");
  ASSERT_EQ(c.animations.size(), 1u);
  const auto& a = c.animations[0];
  EXPECT_TRUE(a.canBeMirrored);
  EXPECT_FLOAT_EQ(a.maxMovement.x, 0.5f);
  EXPECT_FLOAT_EQ(a.minYMovment, -0.2f);
  EXPECT_EQ(a.minAppVer, 1);
  EXPECT_TRUE(a.extraForce.ExactlyEquals({}));
  EXPECT_TRUE(a.useBounceForce.x && a.useBounceForce.y && a.useBounceForce.z);
  ASSERT_EQ(a.hitboxes.size(), 1u);
  const auto& cell = a.hitboxes[0].cells.at(0);
  // Columns are counted from 0 in the file, so x 1 is the enumerator _2, and y 2 is High.
  EXPECT_EQ(cell.x, GKCellColumn::_2);
  EXPECT_EQ(cell.y, GKCellRow::High);
  EXPECT_FLOAT_EQ(cell.offsets.right, 0.2f);
  EXPECT_FLOAT_EQ(cell.offsets.top, 0.3f);
  const auto* twin = c.FindKeeperAnim("Dive");
  ASSERT_NE(twin, nullptr);
  const auto* frame = twin->FindFrame(20);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->hitBoxes->at(0).colliderHash, 11);
  EXPECT_TRUE(frame->hitBoxes->at(0).boneOffset.ExactlyEquals({}));
  // A frame must match exactly; the neighbour of an existing frame is not a substitute.
  EXPECT_EQ(twin->FindFrame(21), nullptr);
}

// Each case spoils one thing in a fresh valid document, so the expected text can only come from
// that change. When adding a rule to the parser, add a row here with the part of the message that
// identifies the entry.
TEST_F(DiveCatalogueTest, BadEntriesAreRefusedNamingFileAndEntry) {
  struct Case {
    const char* name;
    std::function<void(json&)> spoil;
    const char* expected;
  };
  // The expected strings are fragments and may start in the middle of an entry path. Limits are
  // tested at their edge where possible: a speed of exactly 1 is refused on both sides, and a left
  // margin of 0.9 with the existing right margin of 0.2 adds up to 1.1, more than the cell is
  // wide.
  const Case cases[] = {
      {"newer version", [](json& j) { j["version"] = 2; }, "catalogue.version: version 2"},
      {"column past the grid", [](json& j) { j["animations"][0]["hitboxes"][0]["cells"][0]["x"] = 7; },
       "animations[0] \"Dive\".hitboxes[0].cells[0].x: column 7"},
      {"row below the grid", [](json& j) { j["animations"][0]["hitboxes"][0]["cells"][0]["y"] = -1; },
       "cells[0].y: row -1"},
      {"margins swallow the cell",
       [](json& j) { j["animations"][0]["hitboxes"][0]["cells"][0]["offsets"]["left"] = 0.9; },
       "offsets: left and right leave no footprint"},
      {"minimum speed of 1", [](json& j) { j["animations"][0]["minSpeed"] = 1.0; }, "\"Dive\".minSpeed"},
      {"maximum speed of 1", [](json& j) { j["keeperAnims"][0]["maxSpeed"] = 1.0; },
       "keeperAnims[0] \"Dive\".maxSpeed"},
      {"no sideways movement", [](json& j) { j["animations"][0]["maxMovement"] = {0, 0.3}; }, ".maxMovement"},
      {"no downward movement", [](json& j) { j["animations"][0]["minYMovment"] = 0; }, ".minYMovment"},
      {"app version 0", [](json& j) { j["animations"][0]["minAppVer"] = 0; }, ".minAppVer"},
      {"speed as text", [](json& j) { j["animations"][0]["maxSpeed"] = "fast"; }, ".maxSpeed: must be a number"},
      {"no touching pose", [](json& j) { j["animations"][0]["hitboxes"] = json::array(); }, ".hitboxes: is empty"},
      {"misspelt key", [](json& j) { j["animations"][0]["canbemirrored"] = true; },
       "unknown key \"canbemirrored\""},
      {"clip twice",
       [](json& j) {
         // The duplicate lands at index 1, and the message names this second entry rather than the
         // first.
         json copy = j["animations"][0];
         j["animations"].push_back(copy);
       },
       "animations[1] \"Dive\": clipName appears twice"},
      {"touching frame missing in the frame model", [](json& j) { j["animations"][0]["hitboxes"][0]["frame"] = 99; },
       "hitboxes[0].frame: frame 99 has no hit boxes"},
      {"frame model without hit boxes",
       [](json& j) { j["keeperAnims"][0]["frames"][0]["hitBoxes"] = json::array(); }, "frame 20 has no hit boxes"},
      {"hit box without size", [](json& j) { j["keeperAnims"][0]["frames"][0]["hitBoxes"][0]["scale"] = 0; },
       "keeperAnims[0] \"Dive\".frames[0].hitBoxes[0].scale"},
      {"controller without the state", [](json& j) { j["controller"] = "Goalkeeper"; },
       "animations[0] \"Dive\": no state \"Dive\" in controller \"Goalkeeper\""},
      {"unknown controller", [](json& j) { j["controller"] = "NoSuchKeeper"; }, "controller \"NoSuchKeeper\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json j = Minimal();
    c.spoil(j);
    try {
      // If the text is accepted, the failure is recorded and the remaining cases still run.
      DiveCatalogue::Parse(j.dump(), "bad.json");
      ADD_FAILURE() << "accepted";
    } catch (const DiveCatalogueError& e) {
      const std::string what = e.what();
      // rfind with position 0 can match only at the start, so this asks for the source name as a
      // prefix.
      EXPECT_EQ(what.rfind("bad.json: ", 0), 0u) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
    }
  }
  // Text that is not even complete JSON must surface as the catalogue's own error type too, so
  // callers need to catch just one.
  EXPECT_THROW(DiveCatalogue::Parse("{\"version\": 1,", "cut.json"), DiveCatalogueError);
}

TEST_F(DiveCatalogueTest, DiveWithoutFrameModelIsKeptWithAWarning) {
  json j = Minimal();
  j["keeperAnims"] = json::array();
  const DiveCatalogue c = DiveCatalogue::Parse(j.dump(), "mini.json");
  EXPECT_EQ(c.animations.size(), 1u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "\"Dive\": no frame model"));
}

// Covers both ways of failing: Load swallows the error and logs it, LoadFile passes it on.
TEST_F(DiveCatalogueTest, LoadFallsBackToNoDivesOnAMissingOrBadFile) {
  EXPECT_TRUE(DiveCatalogue::Load("no_such_catalogue").animations.empty());
  EXPECT_GE(log().ErrorCount(), 1u);
  // Without clearing, the error from the missing file would still be in the log during the next
  // check.
  log().Clear();
  EXPECT_TRUE(DiveCatalogue::Load("../scenes/match").animations.empty());
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "not a valid asset name"));

  const std::string path = persistentPath() + "/broken.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before LoadFile opens it. The entry has a clip name and nothing else, which lets the message
  // quote "X" while the required fields are missing.
  std::ofstream(path) << R"({"version": 1, "animations": [{"clipName": "X"}]})";
  try {
    DiveCatalogue::LoadFile(path);
    ADD_FAILURE() << "accepted";
  } catch (const DiveCatalogueError& e) {
    EXPECT_NE(std::string(e.what()).find(path + ": animations[0] \"X\""), std::string::npos) << e.what();
  }
}

}  // namespace
