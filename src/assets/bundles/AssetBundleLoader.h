// One job of opening a bundle after its dependencies. An asynchronous job is shared by all who ask for one of those
// bundles while it runs, and answers them in the order they came.
#pragma once

#include <deque>

#include "assets/bundles/AssetBundleManager.h"

namespace Corvane {

class AssetBundleLoader : public std::enable_shared_from_this<AssetBundleLoader> {
public:
    struct Request {
        std::string bundleName;
        std::string assetName;
        bool isSceneBundle = false;
        AssetAction callBack;
    };

    explicit AssetBundleLoader(AssetBundleManager& manager) : m_Manager(manager) {}

    bool IsOverLoad = false;  // A blocking load of the same bundle came in between.
    bool IsVaild = true;      // False from a scene exit until another request joins.

    // Blocking. Null when the file does not open; a dependency that does not is skipped.
    AssetBundleManager::Record LoadBundle(const std::string& bundleName, bool isMainBundle);
    void LoadDepBundle(const std::string& mainBundleName);

    // For a job that a shared_ptr owns.
    void Start(Request first);
    void Join(Request request);

private:
    Engine::Routine LoadAssetAsync(std::string bundleName, bool isSceneBundle, std::string assetName);
    Engine::Routine LoadDepBundleAsync(std::string mainBundleName);
    Engine::Routine LoadDepBundleRoutine(std::string bundleName);

    // Null unless the bundle is open.
    AssetBundleManager::Record OpenRecord(const std::string& bundleName) const;
    AssetBundleManager::Record Register(const std::string& bundleName, std::shared_ptr<Engine::Bundle> bundle);
    void Leave(const std::string& bundleName);
    void AnswerOldest(const AssetPtr& asset);
    void AnswerJoined();

    AssetBundleManager& m_Manager;
    std::deque<Request> loadCompleteCallback;
    int m_DepLoadingCount = 0;
};

}  // namespace Corvane
