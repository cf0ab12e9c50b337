#pragma once
// Internal state of a SceneBuild, shared by the object pass (scene_build.cpp) and the field and
// reference pass (build_fields.cpp). Not part of the scene API.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_build.h"

namespace engine {

namespace scene_file {

using nlohmann::json;

// Deeper trees are far beyond any scene we make; refusing them keeps recursive walks of the
// finished tree (paths, destruction) safe from hostile files.
inline constexpr int kMaxDepth = 64;
// Nested templates multiply; this stops a small file from asking for millions of objects.
inline constexpr size_t kMaxObjects = 250000;

/// `key "name"`, for messages about an object's own keys.
inline std::string key(std::string_view k) {
    return "key \"" + std::string(k) + "\"";
}

/// One parsed file: the scene itself, a shared template file or assets.json.
struct Source {
    std::string label;
    json doc;
};

struct TemplateDef {
    std::string name;
    const json* entry = nullptr;
    const Source* source = nullptr;
};

struct AssetDef {
    const json* entry = nullptr;
    const Source* source = nullptr;
};

/// The templates being expanded around the current entry, innermost first.
struct Chain {
    std::string name;
    std::shared_ptr<const Chain> outer;
};

/// How the text being read is placed: which file it is in, where its object paths start and
/// whether its errors are reported here.
struct Ctx {
    const Source* source = nullptr;
    /// Set while building this template's prototype (messages say "template ...").
    const TemplateDef* prototype = nullptr;
    /// Relative object paths start at this object; null: at the scene root.
    GameObject* scope = nullptr;
    /// The next object built becomes the scope (the root of a template).
    bool newScope = false;
    /// Text of a template inside an instance: its prototype already reports every error in it.
    bool quiet = false;
    int depth = 0;
    std::shared_ptr<const Chain> chain;

    static Ctx in(const Source& source) {
        Ctx c;
        c.source = &source;
        return c;
    }
};

struct Task {
    enum class Kind { Object, Overrides };
    Kind kind = Kind::Object;
    /// Null for an override slot whose instance could not be built.
    const json* entry = nullptr;
    /// Object: the parent, null for a root. Overrides: the instance root.
    GameObject* parent = nullptr;
    Ctx ctx;
    /// Object: this entry is the root of that template's prototype.
    const TemplateDef* prototypeRoot = nullptr;
    /// Template roots may leave out "name"; they are named after the template.
    std::string defaultName;
    /// Position among its siblings, for messages about entries without a name.
    size_t index = 0;

    static Task object(const json& entry, GameObject* parent, Ctx ctx, size_t index) {
        Task t;
        t.entry = &entry;
        t.parent = parent;
        t.ctx = std::move(ctx);
        t.index = index;
        return t;
    }
    static Task overrides(const json& entry, Ctx ctx) {
        Task t;
        t.kind = Kind::Overrides;
        t.entry = &entry;
        t.ctx = std::move(ctx);
        return t;
    }
};

/// An object or component reference, set once every object exists.
struct PendingRef {
    Behaviour* component = nullptr;
    const FieldInfo* field = nullptr;
    const json* value = nullptr;
    Ctx ctx;
};

/// Builds the location part of a message: `file: template "T", object "A/B", component C, ...`.
class Where {
  public:
    Where(const Ctx& ctx, const GameObject* object);
    Where(const Ctx& ctx, std::string objectPath);
    explicit Where(const Source& source) : label_(source.label) {}
    Where& part(std::string text) {
        parts_.push_back(std::move(text));
        return *this;
    }
    Where& component(const std::string& type) { return part("component " + type); }
    Where& field(const std::string& name) { return part("field \"" + name + "\""); }
    Where& element(size_t i) { return part("element " + std::to_string(i)); }
    std::string operator()(std::string_view message) const;

