/*
 * Opens bundles with their dependencies, either blocking through LoadBundle or as a job begun by
 * Start. A job opens the dependencies, then the main bundle, and loads the first request's asset;
 * requests that join meanwhile are answered afterwards, in order. Opened bundles go into
 * m_Manager's registry, while its loading list holds the jobs under way by bundle name. The
 * routines share ownership of the loader, so it outlives their waits.
 */
#include "assets/bundles/AssetBundleLoader.h"

#include "engine/assets/Bundle.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "framework/logging/Logger.h"
#include "framework/threading/RoutineRunner.h"

namespace Corvane {

using Record = AssetBundleManager::Record;

Record AssetBundleLoader::LoadBundle(const std::string& bundleName, bool isMainBundle) {
    // The nested calls pass false, so the recursion ends after one level.
    if (isMainBundle) LoadDepBundle(bundleName);
    if (Record record = OpenRecord(bundleName)) return record;
    return Register(bundleName, Engine::Bundle::Open(m_Manager.GetAssetsBundleFullPath(bundleName)));
}

void AssetBundleLoader::LoadDepBundle(const std::string& mainBundleName) {
    for (const std::string& name : m_Manager.DependenciesOf(mainBundleName)) LoadBundle(name, false);
}

void AssetBundleLoader::Start(Request first) {
    // Joined before the routine runs, because AnswerOldest takes the front of the queue without
    // testing for an empty one.
    Join(first);
    // shared_from_this requires that a shared_ptr already owns this loader.
    m_Manager.AddToLoadingDic(first.bundleName, shared_from_this());
    RoutineRunner::Run(LoadAssetAsync(first.bundleName, first.isSceneBundle, first.assetName));
}

void AssetBundleLoader::Join(Request request) {
    // Makes a job that was marked invalid wanted again, so a bundle it is still opening will be
    // registered and not closed.
    IsVaild = true;
    loadCompleteCallback.push_back(std::move(request));
}

Engine::Routine AssetBundleLoader::LoadAssetAsync(std::string bundleName, bool isSceneBundle, std::string assetName) {
    const auto keepAlive = shared_from_this();
    co_await LoadDepBundleAsync(bundleName);

    Record record = OpenRecord(bundleName);
    const bool wasOpen = record != nullptr;
    if (!wasOpen && !IsOverLoad) {
        const auto opening = Engine::Bundle::OpenAsync(m_Manager.GetAssetsBundleFullPath(bundleName));
        co_await opening;
        // Tested after the wait, since the flag can change while the bundle is opening.
        if (IsVaild) {
            // This open fails when a blocking load has opened the bundle meanwhile; then that one serves.
            record = Register(bundleName, opening->bundle);
            if (!record) record = OpenRecord(bundleName);
        } else if (opening->bundle) {
            // At once, so that the requesters may open it themselves.
            opening->bundle->Close();
        }
    }

    AssetPtr asset;
    // A scene bundle only has to be open; its requesters are answered with a null asset.
    if (record && !isSceneBundle) {
        const auto request = record->Bundle->LoadAsync(assetName);
        co_await request;
        asset = request->Result();
        if (!asset && wasOpen)
            Logger::LogError("=======LoadBundleAsync======ob===null  assetID=" + Engine::EscapeControls(bundleName));
    }

    AnswerOldest(asset);
    // Leaves the loading list only after the first answer, so a request made by that callback can
    // still join; AnswerJoined then picks it up, as it runs until the queue is empty.
    Leave(bundleName);
    AnswerJoined();
}

Engine::Routine AssetBundleLoader::LoadDepBundleAsync(std::string mainBundleName) {
    for (const std::string& name : m_Manager.DependenciesOf(mainBundleName)) {
        if (IsOverLoad) co_return;
        if (OpenRecord(name) || m_Manager.IsInLoadingDic(name)) continue;
        m_Manager.AddToLoadingDic(name, shared_from_this());
        // Counted before the routine starts, as it may finish and count down at once. The opens
        // run side by side, and the loop below waits for the ones started here.
        ++m_DepLoadingCount;
        RoutineRunner::Run(LoadDepBundleRoutine(name));
    }
    while (m_DepLoadingCount > 0) co_await Engine::NextFrame{};
}

Engine::Routine AssetBundleLoader::LoadDepBundleRoutine(std::string bundleName) {
    const auto keepAlive = shared_from_this();
    const Engine::Path path = m_Manager.GetAssetsBundleFullPath(bundleName);
    const auto opening = Engine::Bundle::OpenAsync(path);
    co_await opening;
    Leave(bundleName);
    // A failed open is no error when the registry has the bundle anyway, for example from a
    // blocking load that came first.
    if (!Register(bundleName, opening->bundle) && !m_Manager.GetAssetBundleByBundleName(bundleName)) {
        Logger::LogErrorFormat("====bundle log:load depend ab error path={0},{1}",
                               Engine::EscapeControls(path.string()), Engine::Time::FrameCount());
    }
    // Comes last, so that the waiting job goes on only after the bundle is registered.
    --m_DepLoadingCount;
}

Record AssetBundleLoader::OpenRecord(const std::string& bundleName) const {
    Record record = m_Manager.GetAssetBundleByBundleName(bundleName);
    // A record whose bundle was unloaded counts as not open, so callers open it again.
    return record && record->Bundle ? record : nullptr;
}

Record AssetBundleLoader::Register(const std::string& bundleName, std::shared_ptr<Engine::Bundle> bundle) {
    if (!bundle) return nullptr;
    const auto record = std::make_shared<AssetBundleInfo>(bundleName, std::move(bundle));
    m_Manager.AddBundleInfo(bundleName, record);
    return record;
}

// After a clean-up of the registry, the name may belong to a newer job.
void AssetBundleLoader::Leave(const std::string& bundleName) {
    if (m_Manager.GetLoaderFromLoadingDic(bundleName).get() == this) m_Manager.RemoveFromLoadingDic(bundleName);
}

// A callback may throw, or make another request that joins this job.
void AssetBundleLoader::AnswerOldest(const AssetPtr& asset) {
    // Copied and removed before the call, so that requests added by the callback leave it intact.
    const AssetAction callBack = loadCompleteCallback.front().callBack;
    loadCompleteCallback.pop_front();
    if (callBack) Engine::Guard([&] { callBack(asset); });
}

void AssetBundleLoader::AnswerJoined() {
    while (!loadCompleteCallback.empty()) {
        const Request& request = loadCompleteCallback.front();
        // Looked up again for each request, because an earlier callback may have unloaded the
        // bundle; the answer is then null.
        const Record record = request.isSceneBundle ? nullptr : OpenRecord(request.bundleName);
        // The asset is loaded, blocking, before AnswerOldest removes the entry that `request`
        // refers to.
        AnswerOldest(record ? record->LoadAsset(request.assetName) : nullptr);
    }
}

}  // namespace Corvane
