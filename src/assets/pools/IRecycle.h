// For components that want to know when their object enters and leaves the pool.
#pragma once

namespace Corvane {

class IRecycle {
public:
    virtual ~IRecycle() = default;

    // The asset service has made the object, or taken it from the pool.
    virtual void RecycleInit() = 0;
    // The object is being returned to the pool.
    virtual void Recycled() = 0;
};

}  // namespace Corvane
