/*
 * Runs a scene load as a state machine whose phases go from Parse through Build and Resolve to
 * Done. A caller parses the text, calls step until it returns true, then takes the scene. Build
 * works off a stack of tasks; Resolve then walks the queued references, which need every object to
 * exist. Errors gather in one list, and a load with any entry in it yields no scene.
 */
#include "engine/scene/scene_build.h"

#include <algorithm>

#include "engine/scene/build_state.h"
#include "engine/scene/content_files.h"
#include "engine/scene/field_values.h"

namespace engine {

using namespace scene_file;

// ---- Where ------------------------------------------------------------------------------------

namespace scene_file {

Where::Where(const Ctx& ctx, const GameObject* object)
    : Where(ctx, object ? object->path() : std::string()) {}

// Parts keep the order they are added in, so template and object come before whatever the caller
// appends.
Where::Where(const Ctx& ctx, std::string objectPath) {
    if (ctx.source) label_ = ctx.source->label;
    if (ctx.prototype) parts_.push_back("template \"" + ctx.prototype->name + "\"");
    if (!objectPath.empty()) parts_.push_back("object \"" + objectPath + "\"");
}

// With label a.json and parts template "T" and component C, the result is `a.json: template "T",
// component C: message`. Without parts it is `a.json: message`.
std::string Where::operator()(std::string_view message) const {
    std::string out = label_ + ": ";
    for (size_t i = 0; i < parts_.size(); ++i)
        out += (i ? ", " : "") + parts_[i];
    if (!parts_.empty()) out += ": ";
    return out + std::string(message);
}

}  // namespace scene_file

// ---- SceneBuild -------------------------------------------------------------------------------

SceneBuild::SceneBuild(const Registry& registry, std::filesystem::path contentFolder, Errors errors)
    : impl_(std::make_unique<Impl>(registry, std::move(contentFolder), errors)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
SceneBuild::~SceneBuild() = default;

bool SceneBuild::parse(std::string_view json, std::string label) {
    // A later call parses nothing and only tells whether the load is free of errors so far.
    if (impl_->phase != Impl::Phase::Parse) return !failed();
    try {
        // The label is copied into the call because the handler below still needs it.
        return impl_->parse(json, label);
    } catch (const std::exception& e) {
        // Factories and component constructors are outside code; nothing escapes a load.
        impl_->errors.push_back(label + ": " + e.what());
        impl_->phase = Impl::Phase::Done;
        return false;
    }
}

// The budget counts object tasks and references; override tasks are free. True means the load has
// ended, even by failing, so check failed() as well.
bool SceneBuild::step(size_t budget) {
    Impl& s = *impl_;
    if (s.phase == Impl::Phase::Parse) {
        s.errors.push_back("nothing to build: no scene text was parsed");
        s.phase = Impl::Phase::Done;
    }
    try {
        size_t used = 0;
        while (s.phase != Impl::Phase::Done && used < budget && !s.stopped()) {
            if (s.phase == Impl::Phase::Build) {
                if (s.tasks.empty()) {
                    s.phase = Impl::Phase::Resolve;
                    continue;
                }
                // Moved out and popped before it runs, since a push onto the stack during the run
                // could reallocate it or hide this entry.
                Task task = std::move(s.tasks.back());
                s.tasks.pop_back();
                // Counted before the call, which moves the task away.
                if (task.kind == Task::Kind::Object) ++used;
                s.runTask(std::move(task));
            } else {
                if (s.nextRef >= s.refs.size()) {
                    s.phase = Impl::Phase::Done;
                    break;
                }
                s.resolve(s.refs[s.nextRef++]);
                ++used;
            }
        }
    } catch (const std::exception& e) {
        s.errors.push_back(s.scene ? s.scene->file() + ": " + e.what() : std::string(e.what()));
        s.phase = Impl::Phase::Done;
    }
    // The loop may spend its budget on the last piece of work. With three object tasks, no
    // references and a budget of 3, these checks reach Done in this call instead of needing
    // another.
    if (s.phase == Impl::Phase::Build && s.tasks.empty()) s.phase = Impl::Phase::Resolve;
    if (s.phase == Impl::Phase::Resolve && s.nextRef >= s.refs.size()) s.phase = Impl::Phase::Done;
    if (s.stopped()) s.phase = Impl::Phase::Done;
    return s.phase == Impl::Phase::Done;
}

bool SceneBuild::finished() const {
    return impl_->phase == Impl::Phase::Done;
}

// When errors are being collected, this can turn true long before finished() does.
bool SceneBuild::failed() const {
    return !impl_->errors.empty();
}

float SceneBuild::fraction() const {
    const Impl& s = *impl_;
    switch (s.phase) {
        case Impl::Phase::Parse:
            return 0;
        case Impl::Phase::Build: {
            // An empty scene counts as fully built. With 50 of 200 objects built the result is 0.1
            // + 0.7 * 0.25 = 0.275; the cap keeps Build from passing 0.8.
            const float built = s.totalObjects ? static_cast<float>(s.builtObjects) /
                                                     static_cast<float>(s.totalObjects)
                                               : 1.0f;
            return 0.1f + 0.7f * std::min(built, 1.0f);
        }
        case Impl::Phase::Resolve:
            // The maximum avoids dividing by zero when there are no references; 5 of 10 resolved
            // gives 0.9.
            return 0.8f + 0.2f * static_cast<float>(s.nextRef) /
                              static_cast<float>(std::max<size_t>(s.refs.size(), 1));
        case Impl::Phase::Done:
            return 1;
    }
    return 0;
}

const std::vector<std::string>& SceneBuild::errors() const {
    return impl_->errors;
}

std::unique_ptr<Scene> SceneBuild::take() {
    // Ownership moves to the caller, so a second call returns null as well.
    if (!finished() || failed()) return nullptr;
    return std::move(impl_->scene);
}

// ---- Files and tables -------------------------------------------------------------------------

void SceneBuild::Impl::fail(const Ctx& ctx, std::string message) {
    // A quiet error is dropped entirely and does not make the load fail.
    if (ctx.quiet) return;
    fail(std::move(message));
}

void SceneBuild::Impl::fail(std::string message) {
    // In stop-at-first mode the first message stays the only one recorded here; otherwise each is
    // added.
    if (stopped()) return;
    errors.push_back(oneLine(std::move(message)));
}

// Returns false for an unknown key even when fail drops the message. The entry should be an
// object: items() gives array elements the keys "0", "1" and so on.
bool SceneBuild::Impl::checkKeys(const json& entry, std::initializer_list<std::string_view> allowed,
                                 const Where& where, const Ctx& ctx) {
    bool ok = true;
    for (const auto& item : entry.items()) {
        if (std::find(allowed.begin(), allowed.end(), item.key()) != allowed.end()) continue;
        fail(ctx, where("unknown key \"" + item.key() + "\""));
        ok = false;
    }
    return ok;
}

}  // namespace engine
