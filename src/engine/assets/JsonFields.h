// Reads described fields (Fields.h) from the JSON of a content file. Every mistake throws a ContentError that names the
// field.
#pragma once

#include <set>

#include "engine/base/Json.h"
#include "engine/scene/Fields.h"

namespace Engine {

// Allows comments and refuses a member that is given twice. Errors tell line and column.
Json ParseContentJson(std::string_view text);

// Runs `read`, and puts the place in front of the message of whatever it throws.
template <class Read>
auto Within(std::string_view place, Read read) {
    try {
        return read();
    } catch (const std::exception& error) {
        throw ContentError(std::string(place) + ": " + error.what());
    }
}

class JsonFields : public Fields {
public:
    // Gives the object that the text of a Ref field means, or throws.
    using ObjectFinder = std::function<Object*(std::string_view text, bool (*fits)(const Object&))>;

    explicit JsonFields(const Json& object, AssetFinder findAsset = {}, ObjectFinder findObject = {});

    // A member that the caller reads by itself; null when it is absent.
    const Json* Take(std::string_view name);
    // The same for a list, which is empty when it is absent.
    const Json& TakeList(std::string_view name);
    // Throws for a member that nobody asked for.
    void Finish() const;

    // One value of any type that a field may have, but for Refs.
    template <class T>
    static T Value(const Json& json, AssetFinder findAsset = {}) {
        T value{};
        JsonFields(json, std::move(findAsset))(Itself, value);
        return value;
    }

private:
    static constexpr std::string_view Itself{};

    struct Level {
        const Json* value;
        std::string place;
        std::set<std::string, std::less<>> known;
    };

    const Json& Current() const { return *levels.back().value; }
    [[noreturn]] void Fail(std::string_view problem) const;
    void Expect(bool holds, std::string_view what) const;

    bool EnterField(std::string_view name) override;
    void EnterItem(std::size_t index) override;
    void Leave() override;
    void Boolean(bool& value) override;
    void Number(double& value, NumberRange range) override;
    void String(std::string& value) override;
    void Numbers(std::span<float> values) override;
    void Enumeration(int& value, EnumParser parse) override;
    void ListSize(std::size_t& size) override;
    void Reference(Object*& target, ObjectTest fits) override;
    void AssetReference(std::shared_ptr<Asset>& asset, AssetTest fits) override;

    std::vector<Level> levels;
    AssetFinder findAsset;
    ObjectFinder findObject;
};

}  // namespace Engine
