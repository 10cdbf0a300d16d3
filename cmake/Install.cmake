# What `cmake --install` adds beside the executables and the application folder (which src/, server/
# and assets/ install): the menu entry, the icons and the AppStream metainfo, so an installed copy
# appears in desktop menus and software centres like other desktop software.

include(GNUInstallDirs)

# The application's id: the name of the menu entry, its icon and its metainfo.
set(PAWBURY_APP_ID "org.pawbury.Pawbury")
set(PAWBURY_PROJECT_URL "https://pawbury.example.org/" CACHE STRING
    "The project page (ends in /); the metainfo's screenshots are under its screenshots/ folder")
set(PAWBURY_RELEASE_DATE "2026-12-25")
set(PAWBURY_ICON_SIZES 16 22 24 32 48 64 128 256 512)

set(dist "${PROJECT_SOURCE_DIR}/dist")
set(dist_out "${CMAKE_BINARY_DIR}/dist")

# The menu icons are rendered from the same drawing as the window icon, so the two never drift apart.
add_executable(pawbury-icons "${dist}/icons/render-icons.cpp")
target_compile_options(pawbury-icons PRIVATE ${PAWBURY_WARNINGS})
target_link_libraries(pawbury-icons PRIVATE pw_app)
set(icon_files)
foreach(size IN LISTS PAWBURY_ICON_SIZES)
    list(APPEND icon_files "${dist_out}/hicolor/${size}x${size}/apps/${PAWBURY_APP_ID}.png")
endforeach()
add_custom_command(OUTPUT ${icon_files}
    COMMAND pawbury-icons "${dist_out}/hicolor" "${PAWBURY_APP_ID}" ${PAWBURY_ICON_SIZES}
    DEPENDS pawbury-icons
    COMMENT "Rendering the menu icons"
    VERBATIM)
add_custom_target(pawbury_icons ALL DEPENDS ${icon_files})

configure_file("${dist}/${PAWBURY_APP_ID}.metainfo.xml.in" "${dist_out}/${PAWBURY_APP_ID}.metainfo.xml" @ONLY)

install(DIRECTORY "${dist_out}/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${dist}/icons/${PAWBURY_APP_ID}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${dist}/${PAWBURY_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${dist_out}/${PAWBURY_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The game keeps its saves in $XDG_DATA_HOME/pawbury (~/.local/share/pawbury), which is also where an
# install under ~/.local puts the application folder. Both would work, but the saves would then sit
# among the installed files, so say so.
install(CODE [[
    set(pw_data_home "$ENV{XDG_DATA_HOME}")
    if(NOT pw_data_home AND DEFINED ENV{HOME})
        set(pw_data_home "$ENV{HOME}/.local/share")
    endif()
    if(pw_data_home AND "${CMAKE_INSTALL_PREFIX}/share" STREQUAL pw_data_home)
        message(WARNING "the application folder ${CMAKE_INSTALL_PREFIX}/share/pawbury is also the game's save folder; another prefix keeps them apart")
    endif()
]])
