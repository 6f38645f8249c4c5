// Emptiness tests that take a collection itself, or a pointer or optional that may hold none.
#pragma once

#include <iterator>

namespace CollectionsExtendtions {

template <class Collection>
bool IsNullOrEmpty(const Collection& collection) {
    if constexpr (requires { std::empty(collection); }) {
        return std::empty(collection);
    } else {
        return !collection || std::empty(*collection);
    }
}

template <class Collection>
bool IsNotNullNorEmpty(const Collection& collection) {
    return !IsNullOrEmpty(collection);
}

template <class Collection>
bool IsArrayNullOrEmpty(const Collection& collection) {
    return IsNullOrEmpty(collection);
}

}  // namespace CollectionsExtendtions

namespace Corvane::CollectionExtentions {
using CollectionsExtendtions::IsNullOrEmpty;
}
