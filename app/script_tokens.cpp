/*
 * A cursor walks the line once: tokenize looks at the character under it and skips a space, stops
 * at '#', or hands over to readText or readVector, which move the cursor past what they took.
 * Other characters gather into a bare word. The first failure ends the whole line, so the caller
 * gets all its tokens or an error, not a partial list.
 */
#include "app/script_tokens.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Expects i on the opening quote and leaves it just past the closing one.
engine::Result<Token> readText(std::string_view line, size_t& i) {
    const size_t start = i++;
    Token t{Token::Kind::Text, {}, {}, {}};
    while (i < line.size() && line[i] != '"') {
        // The backslash is dropped and the next character taken as it is, so \" does not close the
        // text and \n gives a plain n.
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        t.text += line[i++];
    }
    if (i >= line.size()) return engine::Failure{"a text in quotes is not closed"};
    ++i;
    t.shown = std::string(line.substr(start, i - start));
    return t;
}

engine::Result<Token> readVector(std::string_view line, size_t& i) {
    const size_t start = i;
    const size_t close = line.find(')', i);
    if (close == std::string_view::npos) return engine::Failure{"a ( is not closed"};
    Token t{Token::Kind::Vector, {}, {}, std::string(line.substr(start, close + 1 - start))};
    std::string_view inside = line.substr(start + 1, close - start - 1);
    while (true) {
        const size_t comma = inside.find(',');
        // Without a further comma, npos makes substr take the rest, so the last number needs no
        // special case; "()" yields an empty part and fails.
        std::string_view part = inside.substr(0, comma);
        while (!part.empty() && isSpace(part.front()))
            part.remove_prefix(1);
        while (!part.empty() && isSpace(part.back()))
            part.remove_suffix(1);
        auto n = parseNumber(part);
        if (!n) return engine::Failure{"expected numbers separated by commas in " + t.shown};
        t.numbers.push_back(*n);
        if (comma == std::string_view::npos) break;
        inside.remove_prefix(comma + 1);
    }
    i = close + 1;
    return t;
}

}  // namespace

std::optional<double> parseNumber(std::string_view word) {
    // from_chars refuses a leading '+', which people write for offsets.
    if (word.size() > 1 && word.front() == '+') word.remove_prefix(1);
    double value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Checking ptr rejects "2x", and isfinite rejects "inf" and "nan", which from_chars accepts.
    if (word.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

engine::Result<std::vector<Token>> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (isSpace(c)) {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"' || c == '(') {
            auto t = c == '"' ? readText(line, i) : readVector(line, i);
            if (!t) return engine::Failure{t.error()};
            tokens.push_back(std::move(*t));
        } else {
            const size_t start = i;
            // A quote or parenthesis ends a word even without a space: at(1,2) gives the word "at"
            // and a vector.
            while (i < line.size() && !isSpace(line[i]) && line[i] != '"' && line[i] != '(' &&
                   line[i] != '#')
                ++i;
            std::string word(line.substr(start, i - start));
            tokens.push_back({Token::Kind::Word, word, {}, word});
        }
    }
    return tokens;
}

}  // namespace app
