# Helpers shared by every CMakeLists of the project.

include(GoogleTest)

set(PAWBURY_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-unused-parameter)

if(PAWBURY_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# pw_library(NAME [DIRS dir...] [FILES pattern...] [EXCLUDE regex] [DEPS target...])
# A static library of every .cpp below the DIRS (recursively) and matching the FILES patterns
# (one folder only), both relative to src/. Files are found by glob so that adding a class
# needs no edit here; CONFIGURE_DEPENDS re-globs on each build.
function(pw_library name)
    cmake_parse_arguments(PW "" "EXCLUDE" "DIRS;FILES;DEPS;DEFINES" ${ARGN})
    set(sources)
    foreach(dir IN LISTS PW_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    foreach(pattern IN LISTS PW_FILES)
        file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${pattern}")
        list(APPEND sources ${found})
    endforeach()
    if(PW_EXCLUDE AND sources)
        list(FILTER sources EXCLUDE REGEX "${PW_EXCLUDE}")
    endif()
    if(NOT sources)
        # An area with no code yet still gives a target, so dependants link without conditions.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${PW_DEPS})
        target_compile_definitions(${name} INTERFACE ${PW_DEFINES})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_compile_options(${name} PRIVATE ${PAWBURY_WARNINGS})
    target_link_libraries(${name} PUBLIC ${PW_DEPS})
    target_compile_definitions(${name} PUBLIC ${PW_DEFINES})
endfunction()

# pw_gtest(NAME SOURCES file... LIBS target... [LABELS label...] [TIMEOUT seconds])
# One GoogleTest executable whose tests CTest runs one by one.
function(pw_gtest name)
    cmake_parse_arguments(PW "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    # While several people add tests at once, a test whose sources are not written yet is left
    # out with a warning instead of stopping everyone's configure; CI insists on all of them.
    foreach(src IN LISTS PW_SOURCES)
        if(NOT IS_ABSOLUTE "${src}")
            set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
        endif()
        if(NOT EXISTS "${src}")
            if(DEFINED ENV{CI})
                message(FATAL_ERROR "${name}: missing source ${src}")
            endif()
            message(WARNING "${name}: left out, missing source ${src}")
            return()
        endif()
    endforeach()
    add_executable(${name} ${PW_SOURCES})
    target_compile_options(${name} PRIVATE ${PAWBURY_WARNINGS})
    target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${name} PRIVATE ${PW_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_compile_definitions(${name} PRIVATE
        PAWBURY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        PAWBURY_BINARY_DIR="${CMAKE_BINARY_DIR}"
        PAWBURY_APP_DIR="${PAWBURY_APP_DIR}")
    if(NOT PW_TIMEOUT)
        set(PW_TIMEOUT 120)
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
        PROPERTIES TIMEOUT ${PW_TIMEOUT} LABELS "${PW_LABELS}"
        DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every direct subfolder of the current source folder that has a CMakeLists.txt, so each
# area of tests, tools and benchmarks keeps its own build description.
function(pw_add_subfolders)
    file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()
