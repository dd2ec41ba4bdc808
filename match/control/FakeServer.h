#pragma once
// The in-process server of matches against a computer opponent. So far only
// what the game controller switches; the bot's answers come with the match
// control area.

class FakeServer {
 public:
  // The single fake server; reset when the engine is torn down.
  static FakeServer& Instance();

  // The first match after the tutorial is being played.
  bool firstMatchAfterTutorial = false;
  bool botActive = false;

  void ActivateBot(bool active) { botActive = active; }
  void EndBotMatch() { botActive = false; }
};
