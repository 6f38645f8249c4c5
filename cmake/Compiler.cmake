set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -pthread)
add_link_options(-pthread)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports these inside the standard library's own string and vector code when optimising.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-array-bounds)
    # Lets ccache see through the precompiled header.
    add_compile_options(-fpch-preprocess)
endif()

set(FARM_SANITIZE "" CACHE STRING "The sanitizers to build with, as -fsanitize takes them")
if(FARM_SANITIZE)
    add_compile_options(-fsanitize=${FARM_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${FARM_SANITIZE})
    if(FARM_SANITIZE MATCHES "address")
        # The checks' static data holds millions of pointers; in a position-independent program their relocations
        # take a third of every file.
        add_link_options(-no-pie)
    endif()
endif()

# The fuzz targets of tests/fuzz/ need clang's libFuzzer, and every module built with its coverage hooks.
option(FARM_FUZZ "Build the fuzz targets" OFF)
if(FARM_FUZZ)
    # With the coverage hooks, clang 14 fails on coroutines when it also checks the types of calls through pointers.
    add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
