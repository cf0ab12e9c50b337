/*
 * Moves the runtime from one scene to the next, either at once or through a single pending request
 * that two phase hooks pick up. A request without a handle is loaded whole by endOfFrame, and one
 * with a handle is built in slices by startOfFrame. Both ways end in Runtime::setScene, which is
 * reached only with a scene that built without error. The pending request is cleared before that
 * call, so a request made by the new scene is kept.
 */
#include "engine/scene/scene_manager.h"

#include "engine/scene/content_files.h"
#include "engine/scene/scene_loader.h"

namespace engine {

namespace {
std::string byIndex(int index) {
    return "Scene " + std::to_string(index);
}
std::string byName(std::string_view name) {
    return "Scene \"" + std::string(name) + "\"";
}
}  // namespace

SceneManager::SceneManager(Runtime& runtime, const Registry& registry,
                           std::filesystem::path contentFolder, std::filesystem::path buildList)
    : runtime_(runtime), registry_(&registry) {
    configure(registry, std::move(contentFolder), std::move(buildList));
}

SceneManager::~SceneManager() = default;

// Also runs on a live manager when installSceneManager is called again. The old list is emptied
// first, so every early return leaves lookups failing instead of pairing old entries with the new
// folder.
void SceneManager::configure(const Registry& registry, std::filesystem::path contentFolder,
                             std::filesystem::path buildList) {
    registry_ = &registry;
    contentFolder_ = std::move(contentFolder);
    buildList_ = {};
    if (contentFolder_.empty()) return;
    if (buildList.empty()) buildList = contentFolder_ / "build.json";
    std::error_code ec;
    // A folder without a build list is allowed and not logged; scenes can still be loaded from
    // text or by path. Only a list that exists but cannot be read writes a log line.
    if (!std::filesystem::exists(buildList, ec)) return;
    auto list = BuildList::readFile(buildList);
    if (list)
        buildList_ = std::move(*list);
    else
        runtime_.log().write(list.error());
}

// ---- Requests ---------------------------------------------------------------------------------

bool SceneManager::loadScene(int buildIndex) {
    return request(buildList_.find(buildIndex), byIndex(buildIndex));
}

bool SceneManager::loadScene(std::string_view name) {
    return request(buildList_.find(name), byName(name));
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
    return requestAsync(buildList_.find(buildIndex), byIndex(buildIndex));
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(std::string_view name) {
    return requestAsync(buildList_.find(name), byName(name));
}

// `entry` points into buildList_, so the request stores a copy that outlives a change of list. The
// lookup is checked before dropPending, so an unknown scene leaves an earlier request waiting.
bool SceneManager::request(const BuildEntry* entry, std::string_view wanted) {
    if (!entry) {
        runtime_.log().write(std::string(wanted) + " is not in the build list");
        return false;
    }
    dropPending();
    pending_.emplace(Request{*entry, nullptr, nullptr, false});
    return true;
}

// The handle is never null: an unknown scene gives one that is already done and carries the error,
// so callers can poll it without a special case.
std::shared_ptr<SceneLoad> SceneManager::requestAsync(const BuildEntry* entry,
                                                      std::string_view wanted) {
    auto handle = std::make_shared<SceneLoad>();
    if (!entry) {
        handle->error_ = std::string(wanted) + " is not in the build list";
        handle->done_ = true;
        runtime_.log().write(handle->error_);
        return handle;
    }
    dropPending();
    handle->entry_ = *entry;
    pending_.emplace(Request{*entry, handle, nullptr, false});
    return handle;
}

// The caller may still hold the handle, so it is marked done with an error before the request
// goes; otherwise a loop waiting for isDone() would never end. A half-built scene is destroyed
// along with the request.
void SceneManager::dropPending() {
    if (!pending_) return;
    if (auto& h = pending_->handle) {
        h->error_ = "replaced by a later load";
        h->done_ = true;
    }
    pending_.reset();
}

// ---- Frame hooks ------------------------------------------------------------------------------

void SceneManager::startOfFrame() {
    if (!pending_ || !pending_->handle) return;
    Request& r = *pending_;
    if (!r.ready) return advanceAsync(r);
    // Clear the request first: the new scene's awake may already ask for the next load.
    Request done = std::move(*pending_);
    // Moving out of an optional leaves it engaged, so the reset is what actually empties it.
    pending_.reset();
    // `ready` is set only after a build that finished without failing, so take() returns a scene
    // here.
    auto scene = done.build->take();
    scene->setIdentity(done.entry.name, done.entry.index);
    runtime_.setScene(std::move(scene));
    done.handle->progress_ = 1;
    done.handle->done_ = true;
}

// Does one frame's share of the work. With 120 objects and a budget of 50, one frame parses, at
// least three more build objects and set references, and the switch comes in the frame after the
// last slice. A build that is half done shows 0.45.
void SceneManager::advanceAsync(Request& r) {
    if (!r.build) {
        // The first slice reads and parses; building starts in the next frame.
        r.build = std::make_unique<SceneBuild>(*registry_, contentFolder_);
        const auto file = fileOf(r.entry);
        auto text = scene_file::readText(file);
        // failAsync destroys the request that `r` refers to, so each failure must return at once
        // without touching `r` again.
        if (!text) return failAsync(text.error());
        if (!r.build->parse(*text, scene_file::label(file)))
            return failAsync(r.build->errors().front());
    } else if (r.build->step(objectsPerFrame_)) {
        // step returns true for a failed build as well as a finished one, so failure is ruled out
        // before the request is marked ready.
        if (r.build->failed()) return failAsync(r.build->errors().front());
        r.ready = true;
    }
    // Held below 1 until the switch, so that "done" and a full bar come together.
    r.handle->progress_ = 0.9f * r.build->fraction();
}

// `error` may be a reference into the pending build, so it is logged and copied to the handle
// before the reset destroys that build.
void SceneManager::failAsync(const std::string& error) {
    runtime_.log().write(error);
    pending_->handle->error_ = error;
    pending_->handle->done_ = true;
    pending_.reset();
}

void SceneManager::endOfFrame() {
    if (!pending_ || pending_->handle) return;
    // Copied because the reset below destroys the request holding it. The reset comes before the
    // load, or it would wipe a request made while the new scene starts.
    const BuildEntry entry = pending_->entry;
    pending_.reset();
    (void)loadEntry(entry);  // a refusal is logged there
}

// ---- Loads now --------------------------------------------------------------------------------

Result<Scene*> SceneManager::install(Result<std::unique_ptr<Scene>> built, std::string name,
                                     int index) {
    if (!built) {
        runtime_.log().write(built.error());
        return Failure{built.error()};
    }
    std::unique_ptr<Scene> scene = std::move(built).value();
    scene->setIdentity(std::move(name), index);
    runtime_.setScene(std::move(scene));
    return &runtime_.scene();
}

Result<Scene*> SceneManager::loadEntry(const BuildEntry& entry) {
    return install(buildSceneFile(fileOf(entry), *registry_, contentFolder_), entry.name,
                   entry.index);
}

Result<Scene*> SceneManager::loadFromText(std::string_view json, std::string label) {
    dropPending();
    // The stem is taken before `label` is moved away in the next statement.
    // "content/scenes/level.json" gives the name "level".
    const std::string name = std::filesystem::path(label).stem().string();
    return install(buildScene(json, std::move(label), *registry_, contentFolder_), name, -1);
}

Result<Scene*> SceneManager::loadFromFile(const std::filesystem::path& file) {
    dropPending();
    std::error_code ec;
    // Canonical paths let different spellings of one file match, such as "content/./a.json" and
    // "content/a.json". If this fails, no entry matches and the file loads with index -1.
    const auto wanted = std::filesystem::weakly_canonical(file, ec);
    for (const auto& entry : buildList_.entries()) {
        // A separate code per entry, so one path that cannot be resolved does not stop later
        // entries from matching.
        std::error_code ec2;
        if (!ec && std::filesystem::weakly_canonical(fileOf(entry), ec2) == wanted && !ec2)
            return loadEntry(entry);
    }
    return install(buildSceneFile(file, *registry_, contentFolder_), file.stem().string(), -1);
}

// Unlike request, this drops the pending load before the lookup, so an unknown index cancels it
// too.
Result<Scene*> SceneManager::loadNow(int buildIndex) {
    dropPending();
    if (const BuildEntry* e = buildList_.find(buildIndex)) return loadEntry(*e);
    runtime_.log().write(byIndex(buildIndex) + " is not in the build list");
    return Failure{byIndex(buildIndex) + " is not in the build list"};
}

Result<Scene*> SceneManager::loadNow(std::string_view name) {
    dropPending();
    if (const BuildEntry* e = buildList_.find(name)) return loadEntry(*e);
    runtime_.log().write(byName(name) + " is not in the build list");
    return Failure{byName(name) + " is not in the build list"};
}

SceneManager& installSceneManager(Runtime& runtime, const Registry& registry,
                                  std::filesystem::path contentFolder,
                                  std::filesystem::path buildList) {
    // Returning here also keeps the phase hooks below from being registered a second time, which
    // would advance a load twice per frame.
    if (SceneManager* existing = runtime.service<SceneManager>()) {
        existing->configure(registry, std::move(contentFolder), std::move(buildList));
        return *existing;
    }
    auto& manager = runtime.provide(std::make_unique<SceneManager>(
        runtime, registry, std::move(contentFolder), std::move(buildList)));
    // Look the service up each time: the hooks must never outlive what they call.
    Runtime* rt = &runtime;
    runtime.onPhase(Phase::SceneLoads, [rt] {
        if (auto* m = rt->service<SceneManager>()) m->startOfFrame();
    });
    runtime.onPhase(Phase::EndOfFrame, [rt] {
        if (auto* m = rt->service<SceneManager>()) m->endOfFrame();
    });
    return manager;
}

}  // namespace engine
