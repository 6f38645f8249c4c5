// What hides a change of state from the player: one half covers the picture, the other uncovers it.
#pragma once

namespace Corvane {

class TransformEffect {
public:
    virtual ~TransformEffect() = default;

    // Each half has its start, and an update every frame until the effect reports that the half is over.
    virtual void DoInAction() = 0;
    virtual void DoInUpdate() = 0;
    virtual void DoOutAction() = 0;
    virtual void DoOutUpdate() = 0;
    virtual void Destroy() = 0;

    void NotifyInOver();
    void NotifyOutOver();
};

}  // namespace Corvane
