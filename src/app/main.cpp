/*
 * Reads the command line, then sets up the folders, registers the components and plays the game in
 * a window.
 */
#include "app/Components.h"
#include "engine/host/CommandLine.h"
#include "engine/host/Window.h"

int main(int argc, char** argv) {
    using namespace Engine;

    Host::Options options{.dataDir = Host::UserDataDir("corvane-farm")};
    CLI::App parser("Corvane Farm. The mouse is your finger, and Escape is the back key.", "farm");
    Host::AddOptions(parser, options, options.dataDir);
    parser.set_version_flag("--version", "Corvane Farm " FARM_VERSION);

    // The callback holds options by reference, so it sees the values that parsing has written into
    // them.
    return Host::Main(parser, argc, argv, [&] {
        Host::UseFolders(options);
        RegisterAllComponents();
        Host::PlayInWindow("Corvane Farm", options.windowSize);
    });
}
