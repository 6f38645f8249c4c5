/*
 * Builds the command line from the table of commands, runs the chosen one while parsing, and turns
 * whatever it throws into an exit status.
 */
#include <CLI/CLI.hpp>

#include "app/Components.h"
#include "content/Commands.h"
#include "engine/Application.h"

int main(int argc, char** argv) {
    CLI::App options("Builds and packs the content of Corvane Farm.");
    options.require_subcommand(1);
    for (const Content::Command& command : Content::Commands()) {
        CLI::App* parser = options.add_subcommand(command.name, command.description);
        // The options write into these strings after the loop has moved on, so the callback shares
        // ownership.
        const auto values = std::make_shared<Content::Operands>(command.operands.size());
        for (std::size_t i = 0; i < values->size(); ++i) {
            parser->add_option(command.operands[i], (*values)[i])->required();
        }
        parser->callback([values, run = command.run] { run(*values); });
    }

    int status = EXIT_SUCCESS;
    try {
        // Comes before parse, which already runs the command.
        RegisterAllComponents();
        options.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        status = options.exit(error);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        status = EXIT_FAILURE;
    }
    Engine::Application::Shutdown();
    return status;
}
