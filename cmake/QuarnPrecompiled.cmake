# Precompiled headers: the heavy third-party headers (JSON, fmt, GLM, GoogleTest) and the
# standard headers nearly every file includes are parsed once per build, not once per file.
# Only outside headers go in: our own headers change too often to be worth it, and a file still
# has to include what it uses (the web build compiles without them and so checks that).
#
# One header is compiled for the libraries and one for the programs (a header built for -fPIC
# code can't serve -fPIE code); every other target reuses one of the two, which needs the same
# compile flags: all our targets share quarn_options and quarn_engine's public definitions.
option(QUARN_PRECOMPILED_HEADERS "Precompile the heavy third-party headers" ON)
if(EMSCRIPTEN)
    set(QUARN_PRECOMPILED_HEADERS OFF)
endif()

set(QUARN_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <sstream> <string> <string_view> <unordered_map> <utility> <vector>
    <fmt/format.h> <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# quarn_precompile(TARGET LIBRARY|PROGRAM|TEST): TARGET uses the precompiled headers of its kind.
# The first target of a kind compiles them; the others reuse its. Tests add GoogleTest.
function(quarn_precompile target kind)
    if(NOT QUARN_PRECOMPILED_HEADERS)
        return()
    endif()
    get_property(owner GLOBAL PROPERTY QUARN_PCH_OWNER_${kind})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
        return()
    endif()
    set_property(GLOBAL PROPERTY QUARN_PCH_OWNER_${kind} ${target})
    set(headers ${QUARN_PCH_HEADERS})
    if(kind STREQUAL TEST)
        list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
