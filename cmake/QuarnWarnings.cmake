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
    target_compile_options(quarn_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                   -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(quarn_options INTERFACE -fsanitize=address,undefined)
endif()
