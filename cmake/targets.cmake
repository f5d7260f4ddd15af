# The three kinds of target in this project. Each takes the sources of the folder it is called in.

# Everything that a user can run, without the tests.
add_custom_target(all_programs)

# The .cpp files of the current folder, less those named after `result`.
function(qor_folder_sources result)
    file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    list(REMOVE_ITEM sources ${ARGN})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Enters every folder of `parent` that has a CMakeLists.txt.
function(qor_add_subdirectories parent)
    file(GLOB lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# qor_library(name [SOURCES file...] [USES library...]): the whole folder unless SOURCES are named.
function(qor_library name)
    cmake_parse_arguments(arg "" "" "SOURCES;USES" ${ARGN})
    if(NOT arg_SOURCES)
        qor_folder_sources(arg_SOURCES)
    endif()
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_USES})
endfunction()

# qor_program(name [LENDS file...] [USES library...]): an installed program made of main.cpp and
# the library <name>_modules, which holds the rest of the folder so that tests can link it.
# LENDS names the sources that are a library of their own, because another program needs them too.
function(qor_program name)
    cmake_parse_arguments(arg "" "" "LENDS;USES" ${ARGN})
    qor_folder_sources(modules main.cpp ${arg_LENDS})
    if(modules)
        qor_library(${name}_modules SOURCES ${modules} USES ${arg_USES})
        set(arg_USES ${name}_modules)
    endif()
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${arg_USES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    add_dependencies(all_programs ${name})
    install(TARGETS ${name})
endfunction()

# qor_tests(name [USES library...] [RUNS program...]): the folder's tests, each in its own process.
function(qor_tests name)
    cmake_parse_arguments(arg "" "" "USES;RUNS" ${ARGN})
    qor_folder_sources(sources)
    add_executable(${name}_tests ${sources})
    target_link_libraries(${name}_tests PRIVATE harness GTest::gmock_main ${arg_USES})
    if(arg_RUNS)
        add_dependencies(${name}_tests ${arg_RUNS})
    endif()
    gtest_discover_tests(${name}_tests TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
                         DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
