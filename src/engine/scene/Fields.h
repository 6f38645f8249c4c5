// How a component lists the values that content may set. One Describe serves both reading a scene file and copying a
// template:
//
//     void Describe(Engine::Fields& fields) override { fields("swaySeconds", swaySeconds)("head", head); }
//
// A field is a bool, number, string, enumeration, vector, colour, rectangle, Ref, shared_ptr to an asset, a record
// with a Describe of its own, or a std::vector of any of these.
#pragma once

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Engine {

class Fields {
public:
    virtual ~Fields() = default;

    template <class T>
    Fields& operator()(std::string_view name, T& value) {
        if (EnterField(name)) {
            Visit(value);
            Leave();
        }
        return *this;
    }

protected:
    using ObjectTest = bool (*)(const Object&);
    using EnumParser = std::optional<int> (*)(std::string_view);

    // What a number's own type can hold.
    struct NumberRange {
        double lowest;
        double highest;
        bool whole;
    };

    // False skips the field, which then keeps its default. Each successful Enter is matched by a Leave.
    virtual bool EnterField(std::string_view name) = 0;
    virtual void EnterItem(std::size_t index) = 0;
    virtual void Leave() = 0;

    // Each of these may read the value or replace it.
    virtual void Boolean(bool& value) = 0;
    virtual void Number(double& value, NumberRange range) = 0;
    virtual void String(std::string& value) = 0;
    virtual void Numbers(std::span<float> values) = 0;
    virtual void Enumeration(int& value, EnumParser parse) = 0;
    virtual void ListSize(std::size_t& size) = 0;
    // `fits` tells whether a candidate has the field's type.
    virtual void Reference(Object*& target, ObjectTest fits) = 0;
    virtual void AssetReference(std::shared_ptr<Asset>& asset, AssetTest fits) = 0;

private:
    void Visit(bool& value) { Boolean(value); }
    void Visit(std::string& value) { String(value); }
    void Visit(Vec2& value) { VisitVector(value); }
    void Visit(Vec3& value) { VisitVector(value); }
    void Visit(Vec4& value) { VisitVector(value); }

    void Visit(Rect& value) {
        Vec4 numbers{value.x, value.y, value.width, value.height};
        Visit(numbers);
        value = {numbers.x, numbers.y, numbers.z, numbers.w};
    }

    template <class Vector>
    void VisitVector(Vector& vector) {
        float numbers[Vector::length()];
        for (int i = 0; i < Vector::length(); ++i) numbers[i] = vector[i];
        Numbers(numbers);
        for (int i = 0; i < Vector::length(); ++i) vector[i] = numbers[i];
    }

    template <class T>
    void Visit(std::vector<T>& list) {
        std::size_t size = list.size();
        ListSize(size);
        list.resize(size);
        for (std::size_t i = 0; i < size; ++i) {
            EnterItem(i);
            Visit(list[i]);
            Leave();
        }
    }

    template <class T>
    void Visit(Ref<T>& ref) {
        Object* target = ref.Get();
        Reference(target, [](const Object& candidate) { return bool(Ref(candidate).template As<const T>()); });
        ref = dynamic_cast<T*>(target);
    }

    template <class T>
    void Visit(std::shared_ptr<T>& typed) {
        std::shared_ptr<Asset> asset = typed;
        AssetReference(asset, &IsAssetOf<T>);
        typed = AssetAs<T>(asset);
    }

    template <class T>
    void Visit(T& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            auto number = static_cast<double>(value);
            using Limits = std::numeric_limits<T>;
            Number(number, {double(Limits::lowest()), double(Limits::max()), Limits::is_integer});
            value = static_cast<T>(number);
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(NamedEnum<T>, "content names enumeration members: add NAME_ENUM");
            auto number = static_cast<int>(value);
            Enumeration(number, [](std::string_view name) -> std::optional<int> {
                const auto member = TryParseEnum<T>(name);
                return member ? std::optional(static_cast<int>(*member)) : std::nullopt;
            });
            value = static_cast<T>(number);
        } else {
            value.Describe(*this);
        }
    }
};

}  // namespace Engine
