/*
 * Checks the controller parser from both sides: one document that uses every section of the
 * format, and a table of broken ones that must each be refused with a fitting message. Two further
 * tests go through LoadFile and so touch the disk, one with the game's own popup controller and
 * one with a path that does not exist. The inline documents need no files, so only those two
 * depend on where the source tree lies.
 */
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/animation/AnimatorHash.h"

namespace engine {
namespace {

// Root of the source tree for tests that read data files. Without the environment variable it is
// the working directory, so the tests then have to be started from the root of the tree.
std::string SourceDir() {
    const char* dir = std::getenv("FREEKICK_SOURCE_DIR");
    return dir != nullptr ? dir : ".";
}

// The document has no "name", lists events out of time order and gives the first layer a weight of
// 0.2, so that defaults, sorting and the fixed first weight are tested along with the plain
// values.
TEST(AnimatorController, ParsesEveryPartOfTheFormat) {
    auto c = AnimatorController::Parse(R"({
      "parameters": [
        {"name": "open", "type": "Bool", "default": true},
        {"name": "speed", "type": "Float", "default": 0.5},
        {"name": "count", "type": "Int", "default": -3},
        {"name": "hit", "type": "Trigger"}
      ],
      "clips": [
        {"name": "Idle", "length": 1.5, "loop": true},
        {"name": "Kick", "length": 0.5,
         "events": [{"time": 0.4, "function": "B", "string": "x"}, {"time": 0.1, "function": "A", "int": 7}]}
      ],
      "layers": [
        {"name": "Base Layer", "defaultState": "Idle", "weight": 0.2,
         "anyState": [{"to": "Kick", "conditions": [{"parameter": "hit", "mode": "If"}], "canTransitionToSelf": true}],
         "states": [
           {"name": "Idle", "tag": "Calm", "clip": "Idle", "speed": 2,
            "transitions": [{"to": "Kick", "conditions": [{"parameter": "count", "mode": "Equals", "threshold": 2}],
                             "hasExitTime": true, "exitTime": 0.5, "duration": 0.25, "fixedDuration": false}]},
           {"name": "Kick", "clip": "Kick", "behaviours": ["Foo"],
            "transitions": [{"to": "Exit", "hasExitTime": true}]}
         ]},
        {"name": "Head", "defaultState": "Look", "weight": 0.5, "ikPass": true, "states": [{"name": "Look"}]}
      ]
    })", "inline/Test.json");

    // Taken from the stem of "inline/Test.json", the source passed as second argument; no such
    // file is opened.
    EXPECT_EQ(c->name(), "Test");
    // Sizes are checked with ASSERT, which ends the test, because the lines after it index into
    // the list.
    ASSERT_EQ(c->parameters.size(), 4u);
    EXPECT_TRUE(c->parameters[0].defaultBool);
    EXPECT_FLOAT_EQ(c->parameters[1].defaultFloat, 0.5f);
    EXPECT_EQ(c->parameters[2].defaultInt, -3);
    EXPECT_EQ(c->parameters[3].type, AnimatorControllerParameterType::Trigger);

    ASSERT_EQ(c->clips.size(), 2u);
    EXPECT_TRUE(c->clips[0]->isLooping());
    // The file gives the times 0.4 and 0.1, so "A" at 0.1 has to come first although it is written
    // second.
    ASSERT_EQ(c->clips[1]->events.size(), 2u);
    EXPECT_EQ(c->clips[1]->events[0].functionName, "A");  // sorted by time
    EXPECT_EQ(c->clips[1]->events[0].argument, AnimationEvent::Argument::Int);
    EXPECT_EQ(c->clips[1]->events[1].stringParameter, "x");

