/*
 * Holds the table of sub-commands and the functions that carry them out. The command line fills
 * one string for each operand name in the table, and the chosen function reads them by position.
 * Failures leave as exceptions, so no function here returns a status. Results go to standard
 * output and progress to standard error, so that a redirected listing or key stays free of
 * counters.
 */
#include "content/Commands.h"

#include <fmt/format.h>

#include <cstdio>

#include "content/Steps.h"
#include "engine/assets/Asset.h"
#include "framework/crypto/Ed25519.h"
#include "hotupdate/download/BlockRangeRequest.h"
#include "hotupdate/pack/ResourcesPacker.h"
#include "save/record/RecordDataTools.h"

namespace Content {
namespace {

void RunBuild(const Operands& values) {
    if (!std::filesystem::is_directory(values[0])) throw Engine::FileError("there is no folder " + values[0]);
    // The build returns its mistakes instead of throwing them. They are joined into one exception,
    // a line each, so that the command fails with the full list.
    const auto mistakes = BuildPackage(values[0], values[1]);
    if (!mistakes.empty()) throw Engine::ContentError(fmt::format("{}", fmt::join(mistakes, "\n")));
}

using Corvane::RPK::ResourcesPacker;

// One line on standard error that counts the entries up, ended when the last one starts.
ResourcesPacker::Progress ProgressLine(std::string verb) {
    // "\r" goes back to the start of the line, so each count overwrites the one before.
    return [verb = std::move(verb)](std::int64_t done, std::int64_t total) {
        fmt::print(stderr, "\r{} {}/{}", verb, done, total);
        if (done == total) fmt::print(stderr, "\n");
    };
}

void RunPack(const Operands& values) {
    // The game refuses to install a file of a name that the update keeps, and with it every update of the pack.
    std::vector<Engine::Path> sources;
    std::vector<std::string> paths;
    // Checked before Pack is called, so a refused name stops the command before packing begins.
    ResourcesPacker::Default().GetPackFiles(values[0], sources, paths);
    using Corvane::HotUpdate::BlockRangeRequest;
    for (const std::string& path : paths) {
        if (BlockRangeRequest::IsUpdateOwnFile(BlockRangeRequest::ProcessPlatformFolder(path))) {
            throw Engine::FileError(
                fmt::format("cannot pack {}: the update keeps a file of that name", Engine::EscapeControls(path)));
        }
    }
    ResourcesPacker::Default().Pack(values[0], values[1], true, Corvane::RPK::HashMethod::MD5, ProgressLine("Packing"));
}

void RunList(const Operands& values) { fmt::print("{}", ResourcesPacker::HeaderInfo(values[0])); }

void RunUnpack(const Operands& values) {
    ResourcesPacker::Default().UnPack(values[0], values[1], true, ProgressLine("Unpacking"));
}

// The patch's text followed by its signature; prints the public key that the deployment needs to accept it.
void RunSignPatch(const Operands& values) {
    const auto key = Engine::ReadTextFile(values[0]);
    if (!key) throw Engine::FileError("read", values[0]);
    const auto chunk = Engine::ReadFile(values[1]);
    if (!chunk) throw Engine::FileError("read", values[1]);
    // Precompiled Lua starts with the byte 0x1B. The test for an empty source comes first, because
    // front() needs at least one byte.
    if (!chunk->empty() && chunk->front() == 0x1B) throw Engine::ContentError(values[1] + " is no text chunk");

    Engine::Bytes signedPatch = *chunk;
    // The signature covers exactly the bytes read from the source and follows them with no
    // separator or length between.
    const Engine::Bytes signature = Corvane::Ed25519::Sign(*chunk, *key);
    signedPatch.insert(signedPatch.end(), signature.begin(), signature.end());
    Engine::WriteFileAtomically(values[2], signedPatch);
    fmt::print("patchPublicKey: {}\n", RecordDataTools::ToBase64(Corvane::Ed25519::PublicKeyOf(*key)));
}

}  // namespace

// The order of the operands is a contract with the functions above: RunPack takes values[0] as
// FOLDER and values[1] as PACK. Change both together.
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
        {"sign-patch",
         {"PRIVATE_KEY", "SOURCE", "PATCH"},
         "Sign the Lua patch SOURCE with the Ed25519 key in PEM file PRIVATE_KEY and write the patch file PATCH",
         &RunSignPatch},
    };
}

}  // namespace Content
