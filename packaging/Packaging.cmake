# CPack: a .deb on Linux, a .zip of the deployed program on Windows.
set(CPACK_PACKAGE_NAME quorvexr)
set(CPACK_PACKAGE_VENDOR "quorvexr developers")
set(CPACK_PACKAGE_CONTACT "quorvexr developers <dev@quorvexr.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows a roulette betting layout, takes the numbers the wheel produces and advises when, and on which side, to place an even-money bet.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME quorvexr-${PROJECT_VERSION}-win64)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    # dpkg-shlibdeps (from dpkg-dev) derives Depends from the libraries the
    # program links: the Qt 6 runtime and the C/C++ runtime it builds on.
    # The xcb platform and the JPEG/ICO readers Qt loads at run time are
    # part of libqt6gui6, so no plugin package is needed on top.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
