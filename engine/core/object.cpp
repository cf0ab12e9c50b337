/*
 * Holds the object tree: transforms store only pose relative to the parent and work out world
 * values by climbing the parent links, while objects own their children and components. Setters
 * store the new value first and then report through changed(), so the runtime learns which objects
 * moved. Calls that can switch a subtree on or off compare activeInHierarchy() before and after
 * the change and run the runtime's hooks only when it flipped. Destruction has two steps: the
 * subtree is marked at once, and the runtime is handed its top object to free later.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/reflect/message.h"

namespace engine {

// ---- Transform --------------------------------------------------------------------------------

Transform* Transform::parent() const {
    return object_->parent_ ? &object_->parent_->transform_ : nullptr;
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    // The parent's matrix goes on the left, so a point is scaled, turned and moved locally before
    // any ancestor acts on it.
    if (const Transform* p = parent()) return p->localToWorld() * local;
    return local;
}

Vector3 Transform::position() const {
    if (const Transform* p = parent()) return p->transformPoint(localPosition_);
    return localPosition_;
}

void Transform::setPosition(const Vector3& world) {
    // Goes back through the parent's full matrix: under an unrotated parent at x = 10 with scale
    // 2, world x = 14 is stored as local x = 2.
    if (const Transform* p = parent())
        localPosition_ = p->inverseTransformPoint(world);
    else
        localPosition_ = world;
    changed();
}

Quaternion Transform::rotation() const {
    if (const Transform* p = parent()) return glm::normalize(p->rotation() * localRotation_);
    return localRotation_;
}

void Transform::setRotation(const Quaternion& world) {
    // Solves parent * local = world for local; normalizing keeps rounding from building up over
    // repeated calls.
    if (const Transform* p = parent())
        localRotation_ = glm::normalize(glm::inverse(p->rotation()) * world);
    else
        localRotation_ = glm::normalize(world);
    changed();
}

Vector3 Transform::lossyScale() const {
    if (const Transform* p = parent()) return p->lossyScale() * localScale_;
    return localScale_;
}

Vector3 Transform::transformPoint(const Vector3& local) const {
    return Vector3(localToWorld() * glm::vec4(local, 1));
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(localToWorld()) * glm::vec4(world, 1));
}

void Transform::lookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 dir = worldTarget - position();
    // A target at this very position gives no direction, so the current rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

void Transform::translate(const Vector3& delta, Space space) {
    // The offset is turned by the world rotation but not scaled, so a delta of length 1 moves one
    // world unit in either space.
    if (space == Space::Self)
        setPosition(position() + rotation() * delta);
    else
        setPosition(position() + delta);
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = eulerToQuaternion(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; multiplying on the left, below,
    // turns about the world's.
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * q);
        changed();
    } else
        setRotation(q * rotation());
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
    GameObject& self = *object_;
    if (newParent == parent()) return;
    if (newParent && (newParent == this || newParent->isChildOf(*this))) return;  // no cycles

    // World values and activity depend on the parent chain, so they must be read before the links
    // change.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();

    std::unique_ptr<GameObject> owned;
    if (GameObject* old = self.parent_) {
        auto& list = old->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &self; });
        // Ownership moves out before the erase; erasing a slot that still owned the object would
        // destroy it here.
        owned = std::move(*it);
        list.erase(it);
    } else if (self.scene_) {
        owned = self.scene_->detachRoot(self);
    }
    if (!owned) return;  // a free-standing object is owned by whoever made it

    if (newParent) {
        GameObject& p = newParent->gameObject();
        self.parent_ = &p;
        p.children_.push_back(std::move(owned));
        // The whole subtree takes the new parent's scene, which is null when that parent is in
        // none.
        self.setSceneRecursive(p.scene_);
    } else {
        self.parent_ = nullptr;
        Scene* scene = self.scene_;
        // Without a new parent the object stays in its scene and becomes the last root.
        if (scene) scene->roots_.push_back(std::move(owned));
    }

    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides out the new parent's scale: world scale 3 under a parent of 2 gives local 1.5.
        // An axis where the parent is 0 can't be divided, so it takes the world value.
        const Vector3 ps = newParent ? newParent->lossyScale() : Vector3(1);
        localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                              ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                              ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }

    changed();
    // The runtime is looked up after the move, so it is the one of the scene the object is in now.
    if (Runtime* rt = self.runtime()) {
        const bool nowActive = self.activeInHierarchy();
        if (nowActive && !wasActive) rt->activateTree(self);
        if (!nowActive && wasActive) rt->deactivateTree(self);
    }
}

Transform& Transform::root() {
    return object_->root().transform_;
}

size_t Transform::childCount() const {
    return object_->children_.size();
}

Transform* Transform::child(size_t index) const {
    if (index >= object_->children_.size()) {
        if (Runtime* rt = object_->runtime())
            rt->log().write("Transform child out of bounds: " + object_->name_ + " has " +
                            std::to_string(object_->children_.size()) + " children, asked for " +
                            std::to_string(index));
        return nullptr;
    }
    return &object_->children_[index]->transform_;
}

// Takes the first matching child at each level and never backtracks: with two children named
// "Panel", a "Button" under the second only is not found.
Transform* Transform::find(std::string_view path) const {
    const GameObject* at = object_;
    for (auto part : splitPath(path)) {
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (!c->destroying_ && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    // A path without parts never leaves the starting object, and that counts as not found.
    return at == object_ ? nullptr : const_cast<Transform*>(&at->transform_);
}

size_t Transform::siblingIndex() const {
    const auto& list = object_->parent_  ? object_->parent_->children_
                       : object_->scene_ ? object_->scene_->roots_
                                         : object_->children_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == object_) return i;
    return 0;
}

// The walk starts at the object itself, so a transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const GameObject* o = object_; o; o = o->parent_)
        if (o == ancestor.object_) return true;
    return false;
}

// ---- GameObject -------------------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it belongs to.
    children_.clear();
    components_.clear();
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        if (Runtime* rt = runtime())
            rt->log().write("Layer " + std::to_string(layer) + " of " + name_ +
                            " is outside 0..31");
        layer = std::clamp(layer, 0, 31);
    }
    if (layer_ == layer) return;
    layer_ = layer;
    transform_.changed();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->active_) return false;
        // Only the topmost object's scene is asked: a tree outside any scene is inactive even with
        // every flag on.
        if (!o->parent_) return o->scene_ != nullptr;
    }
    return false;
}

Runtime* GameObject::runtime() const {
    return scene_ ? scene_->runtime_ : nullptr;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    const bool was = activeInHierarchy();
    active_ = on;
    const bool now = activeInHierarchy();
    Runtime* rt = runtime();
    // Under an inactive parent both readings are false, so only the flag changes and no hooks run.
    if (!rt || was == now || destroying_) return;
    if (now)
        rt->activateTree(*this);
    else
        rt->deactivateTree(*this);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

GameObject& GameObject::createChild(std::string name) {
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject& c = *child;
    c.parent_ = this;
    c.scene_ = scene_;
    children_.push_back(std::move(child));
    return c;
}

Behaviour& GameObject::attach(std::unique_ptr<Behaviour> component) {
    Behaviour& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // The owner link and the list entry are in place before the runtime hears of the component, so
    // its hooks can already use the object.
    if (Runtime* rt = runtime()) rt->componentAttached(c);
    return c;
}

void GameObject::sendMessage(std::string_view operation) const {
    // The engine:: prefix is needed because the member of the same name hides the free function.
    engine::sendMessage(const_cast<GameObject&>(*this), operation);
}

void GameObject::sendMessage(std::string_view operation, const Value& arg) const {
    engine::sendMessage(const_cast<GameObject&>(*this), operation, arg);
}

std::string GameObject::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_)
        c->setSceneRecursive(scene);
}

void GameObject::noteTouched() {
    if (Runtime* rt = runtime()) rt->noteTouched(*this);
}

// Only flags and stops the subtree; nothing is freed, so pointers into it stay valid until the
// runtime deletes it.
void GameObject::markDestroying() {
    destroying_ = true;
    Runtime* rt = runtime();
    for (auto& c : components_) {
        c->destroying_ = true;
        if (rt) rt->setUpdating(*c, false);
        c->dropAll();
    }
    for (auto& ch : children_)
        ch->markDestroying();
}

void GameObject::destroy() {
    // Repeated calls stop here, so an object is queued at most once, and not at all when an
    // ancestor was destroyed first.
    if (destroying_) return;
    markDestroying();
    if (Runtime* rt = runtime()) rt->queueDestroy(*this);
}

}  // namespace engine
