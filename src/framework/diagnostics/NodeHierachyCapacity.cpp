#include "framework/diagnostics/NodeHierachyCapacity.h"

#include "framework/logging/Logger.h"

void NodeHierachyCapacity::OnFrame() {
    Engine::SceneObject* root = &Owner();
    while (root->Parent()) root = root->Parent();
    int nodes = 0;
    root->ForEachInTree(Engine::Include::Inactive, [&](const Engine::SceneObject&) { ++nodes; });
    capacity = std::max(capacity, nodes);
    Logger::LogError(capacity);
}
