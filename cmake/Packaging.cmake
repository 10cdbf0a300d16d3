# `cpack` in the build tree makes a Debian package of the install tree (cmake/Install.cmake). The
# libraries it links are found by dpkg-shlibdeps; what the game loads at run time without linking it
# (the fonts it asks fontconfig for, the browser opener) is listed by hand.

set(PAWBURY_PACKAGE_CONTACT "The Pawbury developers <pawbury@example.org>" CACHE STRING
    "The maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pawbury)
set(CPACK_PACKAGE_VENDOR "The Pawbury developers")
set(CPACK_PACKAGE_CONTACT "${PAWBURY_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cat-raising game, with its game server")
set(CPACK_PACKAGE_DESCRIPTION
    "Pawbury is a relaxed cat-raising game: cats start as coloured blocks, hatch into kittens and grow
into one of many kinds by what they eat, play with and watch. The game plays offline on its
built-in server; pawbury-server runs the same server on its own for many players.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PAWBURY_PROJECT_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fontconfig, fonts-wqy-microhei, fonts-comfortaa, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
