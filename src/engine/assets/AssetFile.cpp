/*
 * Decodes a packaged file by the ending of its name, and tells beforehand, without its bytes,
 * whether decoding could give a wanted type. Decode sends the file to the reader of its kind and
 * then names the results. References runs the same readers with a finder that notes each path it
 * is asked for.
 */
#include "engine/assets/AssetFile.h"

#include "engine/animation/AnimationSet.h"
#include "engine/assets/JsonFields.h"
#include "engine/assets/PictureFile.h"
#include "engine/assets/SceneFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Files.h"

namespace Engine::AssetFile {
namespace {

AssetList DecodeUnnamed(std::string_view fileName, ByteView bytes, const AssetFinder& find) {
    if (fileName.ends_with(TemplateExtension)) return {SceneFile::ReadTemplate(fileName, AsText(bytes), find)};
    return Within(fileName, [&]() -> AssetList {
        if (fileName.ends_with(PictureExtension)) return PictureFile::Decode(bytes);
        if (fileName.ends_with(SoundExtension)) return {std::make_shared<AudioClip>(bytes)};
        if (fileName.ends_with(AnimationExtension)) return {AnimationSet::Read(AsText(bytes), find)};
        const auto text = std::make_shared<TextAsset>();
        text->bytes.assign(bytes.begin(), bytes.end());
        return {text};
    });
}

}  // namespace

AssetList Decode(std::string_view fileName, ByteView bytes, const AssetFinder& find) {
    if (fileName.ends_with(SceneExtension)) return {};
    const AssetList assets = DecodeUnnamed(fileName, bytes, find);
    // The texture and the sprite from "Kit/Coin.png" are both named "Coin".
    for (const auto& asset : assets) asset->name = Path(fileName).stem();
    return assets;
}

bool MayHold(std::string_view fileName, AssetTest fits) {
    // The test needs an object to look at, so an empty template is made once and asked in place of
    // the real one.
    static const Template anyTemplate(std::make_unique<SceneObject>("", NodeKind::Plain));
    if (fileName.ends_with(TemplateExtension)) return fits(anyTemplate);
    if (fileName.ends_with(AnimationExtension)) return fits(AnimationSet());
    return !fileName.ends_with(SceneExtension);
}

std::vector<std::string> References(std::string_view fileName, ByteView bytes, const AssetFinder& find) {
    std::set<std::string> paths;
    const AssetFinder noting = [&](std::string_view path, AssetTest fits) {
        // Noted first and then really looked up, because the reader goes on with what comes back.
        paths.emplace(path);
        return find(path, fits);
    };
    if (fileName.ends_with(SceneExtension)) SceneFile::ReadScene(fileName, AsText(bytes), noting);
    if (fileName.ends_with(TemplateExtension) || fileName.ends_with(AnimationExtension))
        Decode(fileName, bytes, noting);
    return {paths.begin(), paths.end()};
}

}  // namespace Engine::AssetFile
