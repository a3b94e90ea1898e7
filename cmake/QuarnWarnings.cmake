# Warnings are errors for our own code; third-party headers come in as SYSTEM includes.
add_library(quarn_options INTERFACE)
target_compile_options(quarn_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
if(QUARN_SANITIZE)
    target_compile_options(quarn_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
    target_link_options(quarn_options INTERFACE -fsanitize=address,undefined)
endif()
if(QUARN_FUZZ)
    # Every library carries the fuzzer's coverage hooks; only the harnesses link its main.
    # QUARN_FUZZ_SANITIZE=OFF keeps the hooks but drops the sanitizers: a build to profile the
    # harnesses under callgrind, which can't run ASan's shadow memory.
    option(QUARN_FUZZ_SANITIZE "Fuzz harnesses with ASan and UBSan" ON)
    target_compile_options(quarn_options INTERFACE
                           -fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/fuzz/coverage-ignore.txt)
    if(QUARN_FUZZ_SANITIZE)
        target_compile_options(quarn_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                       -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
        target_link_options(quarn_options INTERFACE -fsanitize=address,undefined)
    else()
        target_compile_options(quarn_options INTERFACE -fsanitize=fuzzer-no-link -fno-omit-frame-pointer)
        target_link_options(quarn_options INTERFACE -fsanitize=fuzzer-no-link)
    endif()
endif()
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # gcc warns when a type of a header's anonymous namespace becomes part of a type other files
    # see. A unity build hands gcc each source file as an include of one batch file, so it takes
    # every file-local fixture and helper for such a header. Builds of single files (the clang
    # one in CI) keep the warning.
    target_compile_options(quarn_options INTERFACE -Wno-subobject-linkage)
endif()
