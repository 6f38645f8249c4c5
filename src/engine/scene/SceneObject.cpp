/*
 * Keeps the scene tree: who owns whom, who is active and who is about to go. Each object owns its
 * children and components, while top-level objects belong to the World's roots. Moves detach an
 * object from one list and add it to another. Changes of activity first spread through the tree as
 * flags and then reach the behaviours through Refresh.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace Engine {

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent, NodeKind kind) {
    return World::Instance().Add(std::make_unique<SceneObject>(std::move(name), kind), parent);
}

SceneObject::SceneObject(std::string name, NodeKind kind) : name(std::move(name)), kind(kind) {
    // The transform has to be the first component, because Node() casts components.front() without
    // a check.
    AddComponent(IsRectangle() ? &MakeComponent<RectNode> : &MakeComponent<Transform>);
}

SceneObject::~SceneObject() {
    Expire();
    for (const auto& component : components) component->Expire();
}

RectNode& SceneObject::Rectangle() const {
    if (!IsRectangle()) throw MissingObject(name + " is not an interface rectangle");
    return static_cast<RectNode&>(Node());
}

void SceneObject::SetActive(bool active) {
    activeSelf = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    std::vector<Ref<Component>> affected;
    SpreadActivity(affected);
    for (const auto& component : affected) {
        // An earlier call in this loop may have switched objects again. Refresh reads the current
        // state, so an outdated entry causes no wrong call.
        if (const auto behaviour = component.As<Behaviour>()) behaviour->Refresh();
    }
}

void SceneObject::SpreadActivity(std::vector<Ref<Component>>& affected) {
    // A root outside the scene has neither a parent nor isSceneRoot, which keeps its whole tree
    // inactive.
    const bool active = activeSelf && (parent ? parent->activeInScene : isSceneRoot);
    // Objects below depend on this flag and their own switches, so if it is unchanged they need no
    // visit.
    if (active == activeInScene) return;
    activeInScene = active;
    // Index 0 is the transform.
    for (std::size_t i = 1; i < components.size(); ++i) affected.emplace_back(components[i].get());
    for (const auto& child : children) child->SpreadActivity(affected);
}

void SceneObject::Destroy() {
    if (doomed) return;
    // The whole tree is marked at once, but only its top is handed to the World.
    MarkDoomed();
    World::Instance().DestroyLater(*this);
}

void SceneObject::MarkDoomed() {
    doomed = true;
    ForEachComponent<Behaviour>([](Behaviour& behaviour) { behaviour.StopAllRoutines(); });
    for (const auto& child : children) child->MarkDoomed();
}

SceneObject::List& SceneObject::Siblings() const {
    if (!parent && !isSceneRoot) throw std::logic_error(name + " is a template's root and has no place in the scene");
    return parent ? parent->children : World::Instance().roots;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    List& siblings = Siblings();
    const auto place = siblings.begin() + SiblingIndex();
    auto self = std::move(*place);
    siblings.erase(place);
    // activeInScene stays as it was, so moving between two active parents causes no OnDisable and
    // OnEnable.
    parent = nullptr;
    isSceneRoot = false;
    return self;
}

SceneObject& SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
    SceneObject& adopted = *children.emplace_back(std::move(child));
    adopted.parent = this;
    // Before RefreshActivity, so that behaviours not yet created see that they are doomed and stay
    // uncreated.
    if (doomed) adopted.Destroy();
    adopted.RefreshActivity();
    return adopted;
}

void SceneObject::SetParent(Ref<SceneObject> newParent, Keep keep) {
    if (newParent.Get() == parent || doomed) return;
    if (newParent && newParent->IsAtOrBelow(*this)) throw std::logic_error(name + " cannot be put below itself");

    Transform& node = Node();
    // Read before the move, while the old parent still determines the placement.
    const Vec3 position = node.Position();
    const Quat rotation = node.Rotation();
    const Vec3 scale = node.WorldScale();
    World::Instance().Add(Detach(), newParent);
    if (keep == Keep::LocalPlacement) return;

    node.SetPosition(position);
    node.SetRotation(rotation);
    const Vec3 inherited = parent ? parent->Node().WorldScale() : Vec3(1);
    for (int axis = 0; axis < 3; ++axis) {
        // A world scale of 6 below a parent scaled by 2 gives a local 3. An axis that the parent
        // flattens to 0 cannot be restored and keeps its local scale.
        if (inherited[axis] != 0) node.localScale[axis] = scale[axis] / inherited[axis];
    }
}

bool SceneObject::IsAtOrBelow(const SceneObject& ancestor) const {
    return this == &ancestor || (parent && parent->IsAtOrBelow(ancestor));
}

int SceneObject::SiblingIndex() const {
    const List& siblings = Siblings();
    const auto place = std::ranges::find_if(siblings, [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<int>(place - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    List& siblings = Siblings();
    const auto from = siblings.begin() + SiblingIndex();
    const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    // The index is the final place. In A B C D, moving B to 3 gives A C D B, and moving D to 1
    // gives A D B C; the others keep their order.
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
}

void SceneObject::MoveToLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Ref<SceneObject> SceneObject::FindChild(std::string_view path) {
    if (path.empty()) return this;
    const auto slash = path.find('/');
    for (const auto& child : children) {
        if (child->doomed || child->name != path.substr(0, slash)) continue;
        // Siblings may share a name: for "a/b", if the first "a" has no "b", the next "a" is
        // tried. The last part passes an empty path, which returns the child itself.
        if (auto found = child->FindChild(slash == path.npos ? "" : path.substr(slash + 1))) return found;
    }
    return {};
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
    SceneObject* found = nullptr;
    World::Instance().ForEachActive([&](SceneObject& object) {
        if (!found && object.name == name) found = &object;
    });
    return found;
}

Component& SceneObject::AddComponent(ComponentFactory factory) {
    Component& component = *components.emplace_back(factory());
    component.owner = this;
    component.factory = factory;
    // Only after `owner` is set, since Refresh asks the owner for its activity. On an inactive
    // object OnCreate waits until the object is activated.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) behaviour->Refresh();
    return component;
}

}  // namespace Engine
