// Loads the code patch from the download root into the patch machine: at start-up and after every resource update.
//
// The patch file is a patch machine chunk followed by the 64 bytes of its Ed25519 signature, made with
// `farm-content sign-patch`. It loads only when the signature holds under the deployment's "patchPublicKey" (the
// base64 of the raw public key); without a key no patch loads. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Files.h"

class CodePatchManager {
public:
    static constexpr const char* PatchFileName = "GameLogic.patch.bytes";

    struct PatchConfig {
        bool enable = false;
    };

    struct LoadedPatch {
        Engine::Path file;
        std::vector<std::string> points;  // The names that it replaces.
    };

    // Raised after a load, and also when the switch file turns the patch off.
    static inline Engine::Event<> OnPatchLoaded;

    // Unloads any patch, then loads the installed one unless its switch file turns it off. Never throws: a patch that
    // is missing, switched off, unsigned, damaged or rejected by the machine leaves the game's own code running.
    static std::optional<LoadedPatch> Load();
    static void Unload();
    static void NotifyOnPatchLoaded();

    // Deletes the files of the folder whose name up to its first "." is not the packaged game version.
    static void CleanupPatchFiles(const Engine::Path& folder);

    static Engine::Path PatchFilePath();
    static Engine::Path SwitchFilePath();
};
