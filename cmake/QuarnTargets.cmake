# quarn_layer(NAME DIRS <dirs...> DEPS <targets...>)
# One static library per layer, made of every .cpp under the given folders of src/.
function(quarn_layer name)
    cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
    set(sources)
    foreach(dir IN LISTS L_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${L_DEPS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPS} PRIVATE quarn_options)
    quarn_precompile(${name} LIBRARY)
endfunction()

# A test's own files are compiled without optimisation: what a suite checks is the game's code,
# built the way its preset builds it, and optimising the test bodies was a large part of a build.
add_library(quarn_test_code_options INTERFACE)
target_compile_options(quarn_test_code_options INTERFACE -O0)

# quarn_test_suite(NAME DIR <dir under tests/> DEPS <targets...>)
# One GoogleTest executable per folder of tests/, registered with CTest test by test.
function(quarn_test_suite name)
    cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${T_DEPS} quarn_test_support GTest::gtest GTest::gmock quarn_options
                                          quarn_test_code_options)
    quarn_precompile(${name} TEST)
    target_compile_definitions(${name} PRIVATE
        QUARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        QUARN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
        PROPERTIES TIMEOUT 300)
endfunction()

# quarn_bench(FILE <bench/x.cpp> DEPS <targets...>): one Google Benchmark executable per file.
function(quarn_bench file)
    cmake_parse_arguments(B "" "" "DEPS" ${ARGN})
    get_filename_component(stem ${file} NAME_WE)
    add_executable(${stem} ${file})
    target_link_libraries(${stem} PRIVATE ${B_DEPS} benchmark::benchmark quarn_options)
    quarn_precompile(${stem} PROGRAM)
    target_compile_definitions(${stem} PRIVATE QUARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    set_target_properties(${stem} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