  private:
    std::string label_;
    std::vector<std::string> parts_;
};

}  // namespace scene_file

struct SceneBuild::Impl {
    using json = scene_file::json;
    using Ctx = scene_file::Ctx;
    using Task = scene_file::Task;
    using Where = scene_file::Where;
    using Source = scene_file::Source;
    using TemplateDef = scene_file::TemplateDef;

    enum class Phase { Parse, Build, Resolve, Done };

    Impl(const Registry& r, std::filesystem::path folder, Errors e)
        : registry(r), contentFolder(std::move(folder)), mode(e) {}

    // scene_build.cpp: files, objects, instances, overrides.
    bool parse(std::string_view text, std::string label);
    void readUses(const json& uses, const Source& scene);
    void addTables(const Source& source);
    size_t countEntry(const json& entry, std::vector<std::string>& expanding,
                      std::map<std::string, size_t, std::less<>>& memo, int depth) const;
    void runTask(Task task);
    GameObject* buildEntry(const json& entry, GameObject* parent, Ctx ctx,
                           const TemplateDef* prototypeRoot, const std::string& defaultName,
                           size_t index);
    GameObject* buildInstance(const json& entry, GameObject* parent, const Ctx& ctx,
                              const TemplateDef* prototypeRoot, const std::string& defaultName,
                              size_t index);
    GameObject& createObject(std::string name, GameObject* parent,
                             const TemplateDef* prototypeRoot);
    void applyProperties(const json& entry, GameObject& object, const Ctx& ctx);
    void buildComponents(const json& list, GameObject& object, const Ctx& ctx);
    void applyOverrides(const Task& task);
    void pushChildren(const json& entry, GameObject& object, const Ctx& ctx);
    bool checkKeys(const json& entry, std::initializer_list<std::string_view> allowed,
                   const Where& where, const Ctx& ctx);

    // build_fields.cpp: field values, assets and references.
    void setMembers(Behaviour& component, const json& members, const Ctx& ctx, bool skipType);
    void setField(Behaviour& component, const FieldInfo& field, const json& value, const Ctx& ctx);
    std::optional<Value> readValue(const FieldInfo& field, const json& value, const Where& where,
                                   const Ctx& ctx);
    std::optional<Value> readAsset(const FieldInfo& field, const json& value, const Where& where,
                                   const Ctx& ctx);
    bool checkReference(const FieldInfo& field, const json& value, const Where& where,
                        const Ctx& ctx);
    void resolve(const scene_file::PendingRef& ref);
    std::optional<Value> resolveOne(const scene_file::PendingRef& ref, const json& value,
                                    const Where& where);
    GameObject* findObject(const std::string& path, GameObject* scope) const;
    std::shared_ptr<Asset> asset(const std::string& name);
    void buildOwnAssets(const Source& scene);
    std::shared_ptr<Asset> buildAsset(const std::string& name, const scene_file::AssetDef& def);
    void readSharedAssets();

    /// Records an error unless the text is quiet or an error already refused the scene.
    void fail(const Ctx& ctx, std::string message);
    void fail(std::string message);
    bool stopped() const { return mode == Errors::StopAtFirst && !errors.empty(); }

    const Registry& registry;
    std::filesystem::path contentFolder;
    Errors mode;
    Phase phase = Phase::Parse;

    std::deque<Source> sources;  // stable addresses: entries point into them
    std::unique_ptr<Scene> scene;
    std::map<std::string, TemplateDef, std::less<>> templates;
    std::map<std::string, scene_file::AssetDef, std::less<>> assetDefs;
    std::map<std::string, scene_file::AssetDef, std::less<>> sharedAssetDefs;
    bool sharedAssetsRead = false;
    std::set<std::string, std::less<>> brokenAssets;

    std::vector<Task> tasks;  // a stack: the back runs next
    std::vector<scene_file::PendingRef> refs;
    size_t nextRef = 0;
    size_t totalObjects = 0;
    size_t builtObjects = 0;
    std::vector<std::string> errors;
};

}  // namespace engine
