# SPDX-License-Identifier: MIT
# Running the Windows build here: CTest starts each cross-built test under
# Wine through a wrapper that knows where this build's Qt and the MinGW
# runtime are. Included by the top-level CMakeLists.txt when cross-building
# for Windows.
# The MinGW runtime is copied into the build, so that the tests also run
# under a Wine outside the Debian 13 root that built them, whose compiler
# keeps its libraries elsewhere.
include(${CMAKE_CURRENT_LIST_DIR}/MingwRuntime.cmake)
set(runtime_dir ${CMAKE_BINARY_DIR}/mingw-runtime)
file(COPY ${QUORVEXR_MINGW_RUNTIME} DESTINATION ${runtime_dir})
# Wine's search path: Windows paths on the drive Z: that maps the Unix root.
set(wine_path "")
foreach(dir ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${runtime_dir})
    string(REPLACE "/" "\\" dir "${dir}")
    list(APPEND wine_path "Z:${dir}")
endforeach()
list(JOIN wine_path ";" QUORVEXR_WINEPATH)
set(QUORVEXR_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
