// The base of everything that is loaded from content: pictures, sounds, templates, texts. Assets are shared, so one
// that is in use outlives the unloading of its bundle.
#pragma once

#include <memory>
#include <string>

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

// A file that is handed over as it is.
class TextAsset : public Asset {
public:
    Bytes bytes;
};

}  // namespace Engine
