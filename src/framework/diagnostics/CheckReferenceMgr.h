// Finds components that were destroyed while some code still keeps a Ref to them. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/core/Singleton.h"

class CheckReferenceMgr : public Corvane::Singleton<CheckReferenceMgr> {
public:
    // Watches the component without counting as a holder.
    void AddRef(const Engine::Component& c);
    // "/Root/Panel/Button"
    static std::string GetSceneObjectPath(const Engine::Component& c);
    // An error line for each watched component that is destroyed, or about to be, and still held.
    void PrintLog() const;

private:
    struct Watched {
        std::string key;
        std::weak_ptr<const Engine::Lifeline> lifeline;
        const Engine::Component* component;  // Only while the lifeline says that it lives.
    };

    std::vector<Watched> refs;
};
