// The options and the frame of a program that runs the game. For main functions only: the parser is slow to compile.
#pragma once

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/Application.h"
#include "engine/base/Strings.h"
#include "engine/host/Host.h"

namespace Engine::Host {

inline void AddOptions(CLI::App& parser, Options& options, const std::string& defaultDataDir) {
    parser.add_option("--data-dir", options.dataDir, "Where the save is kept (default: " + defaultDataDir + ")")
        ->type_name("DIR");
    parser.add_option("--package-dir", options.packageDir, "The built content (default: found beside the program)")
        ->type_name("DIR");
    const auto setSize = [&options](const std::string& text) {
        options.windowSize = ParseWindowSize(text);
        if (!options.windowSize) throw CLI::ValidationError("--window", "expected a size like 450x800");
    };
    parser.add_option_function<std::string>("--window", setSize, "The size of the screen in pixels")->type_name("WxH");
}

// Parses the command line, runs the game and shuts it down. A failure is one line; the result is the exit status.
inline int Main(CLI::App& parser, int argc, char** argv, const std::function<void()>& run) {
    int status = EXIT_SUCCESS;
    try {
        parser.parse(argc, argv);
        QuitOnSignals();
        run();
    } catch (const CLI::ParseError& error) {
        status = parser.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", parser.get_name(), EscapeControls(error.what()));
        status = EXIT_FAILURE;
    }
    Application::Shutdown();
    return status;
}

}  // namespace Engine::Host
