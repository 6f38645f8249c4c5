#include <SDL.h>

#include "FarmFixture.h"
#include "engine/Frame.h"
#include "engine/Screen.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlHandles.h"
#include "support/Allocations.h"

using namespace Engine;
using namespace Testing;

using IdleFarm = OnTheFarm;

// A farm that stands still, drawn in software as a window would draw it, makes no allocation in a frame: every list
// that a frame fills is kept from the frame before.
TEST_F(IdleFarm, AFrameAllocatesNothing) {
    const SurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(surface);
    const RendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer);
    SceneDrawer drawer(*renderer);
    const std::function<void()> draw = [&] { drawer.Draw(); };
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            Testing::Clock().Advance(FrameSeconds);
            RunFrame(draw);
        }
    };
    // Whatever the first drawing makes once, and the lists that grow to what they hold at most: the chimney's smoke
    // needs its lifetime of 3.2 s for that.
    frames(240);

    int framesThatAllocate = 0;
    std::size_t allocations = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const std::size_t before = AllocationCount();
        frames(1);
        const std::size_t made = AllocationCount() - before;
        framesThatAllocate += made > 0;
        allocations += made;
    }
    EXPECT_EQ(framesThatAllocate, 0) << allocations << " allocations in 120 frames";
}
