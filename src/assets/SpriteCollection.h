// The sprites of one asset, in order and by name.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Corvane {

using SpritePtr = std::shared_ptr<Engine::Sprite>;

class SpriteCollection {
public:
    // Throws std::invalid_argument when two have the same name.
    explicit SpriteCollection(std::vector<SpritePtr> all);

    // For an unknown name the first throws std::out_of_range and the second gives null.
    SpritePtr GetSprite(const std::string& name) const { return byName.at(name); }
    SpritePtr TryGetSprite(const std::string& name) const { return byName.contains(name) ? GetSprite(name) : nullptr; }
    const std::vector<SpritePtr>& GetAllSprite() const { return sprites; }
    // The first; null after an error line when there is none.
    SpritePtr GetSingleSprite() const;

private:
    std::vector<SpritePtr> sprites;
    std::unordered_map<std::string, SpritePtr> byName;
};

}  // namespace Corvane
