/*
 * Turns a path and a file's bytes into checked text or a JSON tree, and makes messages fit on one
 * line. The functions share no state: insideFolder judges a path by its spelling, readText loads
 * bytes and parseJson builds the tree. The two readers return a Failure whose message starts with
 * the file's label, rather than letting a standard exception out.
 */
#include "engine/scene/content_files.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine::scene_file {

namespace {
// Larger than any scene we ship by far; protects against reading a wrong, huge file.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
// Printing and copying JSON recurse; a hostile file must not be able to exhaust the stack.
constexpr int kMaxJsonDepth = 256;
// Thrown out of the parser callback to abandon a parse. It does not derive from std::exception, so
// parseJson catches it by its own type.
struct TooDeep {};
}  // namespace

std::optional<std::filesystem::path> insideFolder(const std::filesystem::path& folder,
                                                  std::string_view relative) {
    const std::filesystem::path p(relative);
    // Both root checks are needed: on Windows "C:x" has a root name but no root directory, and
    // "/x" the reverse. Joining either to the folder could discard the folder.
    if (relative.empty() || p.has_root_name() || p.has_root_directory()) return std::nullopt;
    const std::filesystem::path normal = p.lexically_normal();
    // Normalising leaves any unmatched ".." at the front, so testing the first element is enough:
    // "a/../b" becomes "b" and passes, "a/../../b" becomes "../b" and is refused. "a/.." becomes
    // ".", the folder itself.
    if (normal.empty() || *normal.begin() == ".." || normal == ".") return std::nullopt;
    return folder / normal;
}

std::string oneLine(std::string message) {
    // The unsigned parameter keeps UTF-8 bytes from 0x80 up from comparing as negative, and so as
    // control characters.
    if (std::none_of(message.begin(), message.end(),
                     [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        return message;
    std::string out;
    for (const unsigned char c : message) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string label(const std::filesystem::path& file) {
    return file.generic_string();
}

Result<std::string> readText(const std::filesystem::path& file) {
    std::error_code ec;
    const bool regular = std::filesystem::is_regular_file(file, ec);
    if (!regular || ec) return Failure{label(file) + ": cannot read file"};
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return Failure{label(file) + ": cannot read file"};
    if (size > kMaxFileBytes) return Failure{label(file) + ": file is too large"};
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure{label(file) + ": cannot read file"};
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on the output stream, not on this one, so it yields an empty
    // string.
    if (in.bad()) return Failure{label(file) + ": cannot read file"};
    return text.str();
}

Result<nlohmann::json> parseJson(std::string_view text, std::string_view fileLabel) {
    // Returning true keeps every value. Depth 256 still passes; 257 ends the parse before the tree
    // grows deeper.
    auto guard = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(text, guard, true, true);
    } catch (const TooDeep&) {
        return Failure{std::string(fileLabel) + ": values are nested more than " +
                       std::to_string(kMaxJsonDepth) + " levels deep"};
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's message already carries "line L, column C: reason"; keep that part only.
        const std::string what = e.what();
        const size_t at = what.find("line ");
        const std::string reason = at == std::string::npos ? what : what.substr(at);
        return Failure{std::string(fileLabel) + ": " + reason};
    } catch (const std::exception& e) {
        return Failure{std::string(fileLabel) + ": " + e.what()};
    }
}

}  // namespace engine::scene_file
