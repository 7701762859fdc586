# Every library comes from the system; scripts/packages.txt names the packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf libpng)
pkg_check_modules(backends REQUIRED IMPORTED_TARGET box2d libcurl libenet libmd libunibreak ogg openal sndfile spdlog theoradec)
pkg_check_modules(formats REQUIRED IMPORTED_TARGET libmd libzip pugixml sqlite3)
pkg_check_modules(yaml REQUIRED IMPORTED_TARGET yaml-cpp)
pkg_check_modules(svg REQUIRED IMPORTED_TARGET librsvg-2.0 cairo libpng)

add_library(engine_backends INTERFACE)
target_link_libraries(engine_backends INTERFACE PkgConfig::sdl PkgConfig::backends Recast Detour Threads::Threads)

add_library(game_libraries INTERFACE)
target_link_libraries(game_libraries INTERFACE SQLiteCpp PkgConfig::formats Threads::Threads)
