# The web build (emscripten). emscripten's library cache is frozen and has no ports, so SDL2,
# libcrypto, pugixml, libogg and libvorbis come from Debian's source packages, built by scripts/web-libs.sh into
# the prefixes listed in QUARN_WEB_PREFIXES. Header-only libraries are taken from the host's
# Debian packages through a folder of links, so the host's C library headers stay out of sight.
set(QUARN_WEB_PREFIXES "" CACHE STRING
    "Install prefixes of the web builds of SDL2, libcrypto, pugixml, libogg and libvorbis")

function(quarn_web_find_library var name)
    find_library(${var} NAMES ${name} PATHS ${QUARN_WEB_PREFIXES} PATH_SUFFIXES lib NO_DEFAULT_PATH
                 NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endfunction()

function(quarn_web_find_include var header)
    find_path(${var} ${header} PATHS ${QUARN_WEB_PREFIXES} PATH_SUFFIXES include NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH REQUIRED)
endfunction()

# Header-only libraries from the host.
set(QUARN_WEB_HOST_INCLUDE ${PROJECT_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${QUARN_WEB_HOST_INCLUDE})
foreach(dir glm nlohmann spdlog fmt stb CLI)
    if(NOT EXISTS /usr/include/${dir})
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh")
    endif()
    file(CREATE_LINK /usr/include/${dir} ${QUARN_WEB_HOST_INCLUDE}/${dir} SYMBOLIC)
endforeach()

add_library(quarn_web_headers INTERFACE)
target_include_directories(quarn_web_headers SYSTEM INTERFACE ${QUARN_WEB_HOST_INCLUDE})
# fmt and spdlog in header-only mode: Debian ships only host builds of their libraries.
target_compile_definitions(quarn_web_headers INTERFACE FMT_HEADER_ONLY)

add_library(Threads::Threads INTERFACE IMPORTED)
add_library(glm::glm ALIAS quarn_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS quarn_web_headers)
add_library(fmt::fmt ALIAS quarn_web_headers)
add_library(spdlog::spdlog ALIAS quarn_web_headers)
add_library(CLI11::CLI11 ALIAS quarn_web_headers)

add_library(quarn_stb INTERFACE)
target_include_directories(quarn_stb SYSTEM INTERFACE ${QUARN_WEB_HOST_INCLUDE}/stb)

# SDL2 with its emscripten video, touch and audio drivers.
quarn_web_find_library(QUARN_WEB_SDL2 SDL2)
quarn_web_find_include(QUARN_WEB_SDL2_INCLUDE SDL2/SDL.h)
add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_link_libraries(SDL2::SDL2 INTERFACE ${QUARN_WEB_SDL2})
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${QUARN_WEB_SDL2_INCLUDE}/SDL2)

# WebGL 2 stands in for OpenGL; there is no EGL.
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(OpenGL::EGL INTERFACE IMPORTED)

quarn_web_find_library(QUARN_WEB_CRYPTO crypto)
quarn_web_find_include(QUARN_WEB_CRYPTO_INCLUDE openssl/evp.h)
add_library(OpenSSL::Crypto INTERFACE IMPORTED)
target_link_libraries(OpenSSL::Crypto INTERFACE ${QUARN_WEB_CRYPTO})
target_include_directories(OpenSSL::Crypto SYSTEM INTERFACE ${QUARN_WEB_CRYPTO_INCLUDE})

quarn_web_find_library(QUARN_WEB_PUGIXML pugixml)
quarn_web_find_include(QUARN_WEB_PUGIXML_INCLUDE pugixml.hpp)
add_library(pugixml::pugixml INTERFACE IMPORTED)
target_link_libraries(pugixml::pugixml INTERFACE ${QUARN_WEB_PUGIXML})
target_include_directories(pugixml::pugixml SYSTEM INTERFACE ${QUARN_WEB_PUGIXML_INCLUDE})

# The font is preloaded into the page's file system under /fonts.
set(QUARN_HOST_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVu Sans lives on the host")
set(QUARN_FONT_DIR "/fonts")

# Ogg Vorbis decoding.
quarn_web_find_library(QUARN_WEB_VORBISFILE vorbisfile)
quarn_web_find_library(QUARN_WEB_VORBIS vorbis)
quarn_web_find_library(QUARN_WEB_OGG ogg)
quarn_web_find_include(QUARN_WEB_VORBIS_INCLUDE vorbis/vorbisfile.h)
quarn_web_find_include(QUARN_WEB_OGG_INCLUDE ogg/ogg.h)
add_library(quarn_vorbisfile INTERFACE)
target_link_libraries(quarn_vorbisfile INTERFACE ${QUARN_WEB_VORBISFILE} ${QUARN_WEB_VORBIS} ${QUARN_WEB_OGG})
target_include_directories(quarn_vorbisfile SYSTEM INTERFACE ${QUARN_WEB_VORBIS_INCLUDE} ${QUARN_WEB_OGG_INCLUDE})
