/*
 * Looks assets up in the engine's built-in resources, by path or by an id that AssetInfo turns
 * into a path. Asynchronous loads by id share a count of running loads: below the limit they start
 * at once, otherwise they wait in a queue. Each finished load answers its requester and then lets
 * the oldest waiting request start.
 */
#include "assets/ResourceManager.h"

#include "engine/assets/Resources.h"
#include "engine/base/Time.h"
#include "framework/threading/RoutineRunner.h"

namespace Corvane {

void ResourceManager::DoExitScene() {
    queue.clear();
    running = 0;
}

AssetPtr ResourceManager::FindAsset(int assetId, Engine::AssetTest fits) {
    const auto info = AssetInfo::GetAssetInfo(assetId);
    return info ? FindAsset(info->resourcesPath, fits) : nullptr;
}

AssetPtr ResourceManager::FindAsset(const std::string& resourcesPath, Engine::AssetTest fits) {
    return Engine::Resources::Find(resourcesPath, fits);
}

Engine::AssetList ResourceManager::FindAllAssets(int assetId, Engine::AssetTest fits) {
    const auto info = AssetInfo::GetAssetInfo(assetId);
    return info ? FindAllAssets(info->resourcesPath, fits) : Engine::AssetList();
}

Engine::AssetList ResourceManager::FindAllAssets(const std::string& resourcesPath, Engine::AssetTest fits) {
    return Engine::Resources::FindAll(resourcesPath, fits);
}

std::optional<Engine::Bytes> ResourceManager::LoadFileData(const std::string& resourcesPath) {
    return resourcesPath.empty() ? std::nullopt : LoadTextBytes(resourcesPath);
}

void ResourceManager::LoadAssetAsync(int assetId, ObjectCallback callBack, IsObjectOldFunc func) {
    const auto info = AssetInfo::GetAssetInfo(assetId);
    if (!info) {
        Utils::OnCallBack(callBack, AssetPtr(), false);
    } else if (running >= MAX_ASYNC_LOADING_COUNT) {
        queue.push_back({info, callBack, func});
    } else {
        StartLoadAsync(info->resourcesPath, callBack, func);
    }
}

void ResourceManager::StartLoadAsync(const std::string& resourcesPath, ObjectCallback callBack, IsObjectOldFunc func) {
    ++running;
    // Guarded, stale test included: a requester that throws must not use up one of the two places for good.
    const auto finish = [this, callBack, func](const AssetPtr& asset, bool) {
        Engine::Guard([&] { Utils::OnCallBack(callBack, asset, func); });
        OnLoadFinishAndCheckNext();
    };
    // The routine gets no stale test of its own: finish ignores the flag it is handed and asks
    // func itself, inside the guard.
    RoutineRunner::Run(LoadAssetRoutine(resourcesPath, finish, {}));
}

Engine::Routine ResourceManager::LoadAssetRoutine(std::string path, ObjectCallback callBack, IsObjectOldFunc func) {
    // When this wait runs out, whatever the request holds by then is delivered, so a stuck load
    // still gives up its place.
    constexpr double PatienceSeconds = 10;
    const auto request = Engine::Resources::LoadAsync(path);
    const double start = Engine::Time::Now();
    while (!request->IsDone() && Engine::Time::Now() - start < PatienceSeconds) co_await Engine::EndOfFrame{};
    Utils::OnCallBack(callBack, request->Result(), func);
}

void ResourceManager::OnLoadFinishAndCheckNext() {
    // DoExitScene may have zeroed the count while loads were running, and their finishes must not
    // take it below zero.
    if (running > 0) --running;
    if (running >= MAX_ASYNC_LOADING_COUNT || queue.empty()) return;
    // Taken out of the queue before the start, so that changes to the queue meanwhile cannot touch
    // it.
    const AssetLoaderTask task = std::move(queue.front());
    queue.pop_front();
    StartLoadAsync(task.info->resourcesPath, task.callBack, task.func);
}

}  // namespace Corvane
