#include "content/Commands.h"

#include <fmt/format.h>

#include <cstdio>

#include "content/Steps.h"
#include "engine/assets/Asset.h"
#include "hotupdate/pack/ResourcesPacker.h"

namespace Content {
namespace {

void RunBuild(const Operands& values) {
    if (!std::filesystem::is_directory(values[0])) throw Engine::FileError("there is no folder " + values[0]);
    const auto mistakes = BuildPackage(values[0], values[1]);
    if (!mistakes.empty()) throw Engine::ContentError(fmt::format("{}", fmt::join(mistakes, "\n")));
}

using Corvane::RPK::ResourcesPacker;

// One line on standard error that counts the entries up, ended when the last one starts.
ResourcesPacker::Progress ProgressLine(std::string verb) {
    return [verb = std::move(verb)](std::int64_t done, std::int64_t total) {
        fmt::print(stderr, "\r{} {}/{}", verb, done, total);
        if (done == total) fmt::print(stderr, "\n");
    };
}

void RunPack(const Operands& values) {
    ResourcesPacker::Default().Pack(values[0], values[1], true, Corvane::RPK::HashMethod::MD5, ProgressLine("Packing"));
}

void RunList(const Operands& values) { fmt::print("{}", ResourcesPacker::HeaderInfo(values[0])); }

void RunUnpack(const Operands& values) {
    ResourcesPacker::Default().UnPack(values[0], values[1], true, ProgressLine("Unpacking"));
}

}  // namespace

std::vector<Command> Commands() {
    return {
        {"build", {"CONTENT", "PACKAGE"}, "Check the sources in CONTENT and bring PACKAGE up to date", &RunBuild},
        {"pack",
         {"FOLDER", "PACK"},
         "Pack the files below FOLDER into the resource pack PACK, hashed with MD5",
         &RunPack},
        {"list", {"PACK"}, "List the entries of a resource pack: hash, range and path", &RunList},
        {"unpack",
         {"PACK", "FOLDER"},
         "Unpack every entry of a resource pack into FOLDER, checking its hash",
         &RunUnpack},
    };
}

}  // namespace Content
