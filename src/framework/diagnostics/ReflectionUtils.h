// Reads non-public members by name, for developer tools. A class names the members that it lets be read, from a place
// that has access to them:
//
//     ReflectionUtils::DefineField<Barn>("eggs", &Barn::eggs);
//     const int eggs = ReflectionUtils::GetPrivateField<int>(barn, "eggs");
//
// A name that is not defined throws std::out_of_range, and a value that is no T std::bad_any_cast. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <typeindex>

#include "framework/core/Args.h"

namespace Corvane::ReflectionUtils {
namespace Detail {

enum class Kind { Field, Property, StaticField };
using Reader = std::function<Arg(const void* object)>;

void Define(std::type_index type, Kind kind, const std::string& name, Reader reader);
Arg Read(std::type_index type, Kind kind, const std::string& name, const void* object);

template <class Class, class Member>
void DefineMember(Kind kind, const std::string& name, Member member) {
    Define(typeid(Class), kind, name,
           [member](const void* object) { return Arg(std::invoke(member, *static_cast<const Class*>(object))); });
}

// Members are looked up by the object's real class, so readers get the address of the whole object.
template <class Class>
Arg ReadMember(Kind kind, const std::string& name, const Class& object) {
    if constexpr (std::is_polymorphic_v<Class>) {
        return Read(typeid(object), kind, name, dynamic_cast<const void*>(&object));
    } else {
        return Read(typeid(object), kind, name, &object);
    }
}

}  // namespace Detail

template <class Class, class Member>
void DefineField(const std::string& name, Member field) {
    Detail::DefineMember<Class>(Detail::Kind::Field, name, field);
}
template <class Class, class Getter>
void DefineProperty(const std::string& name, Getter getter) {
    Detail::DefineMember<Class>(Detail::Kind::Property, name, getter);
}
template <class Class, class T>
void DefineStaticField(const std::string& name, const T* field) {
    Detail::Define(typeid(Class), Detail::Kind::StaticField, name, [field](const void*) { return Arg(*field); });
}

template <class T, class Class>
T GetPrivateField(const Class& obj, const std::string& fieldName) {
    return Detail::ReadMember(Detail::Kind::Field, fieldName, obj).template As<T>();
}
template <class T, class Class>
T GetPrivateProperty(const Class& obj, const std::string& propertyName) {
    return Detail::ReadMember(Detail::Kind::Property, propertyName, obj).template As<T>();
}
template <class T>
T GetPrivateStaticField(std::type_index type, const std::string& fieldName) {
    return Detail::Read(type, Detail::Kind::StaticField, fieldName, nullptr).As<T>();
}

}  // namespace Corvane::ReflectionUtils
