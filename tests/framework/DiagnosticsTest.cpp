/*
 * Checks the debugging helpers: a tracker of destroyed but still referenced components, access to
 * private members by name, and random ordering of lists. Hen serves the first two as a component
 * with private members, which must be registered through DefineMembers before a lookup by name can
 * find them.
 */
#include <gmock/gmock.h>

#include "engine/scene/Behaviour.h"
#include "framework/collections/RandeList.h"
#include "framework/diagnostics/CheckReferenceMgr.h"
#include "framework/diagnostics/ReflectionUtils.h"
#include "support/Harness.h"

using namespace Corvane::ReflectionUtils;
using namespace testing;
using Engine::SceneObject;

namespace {

class Hen : public Engine::Behaviour {
public:
    static void DefineMembers() {
        DefineField<Hen>("eggs", &Hen::eggs);
        DefineProperty<Hen>("Name", &Hen::Name);
        DefineStaticField<Hen>("flock", &flock);
    }

private:
    std::string Name() const { return Owner().name; }

    static inline int flock = 12;
    int eggs = 3;
};

TEST(CheckReferenceMgr, ReportsOnlyWhatIsDestroyedAndStillHeld) {
    Testing::ExpectErrors({"打印销毁了但还被引用的物件", "Component is null"});
    auto& checker = CheckReferenceMgr::Instance();
    const auto coop = SceneObject::Create("Coop");
    const auto held = SceneObject::Create("Held", coop)->AddComponent<Hen>();
    checker.AddRef(*held);
    // No handle to this component is kept, so after Destroy nothing holds it and it must be absent
    // from the report. The next one is held by nobody here either, but lies outside the coop and
    // is not destroyed.
    checker.AddRef(*SceneObject::Create("Freed", coop)->AddComponent<Hen>());
    checker.AddRef(*SceneObject::Create("Alive")->AddComponent<Hen>());

    coop->Destroy();
    Testing::RunFrames();
    checker.PrintLog();
    EXPECT_THAT(Testing::Errors(), ElementsAre("打印销毁了但还被引用的物件:",
                                               AllOf(StartsWith("Component is null "), HasSubstr(">/Coop/Held<"))));
}

TEST(ReflectionUtils, ReadDefinedMembersOfTheObjectsRealClass) {
    Hen::DefineMembers();
    // Held as a plain Component so that the lookups have to go by the object's runtime class.
    const Engine::Component& hen = *SceneObject::Create("Berta")->AddComponent<Hen>();
    EXPECT_EQ(GetPrivateField<int>(hen, "eggs"), 3);
    EXPECT_EQ(GetPrivateProperty<std::string>(hen, "Name"), "Berta");
    EXPECT_EQ(GetPrivateStaticField<int>(typeid(Hen), "flock"), 12);
    // Static and instance fields are looked up apart, so a static name is not found on an object.
    // The value's type must match exactly: an int is not converted to float.
    EXPECT_THROW(GetPrivateField<int>(hen, "flock"), std::out_of_range);
    EXPECT_THROW(GetPrivateField<float>(hen, "eggs"), std::bad_any_cast);
}

TEST(RandeList, CanGiveEveryOrder) {
    Engine::Random::Seed(1);
    std::set<std::vector<int>> copied, shuffled;
    // Three items have 3! = 6 orders. If they are equally likely, the chance that 100 rounds miss
    // one is below one in ten million.
    for (int round = 0; round < 100; ++round) {
        Testing::Clock().Advance(0.001);
        std::vector list{1, 2, 3};
        copied.insert(RandeList::GetRandomList(list));
        shuffled.insert(RandeList::Shuffle(list));
    }
    EXPECT_THAT(copied, AllOf(SizeIs(6), Each(UnorderedElementsAre(1, 2, 3))));
    EXPECT_EQ(shuffled, copied);
}

}  // namespace
