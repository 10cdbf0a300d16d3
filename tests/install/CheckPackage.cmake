cmake_minimum_required(VERSION 3.25)

# Makes the Debian package from the build tree and checks its control fields (above all the declared
# run-time dependencies) and its file list.
#   cmake -DBUILD_DIR=... -DWORK=... -DAPP_ID=... -DVERSION=... -DICON_SIZES=16;... -P CheckPackage.cmake

include("${CMAKE_CURRENT_LIST_DIR}/InstallChecks.cmake")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack failed (${rc}):\n${out}")
endif()
file(GLOB debs "${WORK}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages, wanted one: ${debs}\n${out}")
endif()
message(STATUS "package: ${debs}")

execute_process(COMMAND dpkg-deb --field "${debs}" Package Version Section Architecture Depends Recommends
    RESULT_VARIABLE rc OUTPUT_VARIABLE fields ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --field: ${err}")
endif()
message(STATUS "control fields:\n${fields}")
foreach(line "Package: pawbury" "Version: ${VERSION}" "Section: games" "Recommends: xdg-utils")
    if(NOT fields MATCHES "(^|\n)${line}\n")
        message(FATAL_ERROR "the control fields lack \"${line}\"")
    endif()
endforeach()
string(REGEX MATCH "(^|\n)Depends: ([^\n]*)" depends "${fields}")
set(depends "${CMAKE_MATCH_2}")
# The libraries come from dpkg-shlibdeps: each linked library's Debian package must be declared, or a
# fresh system installs the game without them. The fonts are not linked, so they are named by hand.
foreach(package libc6 libstdc\\+\\+6 libsdl2-2\\.0-0 libsdl2-image-2\\.0-0 libsdl2-ttf-2\\.0-0 libsdl2-mixer-2\\.0-0
                libcurl4 libcpp-httplib[0-9.]+ libfontconfig1 libpugixml1v5 libsqlite3-0 libpq5 libssl3
                fontconfig fonts-wqy-microhei fonts-comfortaa fonts-dejavu-core)
    if(NOT depends MATCHES "(^|, )${package}( |,|$)")
        message(FATAL_ERROR "Depends does not declare ${package}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents "${debs}" RESULT_VARIABLE rc OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --contents: ${err}")
endif()
string(REGEX REPLACE "[^\n]* \\./" "" paths "${listing}")
string(REPLACE "\n" ";" paths "${paths}")
set(expected
    usr/bin/pawbury
    usr/bin/pawbury-server
    usr/share/pawbury/application.xml
    usr/share/pawbury/tabby/datas/BaseParameters.dat
    usr/share/applications/${APP_ID}.desktop
    usr/share/metainfo/${APP_ID}.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/${APP_ID}.svg)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
pw_expect_in_list(paths ${expected})
foreach(p IN LISTS paths)
    if(p AND NOT p MATCHES "^usr/((bin|share)(/|$))?$" AND NOT p MATCHES "^usr/(bin|share)/")
        message(FATAL_ERROR "the package installs outside /usr/bin and /usr/share: ${p}")
    endif()
endforeach()
# The executables are the package's own files, owned by root and executable by everyone.
foreach(program pawbury pawbury-server)
    if(NOT listing MATCHES "-rwxr-xr-x root/root +[0-9]+ [^\n]* \\./usr/bin/${program}\n")
        message(FATAL_ERROR "usr/bin/${program} is not a root-owned executable in the package:\n${listing}")
    endif()
endforeach()
