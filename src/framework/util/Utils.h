// The client's version number, and small helpers of the asset service.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "framework/collections/CollectionsExtendtions.h"

namespace Corvane::Utils {

// The package's version with its parts weighted 1, 10, 100 from the right: 1.2.3 is 123. Throws FormatError for a part
// that is no number.
int GetVersionInt();
std::string GetVersionStr(int version);

// The key of an asset in the bundle table.
std::string ToAssetPath(std::string_view resourcesPath, std::string_view suffix);

template <class Collection>
bool IsCollectionNullOrEmpty(const Collection& collection) {
    return CollectionsExtendtions::IsNullOrEmpty(collection);
}

// Hands a loaded object to its requester, if there is one, with whether the request has gone stale.
using LoadedCallback = Engine::Delegate<void(Engine::Ref<Engine::SceneObject>, bool)>;
void OnCallBack(const LoadedCallback& callBack, Engine::Ref<Engine::SceneObject> go, bool isOld);
void OnCallBack(const LoadedCallback& callBack, Engine::Ref<Engine::SceneObject> go,
                const Engine::Delegate<bool()>& func);

}  // namespace Corvane::Utils
