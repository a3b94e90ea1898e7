# Precompiled headers: the heavy third-party headers (JSON, fmt, GLM, GoogleTest) and the
# standard headers nearly every file includes are parsed once per build, not once per file.
# Only outside headers go in: our own headers change too often to be worth it, and a file still
# has to include what it uses.
#
# Three headers are compiled, by three small targets of their own: one for the libraries, one
# for the programs (a header built for -fPIC code can't serve -fPIE code) and one for the tests
# (with GoogleTest). Every other target reuses one of them. The compiler takes a header only
# from a target with the same flags and the same definitions of what the header looks at, so
# these come from quarn_options and quarn_header_options, which every target of ours links.
option(QUARN_PRECOMPILED_HEADERS "Precompile the heavy third-party headers" ON)

# What the outside headers are read with; quarn_engine passes it on to everything above it.
add_library(quarn_header_options INTERFACE)
target_compile_definitions(quarn_header_options INTERFACE GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)

set(QUARN_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <sstream> <string> <string_view> <unordered_map> <utility> <vector>
    <fmt/format.h> <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# The target that compiles the header of one kind (LIBRARY, PROGRAM or TEST), made when first
# asked for: an object library of one empty file with the flags of that kind.
function(quarn_pch_owner kind out)
    set(owner quarn_pch_${kind})
    string(TOLOWER ${owner} owner)
    if(NOT TARGET ${owner})
        set(empty ${PROJECT_BINARY_DIR}/quarn_pch_empty.cpp)
        if(NOT EXISTS ${empty})
            file(WRITE ${empty} "// The precompiled headers' own file: nothing but them.\n")
        endif()
        add_library(${owner} OBJECT ${empty})
        target_link_libraries(${owner} PRIVATE quarn_header_options quarn_options glm::glm fmt::fmt
                                               nlohmann_json::nlohmann_json)
        set(headers ${QUARN_PCH_HEADERS})
        if("${kind}" STREQUAL "TEST")
            target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock quarn_test_code_options)
            list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
        endif()
        if(NOT "${kind}" STREQUAL "LIBRARY")
            # Compiled the way an executable's files are.
            set_target_properties(${owner} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
            target_compile_options(${owner} PRIVATE -fPIE)
        endif()
        target_precompile_headers(${owner} PRIVATE ${headers})
    endif()
    set(${out} ${owner} PARENT_SCOPE)
endfunction()

# quarn_precompile(TARGET LIBRARY|PROGRAM|TEST): TARGET uses the precompiled headers of its kind.
function(quarn_precompile target kind)
    if(QUARN_PRECOMPILED_HEADERS)
        quarn_pch_owner(${kind} owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
endfunction()
