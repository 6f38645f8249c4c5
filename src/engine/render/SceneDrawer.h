// Draws the scene on an SDL renderer: the cameras by depth, then the overlay canvases.
#pragma once

#include <memory>

#include "engine/render/Texture.h"

struct SDL_Renderer;

namespace Engine {

class SceneDrawer {
public:
    // The renderer must outlive the drawer. Throws ContentError when the default font is missing.
    explicit SceneDrawer(SDL_Renderer& renderer);
    ~SceneDrawer();

    // Fills the renderer's output, which should be Screen::width by Screen::height. Presenting is up to the caller.
    void Draw();
    // For when the graphics device has lost its textures.
    void ForgetTextures();

private:
    class Device;
    std::unique_ptr<Device> device;
};

// The scene as it stands, at the size of the screen, drawn in software. Needs no display.
Bitmap CaptureScreen();

}  // namespace Engine
