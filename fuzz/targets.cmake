# The fuzzed readers as a library, for the harnesses and for the test suite's regression replay.
file(GLOB quarn_fuzz_target_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/targets/*.cpp)
add_library(quarn_fuzz_targets STATIC ${quarn_fuzz_target_sources})
target_include_directories(quarn_fuzz_targets PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(quarn_fuzz_targets PUBLIC quarn_app PRIVATE quarn_options)
quarn_precompile(quarn_fuzz_targets LIBRARY)
target_compile_definitions(quarn_fuzz_targets PRIVATE QUARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
