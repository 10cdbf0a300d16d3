cmake_minimum_required(VERSION 3.25)

# Installs the build tree into a scratch DESTDIR under /usr and checks what a desktop expects to find
# there: both executables (that they run and say their version), the application folder complete, the
# menu entry, the icons at every size, the metainfo; and that the installed game starts and quits.
#   cmake -DBUILD_DIR=... -DWORK=... -DAPP_ID=... -DVERSION=... -DICON_SIZES=16;... -P CheckInstallTree.cmake

include("${CMAKE_CURRENT_LIST_DIR}/InstallChecks.cmake")

file(REMOVE_RECURSE "${WORK}")
set(root "${WORK}/root")
execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${root}" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()
set(usr "${root}/usr")

# Every file of the build tree's application folder, and nothing else, under share/pawbury.
file(GLOB_RECURSE built RELATIVE "${BUILD_DIR}/app" "${BUILD_DIR}/app/*")
file(GLOB_RECURSE installed RELATIVE "${usr}/share/pawbury" "${usr}/share/pawbury/*")
list(SORT built)
list(SORT installed)
if(NOT built STREQUAL installed)
    set(missing ${built})
    list(REMOVE_ITEM missing ${installed})
    set(extra ${installed})
    list(REMOVE_ITEM extra ${built})
    message(FATAL_ERROR "share/pawbury differs from the build's application folder; missing: ${missing}; extra: ${extra}")
endif()
pw_expect_in_list(installed "application.xml" "tabby/datas/BaseParameters.dat")

file(GLOB_RECURSE all RELATIVE "${root}" "${root}/*")
set(expected
    usr/bin/pawbury
    usr/bin/pawbury-server
    usr/share/doc/pawbury/server.md
    usr/share/doc/pawbury/examples/pawbury-server.service
    usr/share/doc/pawbury/examples/nginx-pawbury.conf
    usr/share/applications/${APP_ID}.desktop
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    pw_expect_png_size("${usr}/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png" ${size})
endforeach()
pw_expect_in_list(all ${expected})
foreach(f IN LISTS all)
    if(NOT f MATCHES "^usr/(bin|share)/")
        message(FATAL_ERROR "installed outside usr/bin and usr/share: ${f}")
    endif()
endforeach()

pw_check_desktop_files("${usr}/share/applications/${APP_ID}.desktop" "${usr}/share/metainfo/${APP_ID}.metainfo.xml"
    "${usr}/bin" "${APP_ID}")

foreach(program pawbury pawbury-server)
    execute_process(COMMAND "${usr}/bin/${program}" --version
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
    if(NOT rc EQUAL 0 OR NOT out STREQUAL "${program} ${VERSION}\n")
        message(FATAL_ERROR "${program} --version: exit ${rc}, printed \"${out}\" ${err}; wanted \"${program} ${VERSION}\"")
    endif()
endforeach()

# The installed game, given no --app-dir, starts on the installed folder (it prefers it to the build
# tree's) and reads its tables, pictures and the title screen from there.
file(MAKE_DIRECTORY "${WORK}/storage")
file(CHMOD "${WORK}/storage" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE "${WORK}/commands" "{\"cmd\":\"settle\",\"max_ms\":20000}\n{\"cmd\":\"state\"}\n{\"cmd\":\"quit\"}\n")
execute_process(COMMAND "${usr}/bin/pawbury" --headless --control --storage-dir "${WORK}/storage"
    INPUT_FILE "${WORK}/commands" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed game failed to start and quit (${rc}):\n${out}\n${err}")
endif()
if(NOT out MATCHES "\"loggedIn\":true")
    message(FATAL_ERROR "the installed game did not log in on its own server:\n${out}\n${err}")
endif()
