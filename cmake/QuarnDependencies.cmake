# Every library comes from Debian's packages (scripts/packages.txt).
if(EMSCRIPTEN)
    include(${CMAKE_CURRENT_LIST_DIR}/QuarnWebDependencies.cmake)
    return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(pugixml REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(CLI11 REQUIRED)

# Ogg Vorbis decoding.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
add_library(quarn_vorbisfile INTERFACE)
target_link_libraries(quarn_vorbisfile INTERFACE PkgConfig::VORBISFILE)

# stb ships headers (and a pkg-config file) only.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(quarn_stb INTERFACE)
target_include_directories(quarn_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

set(QUARN_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVu Sans lives")
