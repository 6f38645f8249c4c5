/*
 * Opens a desktop window through SDL and runs the game's loop in it. A turn of the loop handles
 * the waiting events, measures the screen, runs a frame that draws through a callback, and sleeps
 * until the next is due. Events become calls to Input, with points turned from SDL's top left
 * origin to the engine's lower left, or changes of pause and focus in Host. While paused, the loop
 * waits for events and runs no frames.
 */
#include "engine/host/Window.h"

#include "engine/Application.h"
#include "engine/Frame.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlHandles.h"

namespace Engine::Host {
namespace {

constexpr Vec2 LayoutSize{750, 1334};
constexpr float DesktopShare = 0.9f;  // Leaves room for the window's frame.
constexpr glm::ivec2 SmallestWindow{180, 320};
constexpr float DesktopDpi = 96;
// While paused, only a signal that another thread happened to take needs looking for.
constexpr int PausedCheckMilliseconds = 1000;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

class Video {
public:
    // The hints come before the subsystem starts, since the choice of driver is made there.
    Video() {
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Fingers are queued as touches of their own; a mouse event made up from them as well
        // would count them twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // Left to itself, SDL would fall back on a driver that shows nothing.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("cannot open a display");
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// For a usable desktop of 1920x1040 the factors are 2.30 and 0.70, and the smaller gives 526x936.
// The cap of 1 keeps the window within LayoutSize on a large desktop. Unknown bounds give half of
// it, 375x667.
glm::ivec2 FittingSize() {
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return LayoutSize / 2.0f;
    const Vec2 room = Vec2(desktop.w, desktop.h) * DesktopShare / LayoutSize;
    return glm::round(LayoutSize * std::min({room.x, room.y, 1.0f}));
}

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return std::nullopt;
    }
}

// Input ignores the buttons that it does not know.
int ButtonOf(Uint8 button) {
    return button == SDL_BUTTON_LEFT ? 0 : button == SDL_BUTTON_RIGHT ? 1 : button == SDL_BUTTON_MIDDLE ? 2 : -1;
}

void QueueKeyPress(const SDL_KeyboardEvent& press) {
    if (const auto key = KeyOf(press.keysym.sym)) Input::QueueKey(*key, press.repeat != 0);
    // Ctrl+V arrives as a key and not as SDL's text input, so the pasted text is fetched here.
    if (Input::wantsText && press.keysym.sym == SDLK_v && (press.keysym.mod & KMOD_CTRL)) {
        const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), &SDL_free);
        if (text) Input::QueueText(text.get());
    }
}

void QueueFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
    const int id = 1 + static_cast<int>(finger.fingerId & 0xFFFFFF);  // 0 is the mouse.
    Input::QueueTouch(id, phase, Vec2(finger.x, 1 - finger.y) * Vec2(Screen::width, Screen::height));
}

class Window {
public:
    Window(const std::string& title, std::optional<glm::ivec2> wanted) {
        const glm::ivec2 size = wanted ? *wanted : FittingSize();
        window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
        if (!window) Fail("cannot open a window");
        // A smaller size that was asked for lowers the minimum, which would otherwise stretch the
        // window: 100x800 gives a minimum of 100x320.
        SDL_SetWindowMinimumSize(window.get(), std::min(size.x, SmallestWindow.x), std::min(size.y, SmallestWindow.y));
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer) Fail("cannot draw in the window");
        drawer.emplace(*renderer);
        MeasureScreen();
    }

    void Run() {
        const std::function<void()> draw = [this] {
            drawer->Draw();
            SDL_RenderPresent(renderer.get());
        };
        SDL_ShowWindow(window.get());
        for (FramePacer pacer; !Application::IsQuitRequested();) {
            // Given no event to fill, the wait leaves what it finds in the queue for the loop
            // below.
            if (IsPaused()) SDL_WaitEventTimeout(nullptr, PausedCheckMilliseconds);
            for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
            // Asked again, as the events just handled may have begun or ended the pause.
            if (IsPaused()) continue;
            MeasureScreen();
            RunFrame(draw);
            // The frame may have changed whether it wants text, so SDL is brought in line after
            // it.
            if (Input::wantsText != bool(SDL_IsTextInputActive())) {
                Input::wantsText ? SDL_StartTextInput() : SDL_StopTextInput();
            }
            pacer.SleepUntilNextFrame();
        }
    }

private:
    void MeasureScreen() {
        glm::ivec2 pixels{0};
        int width = 0;
        SDL_GetRendererOutputSize(renderer.get(), &pixels.x, &pixels.y);
        SDL_GetWindowSize(window.get(), &width, nullptr);
        // Keeps the last good sizes, so that a window without an area neither divides by zero here
        // nor leaves Screen empty.
        if (pixels.x <= 0 || pixels.y <= 0 || width <= 0) return;
        Screen::width = pixels.x;
        Screen::height = pixels.y;
        density = float(pixels.x) / float(width);
        Screen::dpi = DesktopDpi * density;
    }

    // Aims at the middle of the desktop's point and counts y from the bottom. With a density of 2
    // and a height of 1600, 0,0 becomes 1,1599.
    Vec2 ScreenPoint(int x, int y) const {
        const Vec2 fromTop = (Vec2(x, y) + 0.5f) * density;
        return {fromTop.x, float(Screen::height) - fromTop.y};
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return Application::Quit();
            case SDL_WINDOWEVENT: return Handle(event.window);
            case SDL_RENDER_DEVICE_RESET: return drawer->ForgetTextures();
        }
        // Window events are handled before this, since they are what ends a pause. A release
        // dropped here leaves no touch held, because SetPaused has queued a cancel.
        if (IsPaused()) return;
        switch (event.type) {
            case SDL_MOUSEMOTION: return Input::QueueMouseMove(ScreenPoint(event.motion.x, event.motion.y));
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                return Input::QueueMouseButton(ButtonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                               ScreenPoint(event.button.x, event.button.y));
            case SDL_MOUSEWHEEL: return Input::QueueMouseWheel({event.wheel.preciseX, event.wheel.preciseY});
            case SDL_FINGERDOWN: return QueueFinger(event.tfinger, TouchPhase::Began);
            case SDL_FINGERMOTION: return QueueFinger(event.tfinger, TouchPhase::Moved);
            case SDL_FINGERUP: return QueueFinger(event.tfinger, TouchPhase::Ended);
            case SDL_KEYDOWN: return QueueKeyPress(event.key);
            case SDL_TEXTINPUT: return Input::QueueText(event.text.text);
        }
    }

    // Losing focus alone does not pause. Becoming visible ends a pause without giving focus back,
    // which comes with its own event.
    static void Handle(const SDL_WindowEvent& change) {
        switch (change.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: return SetPaused(true);
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN: return SetPaused(false);
            case SDL_WINDOWEVENT_FOCUS_GAINED: return SetFocused(true);
            case SDL_WINDOWEVENT_FOCUS_LOST: return SetFocused(false);
        }
    }

    // The members are destroyed in reverse order: the drawer before the renderer it draws with,
    // then the window, and SDL's video last.
    Video video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, &SDL_DestroyWindow};
    RendererHandle renderer;
    std::optional<SceneDrawer> drawer;
    float density = 1;  // Pixels for each of the desktop's points.
};

}  // namespace

// The window comes first, so that Screen has been measured when the scene loads, and it stays
// hidden until Run. Shutdown comes while the window and its renderer still exist.
void PlayInWindow(const std::string& title, std::optional<glm::ivec2> size) {
    Window window(title, size);
    LoadFirstScene();
    window.Run();
    Application::Shutdown();
}

}  // namespace Engine::Host
