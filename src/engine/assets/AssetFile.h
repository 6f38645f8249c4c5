// Turns a packaged file into assets, wherever the file came from. Its extension tells its kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace Engine::AssetFile {

inline constexpr std::string_view PictureExtension = ".png";          // A Texture, then a Sprite of all of it.
inline constexpr std::string_view SoundExtension = ".wav";            // An AudioClip.
inline constexpr std::string_view BytesExtension = ".bytes";          // A TextAsset.
inline constexpr std::string_view AnimationExtension = ".animation";  // An AnimationSet.
inline constexpr std::string_view TemplateExtension = ".template";    // A Template.
inline constexpr std::string_view SceneExtension = ".scene";          // No asset: see SceneFile.h.

// Any other extension gives a TextAsset. `find` supplies what a template or an animation refers to. Throws
// ContentError.
AssetList Decode(std::string_view fileName, ByteView bytes, const AssetFinder& find);

// False when such a file has no asset that passes the test, as far as that can be told without decoding it.
bool MayHold(std::string_view fileName, AssetTest fits);

// The resource paths that a template, animation or scene refers to directly, sorted and each once. The file is decoded
// for this, so `find` must be able to supply them.
std::vector<std::string> References(std::string_view fileName, ByteView bytes, const AssetFinder& find);

}  // namespace Engine::AssetFile