    ASSERT_EQ(c->layers.size(), 2u);
    const auto& base = c->layers[0];
    EXPECT_FLOAT_EQ(base.defaultWeight, 1.0f);  // the first layer always weighs 1
    EXPECT_FLOAT_EQ(c->layers[1].defaultWeight, 0.5f);
    EXPECT_TRUE(c->layers[1].ikPass);
    const auto& idle = base.states[0];
    // State hashes are compared with StringToHash of the expected text, which pins down the
    // "<layer>.<state>" form of the path without writing hash values into the test.
    EXPECT_EQ(idle.fullPathHash, StringToHash("Base Layer.Idle"));
    EXPECT_EQ(idle.nameHash, StringToHash("Idle"));
    EXPECT_EQ(idle.tagHash, StringToHash("Calm"));
    EXPECT_FLOAT_EQ(idle.speed, 2.0f);
    ASSERT_EQ(idle.transitions.size(), 1u);
    const auto& t = idle.transitions[0];
    // "Kick" is the second state, index 1, and stands after "Idle" in the file, so this also
    // covers a transition to a state that was not yet read.
    EXPECT_EQ(t.destination, 1);
    EXPECT_TRUE(t.hasExitTime);
    EXPECT_FLOAT_EQ(t.exitTime, 0.5f);
    EXPECT_FALSE(t.fixedDuration);
    EXPECT_EQ(t.conditions[0].mode, AnimatorConditionMode::Equals);
    EXPECT_FLOAT_EQ(t.conditions[0].threshold, 2.0f);
    EXPECT_EQ(base.states[1].transitions[0].destination, AnimatorTransition::kExit);
    EXPECT_EQ(base.states[1].behaviours, std::vector<std::string>{"Foo"});
    ASSERT_EQ(base.anyStateTransitions.size(), 1u);
    EXPECT_TRUE(base.anyStateTransitions[0].canTransitionToSelf);
    // Short name and full path must lead to the same index, while a state of the other layer must
    // not be found through this one.
    EXPECT_EQ(base.FindState(StringToHash("Kick")), 1);
    EXPECT_EQ(base.FindState(StringToHash("Base Layer.Kick")), 1);
    EXPECT_EQ(base.FindState(StringToHash("Head.Look")), -1);
}

// Each case pairs a document with a piece of the message it must cause. Parsing stops at the first
// fault, so a case should contain just one, or an earlier check may answer in place of the one
// meant.
TEST(AnimatorController, RefusesMalformedDataNamingTheFault) {
    // A valid layer for the cases about parameters and clips. With it the rest of the document is
    // in order, so the fault under test is the only one. The closing brace is added by each case.
    const std::string okLayer =
        R"("layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A"}]}])";
    // The expected texts are fragments, so the wording around them may change, but rewording the
    // part quoted here means changing the table too.
    const std::string cases[][2] = {
        {"{", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"layers": []})", "at least one layer"},
        {R"({"layres": []})", "unknown key \"layres\""},
        {R"({"parameters": [{"name": "p", "type": "Double"}], )" + okLayer + "}", "unknown parameter type"},
        {R"({"parameters": [{"name": "p", "type": "Bool"}, {"name": "p", "type": "Int"}], )" + okLayer + "}",
         "duplicate parameter"},
        {R"({"clips": [{"name": "c", "length": -1}], )" + okLayer + "}", "length is negative"},
        {R"({"clips": [{"name": "c", "length": 1, "events": [{"time": 2, "function": "f"}]}], )" + okLayer + "}",
         "outside the clip"},
        {R"({"clips": [{"name": "c", "length": 1, "events": [{"time": 0, "function": "f", "int": 1, "float": 2}]}], )" +
             okLayer + "}",
         "at most one argument"},
        {R"({"layers": [{"name": "L", "defaultState": "B", "states": [{"name": "A"}]}]})", "unknown defaultState"},
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A"}, {"name": "A"}]}]})",
         "duplicate state"},
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A", "clip": "none"}]}]})",
         "unknown clip"},
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A",
            "transitions": [{"to": "B", "hasExitTime": true}]}]}]})",
         "unknown destination state \"B\""},
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A",
            "transitions": [{"to": "A"}]}]}]})",
         "needs conditions or an exit time"},
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A",
            "transitions": [{"to": "A", "hasExitTime": true, "conditions": [{"parameter": "x", "mode": "If"}]}]}]}]})",
         "unknown parameter \"x\""},
        {R"({"parameters": [{"name": "f", "type": "Float"}],
            "layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "f", "mode": "If"}]}]}]}]})",
         "If/IfNot need a Bool or Trigger"},
        {R"({"parameters": [{"name": "f", "type": "Float"}],
            "layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "f", "mode": "Equals", "threshold": 1}]}]}]}]})",
         "Equals/NotEqual need an Int"},
        {R"({"parameters": [{"name": "i", "type": "Int"}],
            "layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "i", "mode": "Greater"}]}]}]}]})",
         "\"threshold\" is missing"},
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A",
            "transitions": [{"to": "A", "hasExitTime": true, "duration": -1}]}]}]})",
         "duration is negative"},
        {R"({"layers": [{"name": "L", "defaultState": "A", "anyState": [{"to": "Exit", "hasExitTime": true}],
            "states": [{"name": "A"}]}]})",
         "cannot lead to Exit"},
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A", "speed": "fast"}]}]})",
         "\"speed\" must be a number"},
        {R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A", "speedParameter": "pace"}]}]})",
         "unknown speed parameter"},
        {R"({"parameters": [{"name": "pace", "type": "Int"}],
            "layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A", "speedParameter": "pace"}]}]})",
         "must be a Float"},
    };
    // Failures are recorded without leaving the loop, so one run shows all the cases that go
    // wrong.
    for (const auto& [text, expected] : cases) {
        try {
            AnimatorController::Parse(text, "bad.json");
            // Reached only when Parse did not throw, which means that the broken document was
            // accepted.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const AnimationDataError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            // With a start position of 0, rfind can match only at the beginning, so this requires
            // the message to start with the source name.
            EXPECT_EQ(std::string(e.what()).rfind("bad.json", 0), 0u) << e.what();
        }
    }
}

// Guards the names in the data file: renaming one of these states or the "entering" parameter
// there fails here.
TEST(AnimatorController, ThePopupControllerOfTheGameLoads) {
    auto c = AnimatorController::LoadFile(SourceDir() + "/data/animators/Popup.json");
    ASSERT_EQ(c->layers.size(), 1u);
    const auto& base = c->layers[0];
    // A successful load guarantees that defaultState is a valid index, so it can be used without a
    // check.
    EXPECT_EQ(base.states[static_cast<size_t>(base.defaultState)].fullPathHash,
              StringToHash("Base Layer.PopupStart"));
    EXPECT_GE(base.FindState(StringToHash("Base Layer.PopupEnter")), 0);
    // Looked up by short name, unlike the line above, so both kinds of lookup run on real data.
    EXPECT_GE(base.FindState(StringToHash("PopupExit")), 0);
    EXPECT_GE(c->FindParameter(StringToHash("entering")), 0);
}

// LoadFile reports a missing file by throwing the same error type as for malformed content, not by
// returning null.
TEST(AnimatorController, AMissingFileIsAnError) {
    EXPECT_THROW(AnimatorController::LoadFile(SourceDir() + "/data/animators/NoSuchController.json"),
                 AnimationDataError);
}

}  // namespace
}  // namespace engine
