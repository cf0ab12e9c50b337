// Reading a scene's files: the scene text, the shared template files it uses and the tables of
// templates and assets they hold; and sizing the job so that progress can be reported.
#include <algorithm>

#include "engine/scene/build_state.h"
#include "engine/scene/content_files.h"
#include "engine/scene/field_values.h"

namespace engine {

using namespace scene_file;

// Prepares the build without creating any object: it loads the documents and tables, builds the
// scene's assets, counts the objects and fills the task stack. A text that cannot be parsed, a
// document that is not an object or too many objects end the job at once; other errors are
// collected so that more of them show in one run.
bool SceneBuild::Impl::parse(std::string_view text, std::string label) {
    phase = Phase::Build;
    auto parsed = parseJson(text, label);
    if (!parsed) {
        errors.push_back(parsed.error());
        phase = Phase::Done;
        return false;
    }
    // The scene is named after the file without folder or extension: "scenes/level.json" gives
    // "level".
    scene = std::make_unique<Scene>(std::filesystem::path(label).stem().string(), -1);
    scene->setFile(label);
    // label is moved from here, so the scene must have been given its name and file before. The
    // source has to stay in place, since tables and tasks point into its document.
    sources.push_back({std::move(label), std::move(parsed.value())});
    const Source& src = sources.back();
    const Ctx top = Ctx::in(src);
    const json& doc = src.doc;
    if (!doc.is_object()) {
        fail(Where(src)("expected a JSON object with \"objects\", got " + shown(doc)));
        phase = Phase::Done;
        return false;
    }
    checkKeys(doc, {"objects", "assets", "templates", "uses"}, Where(src), top);

    // The scene's tables go in before those of the used files, and addTables keeps the first entry
    // of a name, so the scene wins. Its assets are built only after readUses, because their links
    // may name assets from those files.
    addTables(src);
    if (auto uses = doc.find("uses"); uses != doc.end()) readUses(*uses, src);
    buildOwnAssets(src);

    const json* objects = nullptr;
    if (auto it = doc.find("objects"); it == doc.end())
        fail(Where(src)("missing \"objects\""));
    else if (!it->is_array())
        fail(Where(src).part(key("objects"))("expected an array of objects, got " + shown(*it)));
    else
        objects = &*it;

    // Progress needs the size of the whole job before the first object is built.
    std::vector<std::string> expanding;
    // Shared by both loops, so a template already counted as a prototype costs nothing when
    // objects use it.
    std::map<std::string, size_t, std::less<>> memo;
    // Each template counts once for its prototype and again for every instance. A template of 3
    // objects placed twice in the scene adds 3 + 3 + 3 = 9.
    for (auto& [name, def] : templates)
        totalObjects += countEntry(*def.entry, expanding, memo, 0);
    if (objects)
        for (const auto& entry : *objects)
            totalObjects += countEntry(entry, expanding, memo, 0);
    // Checked before any task is queued, so an oversized scene is refused without building part of
    // it.
    if (totalObjects > kMaxObjects) {
        fail(Where(src)("the scene would hold more than " + std::to_string(kMaxObjects) +
                        " objects"));
        phase = Phase::Done;
        return false;
    }

    // Prototypes first, so that an error in a template is reported once, for the template.
    if (objects)
        for (size_t i = objects->size(); i-- > 0;)
            tasks.push_back(Task::object((*objects)[i], nullptr, top, i));
    // Tasks are taken from the back, so what is pushed last runs first, and both loops run
    // backwards to keep the written order. Objects A, B and templates S, T are pushed as B, A, T,
    // S and run as S, T, A, B.
    for (auto it = templates.rbegin(); it != templates.rend(); ++it) {
        const TemplateDef& def = it->second;
        Ctx ctx = Ctx::in(*def.source);
        ctx.prototype = &def;
        ctx.newScope = true;
        // The chain starts with the template's own name, so buildInstance recognises a template
        // that contains itself, directly or through others.
        ctx.chain = std::make_shared<const Chain>(Chain{def.name, nullptr});
        Task task = Task::object(*def.entry, nullptr, std::move(ctx), 0);
        task.prototypeRoot = &def;
        // The root of a template may leave out "name"; it is then called after the template.
        task.defaultName = def.name;
        tasks.push_back(std::move(task));
    }
    if (stopped()) phase = Phase::Done;
    return !stopped();
}

// Stores pointers into the document instead of copies, so the source must outlive the tables.
// emplace does not replace an existing name, so the first source to define it wins. The entries
// themselves are checked only when they are built.
void SceneBuild::Impl::addTables(const Source& source) {
    const json& doc = source.doc;
    if (auto it = doc.find("templates"); it != doc.end()) {
        if (!it->is_object()) {
            fail(Where(source).part(key("templates"))("expected an object of templates, got " +
                                                      shown(*it)));
        } else {
            for (const auto& item : it->items()) {
                if (item.key().empty()) {
                    fail(Where(source).part(key("templates"))("a template needs a name"));
                    continue;
                }
                templates.emplace(item.key(), TemplateDef{item.key(), &item.value(), &source});
            }
        }
    }
    if (auto it = doc.find("assets"); it != doc.end()) {
        if (!it->is_object()) {
            fail(Where(source).part(key("assets"))("expected an object of assets, got " +
                                                   shown(*it)));
        } else {
            for (const auto& item : it->items())
                assetDefs.emplace(item.key(), AssetDef{&item.value(), &source});
        }
    }
}

// A file that cannot be used is reported and skipped, and the remaining ones are still read.
// Shared files may hold only templates and assets, so their own "uses" is not followed and files
// cannot include each other in a loop.
void SceneBuild::Impl::readUses(const json& uses, const Source& scene) {
    if (!uses.is_array()) {
        fail(Where(scene).part(key("uses"))("expected an array of file names, got " + shown(uses)));
        return;
    }
    std::vector<std::filesystem::path> seen;
    for (const auto& u : uses) {
        if (!u.is_string()) {
            fail(Where(scene).part(key("uses"))("expected a file name, got " + shown(u)));
            continue;
        }
        const auto& name = u.get_ref<const std::string&>();
        Where where = Where(scene).part("uses \"" + name + "\"");
        if (contentFolder.empty()) {
            fail(where("there is no content folder to read it from"));
            continue;
        }
        const auto file = insideFolder(contentFolder, name);
        if (!file) {
            fail(where("the file is outside the content folder"));
            continue;
        }
        // Compared by resolved path, and remembered before reading, so an unreadable file listed
        // twice is reported once.
        if (std::find(seen.begin(), seen.end(), *file) != seen.end()) continue;
        seen.push_back(*file);
        auto text = readText(*file);
        if (!text) {
            fail(where("cannot read " + label(*file)));
            continue;
        }
        auto parsed = parseJson(*text, label(*file));
        if (!parsed) {
            fail(parsed.error());
            continue;
        }
        sources.push_back({label(*file), std::move(parsed.value())});
        const Source& shared = sources.back();
        if (!shared.doc.is_object()) {
            fail(Where(shared)("expected {\"templates\": {...}, \"assets\": {...}}, got " +
                               shown(shared.doc)));
            continue;
        }
        checkKeys(shared.doc, {"templates", "assets"}, Where(shared), Ctx::in(shared));
        addTables(shared);
    }
}

// Returns how many objects an entry would create, with templates expanded. It reports nothing: a
// malformed entry, an unknown template or one nested too deep counts as 1 and is left for the
// build to report.
size_t SceneBuild::Impl::countEntry(const json& entry, std::vector<std::string>& expanding,
                                    std::map<std::string, size_t, std::less<>>& memo,
                                    int depth) const {
    if (!entry.is_object() || depth > kMaxDepth) return 1;
    if (auto t = entry.find("template"); t != entry.end()) {
        if (!t->is_string()) return 1;
        const auto& name = t->get_ref<const std::string&>();
        auto def = templates.find(name);
        if (def == templates.end()) return 1;
        // The template is already being expanded, so this is a cycle; counting it as 1 ends the
        // recursion.
        if (std::find(expanding.begin(), expanding.end(), name) != expanding.end()) return 1;
        // Without the memo, templates that each hold two instances of the next would double the
        // work at every level.
        if (auto m = memo.find(name); m != memo.end()) return m->second;
        expanding.push_back(name);
        // The depth stays the same because an instance takes the place of its entry and does not
        // sit below it.
        const size_t n = countEntry(*def->second.entry, expanding, memo, depth);
        expanding.pop_back();
        memo[name] = n;
        return n;
    }
    size_t n = 1;
    // The sum is capped one above the limit, so it cannot overflow however large the scene is and
    // still fails the check in parse.
    if (auto ch = entry.find("children"); ch != entry.end() && ch->is_array())
        for (const auto& child : *ch)
            n = std::min(n + countEntry(child, expanding, memo, depth + 1), kMaxObjects + 1);
    return n;
}

}  // namespace engine
