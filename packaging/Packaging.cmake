# SPDX-License-Identifier: MIT
# CPack: a .deb on Linux; on Windows a .zip of the deployed program and a
# per-user setup of the same files, built by NSIS from our own script
# (windows/NSIS.template.in).
set(CPACK_PACKAGE_NAME quorvexr)
set(CPACK_PACKAGE_VENDOR "${QUORVEXR_PUBLISHER}")
set(CPACK_PACKAGE_CONTACT "${QUORVEXR_PUBLISHER} <${QUORVEXR_CONTACT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows a roulette betting layout, takes the numbers the wheel produces and advises when, and on which side, to place an even-money bet. quorvexr-odds, beside it, plays the advice over many spins and shows that following it loses as much per unit staked as any other bet.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake)
set(CPACK_QUORVEXR_SOURCE_DIR ${PROJECT_SOURCE_DIR})

if(WIN32)
    set(CPACK_GENERATOR ZIP NSIS)
    set(CPACK_PACKAGE_FILE_NAME quorvexr-${PROJECT_VERSION}-win64)
    # CPack looks for NSIS.template.in here before its own.
    set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/mainicon.ico)
    set(CPACK_QUORVEXR_ASSETS_DIR ${PROJECT_SOURCE_DIR}/assets)
    # The setup's licence page: LICENSE with each paragraph on one line.
    set(licence_page ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -DLICENCE=${PROJECT_SOURCE_DIR}/LICENSE -DPAGE=${licence_page}
        -P ${CMAKE_CURRENT_LIST_DIR}/windows/LicencePage.cmake COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_LIST_DIR}/windows/LicencePage.cmake)
    set(CPACK_RESOURCE_FILE_LICENSE ${licence_page})
    # What the setup writes and how it ends, read by NSIS.template.in and by
    # the winget manifest written beside the setup (windows/WingetManifest.cmake):
    # the name of its Uninstall key, and its exit code while quorvexr runs
    # (ERROR_SHARING_VIOLATION), which winget reads as packageInUse.
    set(CPACK_QUORVEXR_PRODUCT_CODE quorvexr)
    set(CPACK_QUORVEXR_SHORTCUT_DESCRIPTION "${QUORVEXR_COMMENT}")
    set(CPACK_QUORVEXR_EXIT_RUNNING 32)
    # Signs what makensis writes when a certificate is given.
    set(CPACK_QUORVEXR_SIGN_COMMAND ${PROJECT_SOURCE_DIR}/tools/windows/sign.sh)
    set(QUORVEXR_WINGET_INSTALLER_URL
        "https://example.org/quorvexr/quorvexr-${PROJECT_VERSION}-win64-setup.exe"
        CACHE STRING "Where the winget manifest says the setup is published")
    set(CPACK_QUORVEXR_WINGET_INSTALLER_URL ${QUORVEXR_WINGET_INSTALLER_URL})
    set(CPACK_QUORVEXR_WINGET_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)
    set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/windows/WingetManifest.cmake)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    # A game: in /usr/games, as Debian's games are.
    set(CPACK_DEBIAN_PACKAGE_SECTION games)
    # Debian wants the long description in lines of at most 80 columns,
    # each after a space (which CPack adds, with the summary above): wrapped at 79.
    string(REPLACE " " ";" words "${CPACK_PACKAGE_DESCRIPTION}")
    set(line "")
    set(wrapped "")
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(line STREQUAL "")
            set(line "${word}")
        elseif(length GREATER 79)
            string(APPEND wrapped "${line}\n")
            set(line "${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${wrapped}${line}")
    # dpkg-shlibdeps (from dpkg-dev) derives Depends from the libraries the
    # program links: the Qt 6 runtime and the C/C++ runtime it builds on.
    # The xcb platform Qt loads at run time is part of libqt6gui6, so no
    # plugin package is needed on top.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
