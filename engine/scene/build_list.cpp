/*
 * Turns the text of a build list into entries that can be looked up by index or by name. The
 * readers lead into one another: a folder gives a file, the file gives text, and parse does all
 * the checking. Parsing stops at the first fault and returns a Failure, so a caller gets either a
 * complete list or none. Each entry is compared with those accepted before it, which is how names
 * and indices stay unique.
 */
#include "engine/scene/build_list.h"

#include "engine/scene/content_files.h"
#include "engine/scene/field_values.h"

namespace engine {

using namespace scene_file;

Result<BuildList> BuildList::read(const std::filesystem::path& contentFolder) {
    return readFile(contentFolder / "build.json");
}

Result<BuildList> BuildList::readFile(const std::filesystem::path& file) {
    auto text = readText(file);
    if (!text) return Failure{text.error()};
    return parse(*text, label(file));
}

Result<BuildList> BuildList::parse(std::string_view text, const std::string& fileLabel) {
    auto parsed = parseJson(text, fileLabel);
    if (!parsed) return Failure{parsed.error()};
    const nlohmann::json& doc = *parsed;
    // Puts every message in the same form, "file: where: message"; where is left out for faults of
    // the document as a whole.
    auto refuse = [&](const std::string& where, const std::string& message) {
        return Failure{oneLine(fileLabel + ": " + (where.empty() ? "" : where + ": ") + message)};
    };
    if (!doc.is_object() || !doc.contains("scenes"))
        return refuse("", "expected {\"scenes\": [...]}");
    // Unknown keys are refused, so a misspelt key is noticed instead of being ignored.
    for (const auto& item : doc.items())
        if (item.key() != "scenes") return refuse("", "unknown key \"" + item.key() + "\"");
    const auto& scenes = doc["scenes"];
    if (!scenes.is_array())
        return refuse("key \"scenes\"", "expected an array, got " + shown(scenes));

    BuildList list;
    for (size_t i = 0; i < scenes.size(); ++i) {
        const auto& e = scenes[i];
        std::string where = "scene #" + std::to_string(i);
        if (!e.is_object()) return refuse(where, "expected a scene entry, got " + shown(e));
        std::string error;
        BuildEntry entry;
        // error stays empty when the key is absent, which separates a missing name from one of the
        // wrong type. The name is read before the other keys so that later messages can quote it.
        auto name = e.contains("name") ? readString(e["name"], error) : std::nullopt;
        if (!name || name->empty())
            return refuse(where, error.empty() ? "missing \"name\"" : "key \"name\": " + error);
        entry.name = *name;
        where = "scene \"" + entry.name + "\"";
        for (const auto& item : e.items())
            if (item.key() != "name" && item.key() != "index" && item.key() != "file")
                return refuse(where, "unknown key \"" + item.key() + "\"");
        // Without the key the index stays -1. A written negative is refused, so a negative index
        // in the list can only mean "by name only".
        if (e.contains("index")) {
            auto index = readInt(e["index"], error);
            if (!index) return refuse(where + ", key \"index\"", error);
            if (*index < 0) return refuse(where + ", key \"index\"", "the index must be 0 or more");
            entry.index = *index;
        }
        auto file = e.contains("file") ? readString(e["file"], error) : std::nullopt;
        if (!file)
            return refuse(where, error.empty() ? "missing \"file\"" : "key \"file\": " + error);
        // Given an empty folder, the check works on the relative path alone and the stored path
        // stays relative to the content folder. generic_string writes it with forward slashes on
        // every platform.
        const auto inside = insideFolder({}, *file);
        if (!inside) return refuse(where, "file \"" + *file + "\" is outside the content folder");
        entry.file = inside->generic_string();
        // The list holds only earlier entries here, so of two scenes with one name the second is
        // refused.
        if (const BuildEntry* other = list.find(entry.name); other)
            return refuse(where, "the name is used twice");
        // Entries without an index are left out of the comparison, as several of them may share
        // the -1.
        if (entry.index >= 0)
            if (const BuildEntry* other = list.find(entry.index))
                return refuse(where, "index " + std::to_string(entry.index) +
                                         " is also used by \"" + other->name + "\"");
        list.entries_.push_back(std::move(entry));
    }
    return list;
}

// The early return matters: without it, find(-1) would return the first scene that has no index.
// The pointer refers into the list and is valid only as long as the list lives unchanged.
const BuildEntry* BuildList::find(int index) const {
    if (index < 0) return nullptr;
    for (const auto& e : entries_)
        if (e.index == index) return &e;
    return nullptr;
}

// Compares the name exactly, including case.
const BuildEntry* BuildList::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace engine
