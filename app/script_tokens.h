#pragma once
// Splitting one script line into tokens: bare words (commands, numbers, key names, operators),
// quoted texts ("HUD/pause", with \" and \\ escapes) and vectors in parentheses ((1, 0, 2.5)).
// A '#' outside quotes starts a comment that runs to the end of the line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace app {

struct Token {
    enum class Kind { Word, Text, Vector } kind = Kind::Word;
    /// The word, or the text without its quotes and escapes.
    std::string text;
    /// The numbers of a vector.
    std::vector<double> numbers;
    /// As written, for messages.
    std::string shown;
};

/// The tokens of a line; fails on an unterminated text or a malformed vector.
engine::Result<std::vector<Token>> tokenize(std::string_view line);

/// A whole word as a finite number ("2", "-0.5", "1e3"); nothing otherwise.
std::optional<double> parseNumber(std::string_view word);

}  // namespace app
