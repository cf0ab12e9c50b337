#pragma once
// The saved-progress keys of the game. Every key holds a 32-bit integer; a key never written reads
// 0. The spellings are part of the saved data on players' devices: never "correct" them.
#include <string>
#include <string_view>

namespace firebell::keys {

/// Number of the level being played or last chosen (1..5 first mode, 6..9 second; 0 never chosen).
inline constexpr std::string_view levelCondiotions = "levelCondiotions";
/// Highest unlocked level.
inline constexpr std::string_view Level = "Level";
/// In-level rating question: 1 not answered, 2 the player chose to rate.
inline constexpr std::string_view rateUsPop = "rateUsPop";
/// Privacy notice: 1 shown, 2 accepted.
inline constexpr std::string_view privacy = "privacy";
/// Consent to advertising: 1 given.
inline constexpr std::string_view ConsentSet = "ConsentSet";
/// Number of unlocked characters.
inline constexpr std::string_view poniLock = "poniLock";
/// Chosen character, 1-based.
inline constexpr std::string_view currentPoni = "currentPoni";
/// Number of unlocked vehicles.
inline constexpr std::string_view Cars = "Cars";
/// One-time marker of the level-1 excavator position hint.
inline constexpr std::string_view indi2 = "indi2";

/// "rankOfLevel" followed by the level number, no separator.
inline std::string rankOfLevel(int level) {
    return "rankOfLevel" + std::to_string(level);
}

}  // namespace firebell::keys
