/*
 * Holds the display names of the areas as shared string constants. A holder passes one to
 * FK_HOOKS_OF, or a waiting hook names one directly, and the HookSite stores that pointer for
 * listings. The site copies no text, which works because string literals live as long as the
 * program.
 */
#pragma once
// The areas whose bindings answer the framework's hooks, by the names the
// `--unwired` listing prints. The composition root groups its bindings by
// the same names.

namespace Quillon::Core::Area {

// constexpr is needed because FK_HOOKS_OF stores the name in a constexpr member of the holder.
// inline lets many source files include this header and still share one definition of each
// constant.
inline constexpr const char* kCore = "Application core";
inline constexpr const char* kLocalization = "Persistence and localization";
inline constexpr const char* kConnection = "Server connection";
inline constexpr const char* kDownloads = "Downloads and asset bundles";
inline constexpr const char* kConfiguration = "Configuration";
inline constexpr const char* kMatch = "Match control, turns and bots";
inline constexpr const char* kKick = "Kick physics";
inline constexpr const char* kPresentation = "Match presentation";
inline constexpr const char* kShell = "User interface shell and navigation";
inline constexpr const char* kMatchPages = "Match pages and tutorials";
inline constexpr const char* kLogin = "Login and account";
// The hook tests declare their sample holder under this area and compare against the constant, not
// its wording, so the text can change without breaking them.
inline constexpr const char* kLobby = "Lobby, options and developer tools";
inline constexpr const char* kRewards = "Post-match rewards and levels";
inline constexpr const char* kPrizes = "Prizes, bags, wheel and bonuses";
inline constexpr const char* kCustomisation = "Customisation catalogue and character model";
inline constexpr const char* kEquipment = "Equipment and customise page";
inline constexpr const char* kBalls = "Balls, skills and perks";
inline constexpr const char* kCareer = "Career and tiers";
inline constexpr const char* kCareerMap = "Career 3D map";
inline constexpr const char* kMiniGames = "Mini-game modes";
inline constexpr const char* kEvents = "Special events framework";
inline constexpr const char* kCups = "Knockout cups and country competition";
inline constexpr const char* kLeaderboards = "Leaderboards and leagues";
inline constexpr const char* kMissions = "Missions and achievements";
inline constexpr const char* kEmotes = "Emotes and stickers";
inline constexpr const char* kClubs = "Clubs core and chat";
inline constexpr const char* kFriends = "Friends, gifts and profiles";
inline constexpr const char* kPurchases = "In-app purchases";
inline constexpr const char* kShop = "Shop pages";
inline constexpr const char* kDeals = "Daily deals, piggy bank and official kits";
inline constexpr const char* kPromotionEngine = "Promotion engine";
inline constexpr const char* kPromotions = "Game promotions";
inline constexpr const char* kAdverts = "Adverts";
inline constexpr const char* kAnalytics = "Game analytics events";
// GenericEvents::Hooks declares its hooks under this area, so a listing shows them here although
// they reach audio, popups and a match count.
inline constexpr const char* kPlatform = "Platform services and native bridges";
inline constexpr const char* kConsents = "Consents, notifications and rules";

}  // namespace Quillon::Core::Area
