#include "content/Commands.h"

#include <fmt/format.h>

#include "content/Steps.h"
#include "engine/assets/Asset.h"

namespace Content {
namespace {

void RunBuild(const Operands& values) {
    if (!std::filesystem::is_directory(values[0])) throw Engine::FileError("there is no folder " + values[0]);
    const auto mistakes = BuildPackage(values[0], values[1]);
    if (!mistakes.empty()) throw Engine::ContentError(fmt::format("{}", fmt::join(mistakes, "\n")));
}

}  // namespace

std::vector<Command> Commands() {
    return {
        {"build", {"CONTENT", "PACKAGE"}, "Check the sources in CONTENT and bring PACKAGE up to date", &RunBuild},
    };
}

}  // namespace Content
