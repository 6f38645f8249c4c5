// The real game in a window of a virtual display, played with the mouse. A headless copy in this process gets the same
// touches: it tells where things are, and what the window must come to show.
#include <csignal>
#include <thread>

#include "engine/Screen.h"
#include "engine/base/Files.h"
#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "engine/host/HeadlessPlayer.h"
#include "engine/render/SceneDrawer.h"
#include "support/Harness.h"
#include "support/Process.h"

// Last: its macros (None, True, Bool and more) would clash with names above.
#include <X11/Xlib.h>

using namespace Engine;
using namespace Testing;
using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

std::string Farm() { return Program("farm"); }

struct GameInAWindow : testing::Test {
    static constexpr int Width = 375;
    static constexpr int Height = 667;

    void SetUp() override {
        std::optional<int> number;
        ASSERT_TRUE(Eventually([&] {
            for (const auto& line : Split(display.Output(), '\n')) number = number ? number : TryParse<int>(line);
            return number.has_value();
        }));
        setenv("DISPLAY", fmt::format(":{}", *number).c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        // The graphics drivers never free all that they take, and the software one locks where the thread sanitizer
        // cannot see it.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        const Path suppressions = ScratchDir() / "thread-suppressions";
        WriteFileAtomically(suppressions, "race:swrast_dri.so\n");
        setenv("TSAN_OPTIONS", ("suppressions=" + suppressions.string()).c_str(), 1);

        Screen::width = Width;
        Screen::height = Height;
        Host::LoadFirstScene();
        twin.WaitFor("UI_Menu");
        twin.WaitGone("UI_StartLoading");
    }

    void Start() {
        game.emplace(std::vector<std::string>{Farm(), "--data-dir", ScratchDir() / "data", "--window",
                                              fmt::format("{}x{}", Width, Height)});
    }

    static void Xdotool(const std::string& commands) {
        EXPECT_EQ(Process(Split("xdotool " + commands, ' ')).Finish(), 0) << commands;
    }

    // What the close button of a desktop's title bar does: the window is asked, and the game decides.
    static void AskTheWindowToClose() {
        Process search({"xdotool", "search", "--sync", "--name", "Corvane"});
        ASSERT_EQ(search.Finish(), 0);
        const auto window = TryParse<std::uint32_t>(Split(search.Output(), '\n').front());
        ASSERT_TRUE(window) << search.Output();
        const std::unique_ptr<Display, int (*)(Display*)> display{XOpenDisplay(nullptr), &XCloseDisplay};
        ASSERT_TRUE(display);
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = *window;
        event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        EXPECT_NE(XSendEvent(display.get(), *window, False, NoEventMask, &event), 0);
        XSync(display.get(), False);
    }

    // Closes the window and waits for the game to say goodbye, so that a game that stays fails the test and does not
    // hang it.
    void CloseTheWindow() {
        ASSERT_NO_FATAL_FAILURE(AskTheWindowToClose());
        ASSERT_TRUE(Eventually([&] { return game->Output().find("退出游戏") != std::string::npos; }));
        EXPECT_EQ(game->Finish(), 0);
    }

    static std::string MoveTo(Vec2 point) {
        return fmt::format("mousemove {} {}", int(point.x), Height - int(point.y));
    }

    // Down and up at once, in far less than a frame.
    void Click(std::string_view target) {
        Xdotool(MoveTo(twin.PointOf(target)) + " mousedown 1 mouseup 1");
        twin.Tap(target);
    }

    void Drag(const std::string& from, const std::string& to) {
        const Vec2 start = twin.PointOf(from), end = twin.PointOf(to);
        Xdotool(fmt::format("{} mousedown 1 sleep 0.2 {} sleep 0.2 {} sleep 0.5 mouseup 1", MoveTo(start),
                            MoveTo(Lerp(start, end, 0.2f)), MoveTo(end)));
        twin.Drag(std::array{from, to});
    }

    // Lets the headless copy settle, and waits until the window looks the same around the target. The tolerance is the
    // mean difference of the green values.
    [[nodiscard]] bool Shows(std::string_view target, double settleSeconds = 3, double tolerance = 1) {
        twin.Wait(settleSeconds);
        const Bitmap wanted = CaptureScreen();
        const glm::ivec2 centre = twin.PointOf(target);
        return Eventually([&] {
            // The display's memory is a file whose pixels come last, as blue, green, red and a spare byte.
            const Bytes dump = ReadFile(ScratchDir() / "Xvfb_screen0").value();
            const ByteView pixels = ByteView(dump).last(Width * Height * 4);
            double difference = 0;
            int count = 0;
            for (int y = Height - centre.y - 8; y < Height - centre.y + 8; ++y) {
                for (int x = std::max(centre.x - 24, 0); x < std::min(centre.x + 24, Width); ++x, ++count) {
                    difference += std::abs(pixels[(y * Width + x) * 4 + 1] - wanted.At(x, y).g);
                }
            }
            return difference / count < tolerance;
        });
    }

    void CollectThePay() {
        ASSERT_TRUE(Shows("Btn_Confirm"));
        const std::string before = twin.TextOf("Txt_MoneyNum");
        Click("Btn_Confirm");
        ASSERT_TRUE(Shows("Txt_MoneyNum"));
        ASSERT_NE(twin.TextOf("Txt_MoneyNum"), before);
    }

    Process display{{"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-nocursor", "-noreset", "-fbdir", ScratchDir(),
                     "-screen", "0", fmt::format("{}x{}x24", Width, Height)}};
    std::optional<Process> game;
    HeadlessPlayer twin{&Testing::Clock()};
};

TEST_F(GameInAWindow, IsPlayedWithTheMouseAndStartsAgain) {
    // The same renderer as the headless copy's, so that a single wrong digit shows.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Start();
    ASSERT_TRUE(Shows("Txt_MoneyNum"));
    Click("Btn_House");
    ASSERT_NO_FATAL_FAILURE(CollectThePay());

    Click("Cell#42");
    ASSERT_TRUE(Shows("Seed_TOMATO"));
    Drag("Seed_TOMATO", "Cell#5");
    ASSERT_TRUE(Shows("Cell#5", 8));
    Click("Cell#5");
    ASSERT_NO_FATAL_FAILURE(CollectThePay());

    ASSERT_NO_FATAL_FAILURE(CloseTheWindow());
    const std::string output = game->Output();
    EXPECT_NE(output.find("保存成功!!!", output.find("退出游戏")), std::string::npos) << "not saved on the way out";
    EXPECT_TRUE(std::filesystem::exists(ScratchDir() / "data/File/Qhf0e3O10m2Gvw26.json"));

    Start();
    ASSERT_TRUE(Shows("Cell#42"));
    ASSERT_NO_FATAL_FAILURE(CloseTheWindow());
}

TEST_F(GameInAWindow, AQuickSeedDragSowsTheWholeRow) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    Start();
    ASSERT_TRUE(Shows("Txt_MoneyNum"));
    Click("Cell#50");
    ASSERT_TRUE(Shows("Seed_ONION"));
    // Four moves, each of which passes over cells between two frames.
    const std::vector<std::string> way{"Seed_ONION", "Cell#40", "Cell#42", "Cell#45", "Cell#47"};
    std::string moves = MoveTo(twin.PointOf(way[0])) + " mousedown 1";
    for (std::size_t i = 1; i < way.size(); ++i) moves += " sleep 0.2 " + MoveTo(twin.PointOf(way[i]));
    Xdotool(moves + " sleep 0.5 mouseup 1");
    twin.Drag(way);
    for (int cell = 40; cell < 48; ++cell) EXPECT_TRUE(Shows(fmt::format("Cell#{}", cell), cell == 40 ? 6 : 0)) << cell;
    ASSERT_NO_FATAL_FAILURE(CloseTheWindow());
}

