# asio, CLI11, glm, nlohmann-json and tsl-ordered-map are headers on the system's include path and need no target.
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Protobuf REQUIRED)
find_package(pugixml REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
# SDL passes on its own dependencies' feature macros, which would rule out the shared precompiled header.
set_target_properties(PkgConfig::SDL PROPERTIES INTERFACE_COMPILE_OPTIONS "")
pkg_check_modules(Lua REQUIRED IMPORTED_TARGET lua5.4-c++)
pkg_check_modules(Minizip REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
# Comes with SDL; the window tests ask the game's window to close as a desktop does.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
