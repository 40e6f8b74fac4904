# SPDX-License-Identifier: MIT
# What quorvexr.exe and quorvexr-odds.exe need beside them on Windows, copied
# on install (there is no Qt deploy tool for a cross-build): the Qt libraries
# and the plugins they load, the MinGW runtime, and the licences. Everything is stripped, since
# Qt and the runtime come with their symbols.
set(qt_prefix ${QT6_INSTALL_PREFIX})
set(qt_plugins ${qt_prefix}/${QT6_INSTALL_PLUGINS})
set(deploy_dir ${CMAKE_INSTALL_BINDIR})

set(deploy_libraries "")
foreach(module Core Gui Widgets)
    list(APPEND deploy_libraries ${qt_prefix}/${QT6_INSTALL_BINS}/Qt6${module}.dll)
endforeach()
include(${PROJECT_SOURCE_DIR}/tools/windows/MingwRuntime.cmake)
install(FILES ${deploy_libraries} ${QUORVEXR_MINGW_RUNTIME} DESTINATION ${deploy_dir})

# Qt looks for plugins in these folders beside the program.
# qoffscreen.dll draws quorvexr-odds's chart without a screen. No image
# format plugin: the pictures are decoded when the program is built, and
# the chart is a PNG, which Qt writes itself.
install(FILES ${qt_plugins}/platforms/qwindows.dll ${qt_plugins}/platforms/qoffscreen.dll
    DESTINATION ${deploy_dir}/platforms)
# The native look: from Qt 6.7 on one plugin holds the Vista and the Windows 11 styles.
if(EXISTS ${qt_plugins}/styles/qmodernwindowsstyle.dll)
    install(FILES ${qt_plugins}/styles/qmodernwindowsstyle.dll DESTINATION ${deploy_dir}/styles)
else()
    install(FILES ${qt_plugins}/styles/qwindowsvistastyle.dll DESTINATION ${deploy_dir}/styles)
endif()

install(FILES
    ${PROJECT_SOURCE_DIR}/LICENSE
    ${PROJECT_SOURCE_DIR}/assets/BodoniModa-OFL.txt
    ${PROJECT_SOURCE_DIR}/assets/DejaVuSans-LICENSE.txt
    DESTINATION ${deploy_dir}/licences)
# Qt's licence (Debian's copy of the LGPL 3), and where the Qt built into
# the program comes from with the copyright notes of what it bundles (both
# written by tools/windows/build-qt.sh beside the Qt it builds). A build on
# Windows with Qt's own kit has none of these; the zip's test checks them.
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION ${deploy_dir}/licences RENAME Qt-LGPL-3.txt OPTIONAL)
install(FILES ${qt_prefix}/SOURCE DESTINATION ${deploy_dir}/licences RENAME Qt-source.txt OPTIONAL)
install(FILES ${qt_prefix}/COPYRIGHT DESTINATION ${deploy_dir}/licences RENAME Qt-copyright.txt OPTIONAL)
# Our patches to that Qt, which its source note names: each is the whole
# source of its change.
file(GLOB qt_patches ${qt_prefix}/qtbase-*.patch)
install(FILES ${qt_patches} DESTINATION ${deploy_dir}/licences)
# They are stripped, and the programs signed, once everything is installed:
# packaging/windows/StripAndSign.cmake.