TEST_F(GameInAWindow, RestsWhileItIsMinimised) {
    Start();
    ASSERT_TRUE(Shows("Txt_MoneyNum", 3, 12));
    const auto backKeySeen = [&] { return game->Output().find("触发返回键") != std::string::npos; };

    Xdotool("search --sync --name Corvane windowunmap --sync");
    ASSERT_TRUE(Eventually([&] {
        const double before = game->ProcessorSeconds();
        std::this_thread::sleep_for(1s);
        return game->ProcessorSeconds() - before < 0.02;
    }));
    Xdotool("search --name Corvane windowmap --sync windowfocus --sync");
    ASSERT_TRUE(Shows("Txt_MoneyNum", 0, 12));
    Xdotool("key Escape");
    EXPECT_TRUE(Eventually(backKeySeen));
    // A signal ends the game as the close button does.
    EXPECT_EQ(game->Finish(SIGTERM), 0);
}

TEST(GameProgram, SaysInOneLineWhyItCannotStart) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(variable);
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"--window", "100x200", "cannot open a display"},
        {"--package-dir", "/nowhere", "no game package in /nowhere"},
        {"--data-dir", "/dev/null/save", "cannot create the data folder"},
        {"--data-dir", "", "cannot use an empty name as the data folder"},
    };
    setenv("XDG_DATA_HOME", ScratchDir().c_str(), 1);
    for (const auto& [option, value, message] : cases) {
        Process game({Farm(), option, value});
        EXPECT_EQ(game.Finish(), 1);
        EXPECT_THAT(Split(game.Output(), '\n'), testing::ElementsAre(HasSubstr(message), ""));
    }
}

}  // namespace
