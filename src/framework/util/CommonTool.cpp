#include "framework/util/CommonTool.h"

#include "assets/AssetManager.h"

std::shared_ptr<Engine::Sprite> CommonTool::GetIcon(int quality) {
    const int picture = quality >= 1 && quality <= 5 ? 6 - quality : quality;
    return Corvane::AssetManager::Instance().LoadAsset<Engine::Sprite>(
        "UI/Texture/Texture_IconBG/common_image_" + std::to_string(picture), ".png");
}
