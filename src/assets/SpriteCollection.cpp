/*
 * Keeps the sprites both as an ordered list and as a map by name, which share the same sprite
 * objects.
 */
#include "assets/SpriteCollection.h"

#include "engine/render/Sprite.h"
#include "framework/logging/Logger.h"

namespace Corvane {

SpriteCollection::SpriteCollection(std::vector<SpritePtr> all) : sprites(std::move(all)) {
    for (const SpritePtr& sprite : sprites) {
        // emplace leaves an existing entry alone and reports false, which reveals the duplicate.
        if (!byName.emplace(sprite->name, sprite).second) {
            throw std::invalid_argument("图集中存在重复的spriteName:" + sprite->name);
        }
    }
}

SpritePtr SpriteCollection::GetSingleSprite() const {
    if (!sprites.empty()) return sprites.front();
    Logger::LogError("集合中没有Sprite！");
    return nullptr;
}

}  // namespace Corvane
