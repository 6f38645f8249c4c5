/*
 * Puts one signed patch file into the patch machine and deletes files that belong to other game
 * versions. Load empties the machine first, then consults the switch file, the public key and the
 * signature in that order, and hands over the chunk only when all of them agree. Every refusal
 * returns nothing and leaves the machine without a patch.
 */
#include "hotupdate/patch/CodePatchManager.h"

#include "assets/AssetPathDefine.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "framework/app/AppInfo.h"
#include "framework/crypto/Ed25519.h"
#include "framework/logging/Logger.h"
#include "platform/Deployment.h"
#include "platform/patch/PatchMachine.h"
#include "save/record/RecordDataTools.h"

namespace {

// `{"enable": false}`; a file of kilobytes is no switch of ours, and leaves the patch out as a damaged one does.
constexpr std::uintmax_t MaxSwitchBytes = 4 << 10;

// A switch file without an "enable" member counts as off, whereas Load treats a missing switch
// file as on. Read and parse errors are thrown and end in Load's catch, which keeps the patch out.
bool IsSwitchedOn(const Engine::Path& switchFile) {
    const auto text = Engine::ReadTextFile(switchFile, MaxSwitchBytes);
    if (!text) throw Engine::FileError("read", switchFile);
    const Engine::Json config = Engine::ParseJson(*text);
    const Engine::Json* enable = Engine::FindMember(config, "enable");
    return enable && Engine::JsonAs<bool>(*enable);
}

// The key that the deployment names, or nothing (logged) when it names none that could be one.
std::optional<Engine::Bytes> PublicKey() {
    const std::string text = Platform::Deployment::Text("patchPublicKey");
    if (text.empty()) {
        Logger::LogError("没有补丁公钥，补丁不加载");
        return std::nullopt;
    }
    auto key = RecordDataTools::FromBase64(text);
    if (!key || key->size() != Corvane::Ed25519::PublicKeyBytes) {
        Logger::LogError("补丁公钥格式错误，补丁不加载");
        return std::nullopt;
    }
    return key;
}

}  // namespace

Engine::Path CodePatchManager::PatchFilePath() {
    return Corvane::AssetPathDefine::externalFilePath() / "patch" / PatchFileName;
}

// Only the last extension is replaced, which gives "GameLogic.patch.json" beside the patch.
Engine::Path CodePatchManager::SwitchFilePath() { return Engine::Path(PatchFilePath()).replace_extension(".json"); }

std::optional<CodePatchManager::LoadedPatch> CodePatchManager::Load() {
    try {
        // Comes before every check, so that no early return can leave an older patch running.
        Unload();
        const Engine::Path file = PatchFilePath();
        if (!std::filesystem::exists(file)) return std::nullopt;
        const Engine::Path switchFile = SwitchFilePath();
        if (std::filesystem::exists(switchFile) && !IsSwitchedOn(switchFile)) {
            // The patch that ran before has just been unloaded, so listeners are told although
            // nothing new was loaded.
            NotifyOnPatchLoaded();
            return std::nullopt;
        }

        const auto key = PublicKey();
        if (!key) return std::nullopt;
        // Read once: what is checked is what runs, whatever happens to the file meanwhile. A text larger than the
        // machine's memory could never run, so a larger file is not read at all.
        const auto content = Engine::ReadFile(file, Platform::PatchLimits{}.memoryBytes);
        if (!content) throw Engine::FileError("read", file);
        // The minimum keeps the unsigned subtraction from wrapping. A file of 1,000 bytes splits
        // into a chunk of 936 and a signature of 64; one of 40 bytes gives an empty chunk and a
        // signature of 40.
        const std::size_t signatureAt = content->size() - std::min(content->size(), Corvane::Ed25519::SignatureBytes);
        const Engine::ByteView chunk = Engine::ByteView(*content).first(signatureAt);
        if (!Corvane::Ed25519::Verify(chunk, Engine::ByteView(*content).subspan(signatureAt), *key)) {
            Logger::LogErrorFormat("补丁签名校验失败，补丁不加载：{0}", Engine::EscapeControls(file.string()));
            return std::nullopt;
        }

        LoadedPatch loaded{file, Platform::PatchMachine::Instance().Load(Engine::AsText(chunk), PatchFileName)};
        Logger::LogFormat("补丁已加载：{0}", Engine::EscapeControls(fmt::format("{}", fmt::join(loaded.points, ","))));
        NotifyOnPatchLoaded();
        return loaded;
    } catch (const std::exception& e) {
        Logger::LogException(e);
        // An exception can come after the machine has taken the patch, for example while the log
        // line is built. Unloading again keeps the empty result true.
        Unload();
        return std::nullopt;
    }
}

void CodePatchManager::Unload() { Platform::PatchMachine::Instance().Unload(); }

void CodePatchManager::NotifyOnPatchLoaded() { OnPatchLoaded.RaiseGuarded(); }

void CodePatchManager::CleanupPatchFiles(const Engine::Path& folder) {
    if (!std::filesystem::is_directory(folder)) return;
    const std::string version = std::to_string(Corvane::AppInfo::game_version);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        // For version 12, "12.bin" stays and "120.bin" goes. A name without a dot is compared
        // whole. A file that cannot be deleted is skipped, so the rest are still cleaned up.
        if (name.substr(0, name.find('.')) != version) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}
