/*
 * Gives bindings a fixed set of subsystem labels, and a helper that turns a label and a
 * description into one line about what is still missing. The labels are compile-time pointers to
 * string literals, so passing one costs nothing and its text lives as long as the program. Needs
 * builds a new string on each call and leaves both inputs unchanged.
 */
#pragma once
// The subsystems that bind what waits, by the game's own names, for the
// entries of the composition root's list.

#include <string>

namespace freekick::app {

namespace by {
// Needs puts the label first, then a colon and a space: kKick with "ball spin" gives "Kick
// physics: ball spin". The label must not be null, because a std::string is built straight from
// it. Compare labels by their text and not by pointer, since equal literals need not share an
// address.
constexpr const char* kCore = "Application core";
constexpr const char* kLocalization = "Persistence and localization";
constexpr const char* kConnection = "Server connection";
constexpr const char* kDownloads = "Downloads and asset bundles";
constexpr const char* kConfiguration = "Configuration";
constexpr const char* kMatch = "Match control, turns and bots";
constexpr const char* kKick = "Kick physics";
constexpr const char* kPresentation = "Match presentation";
constexpr const char* kShell = "User interface shell and navigation";
constexpr const char* kMatchPages = "Match pages and tutorials";
constexpr const char* kLogin = "Login and account";
constexpr const char* kLobby = "Lobby, options and developer tools";
constexpr const char* kRewards = "Post-match rewards and levels";
constexpr const char* kPrizes = "Prizes, bags, wheel and bonuses";
constexpr const char* kCustomisation = "Customisation catalogue and character model";
constexpr const char* kEquipment = "Equipment and customise page";
constexpr const char* kBalls = "Balls, skills and perks";
constexpr const char* kCareer = "Career and tiers";
constexpr const char* kCareerMap = "Career 3D map";
constexpr const char* kMiniGames = "Mini-game modes";
constexpr const char* kEvents = "Special events framework";
constexpr const char* kCups = "Knockout cups and country competition";
constexpr const char* kLeaderboards = "Leaderboards and leagues";
constexpr const char* kMissions = "Missions and achievements";
constexpr const char* kEmotes = "Emotes and stickers";
constexpr const char* kClubs = "Clubs core and chat";
constexpr const char* kFriends = "Friends, gifts and profiles";
constexpr const char* kPurchases = "In-app purchases";
constexpr const char* kShop = "Shop pages";
constexpr const char* kDeals = "Daily deals, piggy bank and official kits";
// This label and the next are separate subsystems with similar wording, so an entry has to pick
// the one it really waits for.
constexpr const char* kPromotionEngine = "Promotion engine";
constexpr const char* kPromotions = "Game promotions";
constexpr const char* kAdverts = "Adverts";
constexpr const char* kAnalytics = "Game analytics events";
constexpr const char* kPlatform = "Platform services and native bridges";
constexpr const char* kConsents = "Consents, notifications and rules";
}  // namespace by

// "Subsystem: what of it is missing".
inline std::string Needs(const char* subsystem, const std::string& what) { return std::string(subsystem) + ": " + what; }

}  // namespace freekick::app
