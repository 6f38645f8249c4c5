/*
 * Copies a tree of objects in two passes and puts the result into the World. TreeCopy::Build
 * creates the objects and components and notes the copy of each original; FieldTape then moves the
 * field values across, pair by pair, with the help of those notes. A component's state reaches its
 * copy only if Describe lists it or Build sets it by hand.
 */
#include "engine/scene/Template.h"

#include <unordered_map>
#include <variant>

#include "engine/scene/World.h"

namespace Engine {
namespace {

using Counterparts = std::unordered_map<const Object*, Object*>;

// Carries field values from one component to another: both list their fields in the same order, so the first
// Describe records the values and the second takes them back one by one.
class FieldTape : public Fields {
public:
    explicit FieldTape(const Counterparts& counterparts) : counterparts(counterparts) {}

    // Both Describe calls must ask for the same types in the same order. If the second asks for
    // another type, std::get throws, and if it asks for more values than were recorded, tape.at
    // does. Three floats, for example, fill entries 0 to 2 and leave `next` at 3 after the second
    // call.
    void Copy(Component& from, Component& to) {
        tape.clear();
        recording = true;
        from.Describe(*this);
        recording = false;
        next = 0;
        to.Describe(*this);
    }

private:
    template <class T>
    void Carry(T& value) {
        if (recording) {
            tape.emplace_back(std::in_place_type<T>, value);
        } else {
            value = std::get<T>(std::move(tape.at(next++)));
        }
    }

    bool EnterField(std::string_view) override { return true; }
    void EnterItem(std::size_t) override {}
    void Leave() override {}
    void Boolean(bool& value) override { Carry(value); }
    void Number(double& value, NumberRange) override { Carry(value); }
    void String(std::string& value) override { Carry(value); }
    void Enumeration(int& value, EnumParser) override { Carry(value); }
    void ListSize(std::size_t& size) override { Carry(size); }
    // Only the pointer is copied, so original and copy share the asset.
    void AssetReference(std::shared_ptr<Asset>& asset, AssetTest) override { Carry(asset); }

    void Numbers(std::span<float> values) override {
        for (float& value : values) Carry(value);
    }

    void Reference(Object*& target, ObjectTest) override {
        Carry(target);
        if (recording) return;
        // A target inside the copied tree is swapped for its counterpart. Null and objects outside
        // the tree have no entry and stay as they were recorded.
        if (const auto found = counterparts.find(target); found != counterparts.end()) target = found->second;
    }

    const Counterparts& counterparts;
    std::vector<std::variant<bool, int, float, double, std::size_t, std::string, Object*, std::shared_ptr<Asset>>> tape;
    std::size_t next = 0;
    bool recording = true;
};

}  // namespace

// Builds the whole tree before it fills in any field, since a field may refer to an object further down.
class TreeCopy {
public:
    static std::unique_ptr<SceneObject> Of(SceneObject& original) {
        TreeCopy copy;
        auto tree = copy.Build(original);
        FieldTape tape(copy.counterparts);
        for (const auto& [from, to] : copy.components) tape.Copy(*from, *to);
        return tree;
    }

private:
    std::unique_ptr<SceneObject> Build(SceneObject& original) {
        auto copy = std::make_unique<SceneObject>(original.name, original.kind);
        copy->tag = original.tag;
        copy->layer = original.layer;
        copy->activeSelf = original.activeSelf;
        counterparts[&original] = copy.get();

        original.ForEachComponent<Component>([&](Component& from) {
            // A new object already has its node, so that one is paired with the original's instead
            // of being added a second time.
            Component& to = &from == &original.Node() ? copy->Node() : copy->AddComponent(from.factory);
            if (auto* behaviour = dynamic_cast<Behaviour*>(&from)) {
                static_cast<Behaviour&>(to).SetEnabled(behaviour->IsEnabled());
            }
            counterparts[&from] = &to;
            components.emplace_back(&from, &to);
        });
        for (const auto& child : original.children) {
            // A child about to be destroyed is left out, and with it its entry in `counterparts`.
            if (!child->doomed) copy->Adopt(Build(*child));
        }
        return copy;
    }

    Counterparts counterparts;
    std::vector<std::pair<Component*, Component*>> components;
};

Ref<SceneObject> Instantiate(SceneObject& original, Ref<SceneObject> parent) {
    return World::Instance().Add(TreeCopy::Of(original), parent);
}

Ref<SceneObject> Instantiate(SceneObject& original, Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    auto tree = TreeCopy::Of(original);
    // Inactive while it is added, because the World position can only be set once the parent is
    // known, and no behaviour should be created before that. Below a parent at x = 10 with no
    // rotation and scale 1, a position of x = 12 becomes a local 2.
    tree->SetActive(false);
    SceneObject& copy = World::Instance().Add(std::move(tree), parent);
    copy.Node().SetPosition(position);
    copy.Node().SetRotation(rotation);
    // Taken from the original, as the copy's own flag was overwritten above. The copy of an
    // inactive object stays inactive.
    copy.SetActive(original.IsActiveSelf());
    return copy;
}

}  // namespace Engine
