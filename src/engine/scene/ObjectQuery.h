// Picks scene objects by name: "Name", "Parent/Name" (anywhere below Parent), and either with "#2" for the third match.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

class ObjectQuery {
public:
    explicit ObjectQuery(std::string_view text);

    std::optional<std::size_t> index;

    // Appends the matches at and below `root` in hierarchy order, whatever the index.
    void Collect(SceneObject& root, Include include, std::vector<SceneObject*>& matches) const;

private:
    bool Matches(const SceneObject& object) const;

    std::vector<std::string> names;
};

}  // namespace Engine
