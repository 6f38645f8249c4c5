set(FARM_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)

set(FARM_COMMON_HEADERS
    <algorithm> <any> <array> <atomic> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <set> <span> <string> <thread> <unordered_map> <unordered_set> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json_fwd.hpp>)

# A target that only exists so that others can share its precompiled header.
function(farm_precompile target)
    file(CONFIGURE OUTPUT ${target}.cpp CONTENT "")
    add_library(${target} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    target_link_libraries(${target} PRIVATE fmt::fmt)
endfunction()
farm_precompile(common_headers ${FARM_COMMON_HEADERS})

function(farm_compile_settings target headers)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PRIVATE fmt::fmt)
    target_precompile_headers(${target} REUSE_FROM ${headers})
endfunction()

# farm_module(NAME [LIBRARY...]): the library of one folder under src/, made of every source below it but main.cpp.
function(farm_module name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    farm_compile_settings(${name} common_headers)
    target_link_libraries(${name} PRIVATE ${ARGN})
    set_property(GLOBAL APPEND PROPERTY FARM_MODULES ${name})
endfunction()

# What ./play builds: the programs and their content, without the tests.
add_custom_target(programs)

# farm_program(NAME SOURCE...): a program in bin/ that may use every module.
function(farm_program name)
    add_executable(${name} ${ARGN})
    farm_compile_settings(${name} common_headers)
    target_link_libraries(${name} PRIVATE modules)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    add_dependencies(programs ${name})
endfunction()
