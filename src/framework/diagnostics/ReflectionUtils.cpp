#include "framework/diagnostics/ReflectionUtils.h"

#include <map>
#include <stdexcept>
#include <tuple>

#include "engine/base/Forever.h"

namespace Corvane::ReflectionUtils::Detail {
namespace {

struct Readers : std::map<std::tuple<std::type_index, Kind, std::string>, Reader> {};

}  // namespace

void Define(std::type_index type, Kind kind, const std::string& name, Reader reader) {
    Engine::Forever<Readers>()[{type, kind, name}] = std::move(reader);
}

Arg Read(std::type_index type, Kind kind, const std::string& name, const void* object) {
    const Readers& readers = Engine::Forever<Readers>();
    const auto found = readers.find({type, kind, name});
    if (found == readers.end()) throw std::out_of_range("no member is defined as " + name);
    return found->second(object);
}

}  // namespace Corvane::ReflectionUtils::Detail
