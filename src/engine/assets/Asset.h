// The base of everything that is loaded from content: pictures, sounds, templates, texts. Assets are shared, so one
// that is in use outlives the unloading of its bundle.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"

namespace Engine {

class Asset {
public:
    virtual ~Asset() = default;

    std::string name;  // The file's name, without folder or extension.
};

// The asset as a T, or null when it is none.
template <class T>
std::shared_ptr<T> AssetAs(const std::shared_ptr<Asset>& asset) {
    return std::dynamic_pointer_cast<T>(asset);
}

// Tells whether an asset has the wanted type.
using AssetTest = bool (*)(const Asset&);

template <class T>
bool IsAssetOf([[maybe_unused]] const Asset& asset) {
    if constexpr (std::is_same_v<T, Asset>) {
        return true;
    } else {
        return dynamic_cast<const T*>(&asset) != nullptr;
    }
}

using AssetList = std::vector<std::shared_ptr<Asset>>;

// Gives the asset at a resource path that passes the test, or null.
using AssetFinder = std::function<std::shared_ptr<Asset>(std::string_view path, AssetTest fits)>;

// Content that cannot be used. The message names the file, and the place in it.
class ContentError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// A file that is handed over as it is.
class TextAsset : public Asset {
public:
    Bytes bytes;
};

}  // namespace Engine
