/*
 * Converts the version between text and number, builds asset keys and forwards loaded objects to
 * optional callbacks.
 */
#include "framework/util/Utils.h"

#include "assets/AssetPathDefine.h"
#include "engine/base/Format.h"
#include "platform/Deployment.h"

namespace Corvane::Utils {

int GetVersionInt() {
    std::uint32_t version = 0;  // Unsigned, so that an absurdly long version wraps.
    for (const auto& part : Engine::Split(Platform::Deployment::Text("version"), '.')) {
        // Earlier parts move up one decimal place: 1.2.3 runs 1, 12, 123. A part above 9 carries
        // over, so 1.12.3 gives 1, 22, 223.
        version = version * 10 + Engine::Parse<int>(part);
    }
    return static_cast<int>(version);
}

std::string GetVersionStr(int version) {
    // Only the first part can exceed 9: 1234 reads 12.3.4.
    return Engine::Format("{0}.{1}.{2}", version / 100, version % 100 / 10, version % 10);
}

std::string ToAssetPath(std::string_view resourcesPath, std::string_view suffix) {
    return Engine::Format("{0}{1}{2}", AssetPathDefine::resFolder, resourcesPath, suffix);
}

void OnCallBack(const LoadedCallback& callBack, Engine::Ref<Engine::SceneObject> go, bool isOld) {
    if (callBack) callBack(std::move(go), isOld);
}

void OnCallBack(const LoadedCallback& callBack, Engine::Ref<Engine::SceneObject> go,
                const Engine::Delegate<bool()>& func) {
    // `func` is asked only when there is a callback, and an empty `func` passes false.
    if (callBack) callBack(std::move(go), func && func());
}

}  // namespace Corvane::Utils
