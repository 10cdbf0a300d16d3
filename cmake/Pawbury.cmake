# Helpers shared by every CMakeLists of the project.

include(GoogleTest)

set(PAWBURY_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-unused-parameter)

if(PAWBURY_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# pw_library(NAME DIR folder [EXCLUDE file...] [PUBLIC target...] [PRIVATE target...] [DEFINES def...])
# A static library of every .cpp in the folder (relative to the project's root) and its
# subfolders, except subfolders another library declared first: a file belongs to the library
# of the nearest folder above it that is declared. Declare a library before the library of any
# folder above it. Files are found by glob (CONFIGURE_DEPENDS), so a new file or subfolder joins
# its library without an edit here. A folder of headers only gives an INTERFACE library.
# PUBLIC dependencies are those a header of the library includes; all others are PRIVATE.
# EXCLUDE names files of the folder that belong to a program rather than the library.
function(pw_library name)
    cmake_parse_arguments(PW "" "DIR" "EXCLUDE;PUBLIC;PRIVATE;DEFINES" ${ARGN})
    get_property(claimed GLOBAL PROPERTY PAWBURY_LIBRARY_DIRS)
    foreach(dir IN LISTS claimed)
        string(FIND "${PW_DIR}/" "${dir}/" at)
        if(at EQUAL 0)
            message(FATAL_ERROR "${name}: declare the library of ${PW_DIR} before that of ${dir}, which holds it")
        endif()
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${PW_DIR}/*.cpp")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${PW_DIR}/*.h")
    foreach(dir IN LISTS claimed)
        string(FIND "${dir}/" "${PW_DIR}/" at)
        if(at EQUAL 0)
            list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/")
            list(FILTER headers EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/")
        endif()
    endforeach()
    foreach(file IN LISTS PW_EXCLUDE)
        list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/${PW_DIR}/${file}")
    endforeach()
    set_property(GLOBAL APPEND PROPERTY PAWBURY_LIBRARY_DIRS "${PW_DIR}")
    set(deps ${PW_PUBLIC} ${PW_PRIVATE})
    list(JOIN deps " " deps)
    set_property(GLOBAL APPEND PROPERTY PAWBURY_LAYERS "${name} ${PW_DIR} : ${deps}")
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
        target_compile_options(${name} PRIVATE ${PAWBURY_WARNINGS})
        target_link_libraries(${name} PUBLIC ${PW_PUBLIC} PRIVATE ${PW_PRIVATE})
        target_compile_definitions(${name} PRIVATE ${PW_DEFINES})
    elseif(headers)
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${PW_PUBLIC})
    else()
        message(FATAL_ERROR "${name}: ${PW_DIR} holds no code")
    endif()
endfunction()

# Stops the configure when a .cpp below the folder belongs to no library, naming the folder to
# declare; the given files are the programs' own.
function(pw_check_every_file_has_a_library folder)
    get_property(claimed GLOBAL PROPERTY PAWBURY_LIBRARY_DIRS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    foreach(file IN LISTS ARGN)
        list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/${folder}/${file}")
    endforeach()
    foreach(dir IN LISTS claimed)
        list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/")
    endforeach()
    if(sources)
        list(GET sources 0 first)
        cmake_path(GET first PARENT_PATH where)
        file(RELATIVE_PATH where "${PROJECT_SOURCE_DIR}" "${where}")
        message(FATAL_ERROR "${where} belongs to no library: declare it with pw_library in ${folder}/CMakeLists.txt")
    endif()
endfunction()

# Writes each library's folder and dependencies (one line per library) for the include check.
function(pw_write_layers file)
    get_property(layers GLOBAL PROPERTY PAWBURY_LAYERS)
    list(JOIN layers "\n" text)
    file(GENERATE OUTPUT "${file}" CONTENT "${text}\n")
endfunction()

# pw_gtest(NAME SOURCES file... LIBS target... [SDL_BACKENDS] [LABELS label...] [TIMEOUT seconds])
# One GoogleTest executable whose tests CTest runs one by one. SDL_BACKENDS installs the SDL text
# engine and picture decoder before the tests run, as the shell does at start-up, for tests of
# what shows text or pictures; a test of the display tree alone goes without.
function(pw_gtest name)
    cmake_parse_arguments(PW "SDL_BACKENDS" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
    if(PW_SDL_BACKENDS)
        list(APPEND PW_LIBS pw_sdl_backends_at_start)
    endif()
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
