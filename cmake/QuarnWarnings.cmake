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
