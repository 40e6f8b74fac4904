# Running the Windows build here: CTest starts each cross-built test under
# Wine through a wrapper that knows where this build's Qt and the MinGW
# runtime are. Included by the top-level CMakeLists.txt when cross-building
# for Windows.
include(${CMAKE_CURRENT_LIST_DIR}/MingwRuntime.cmake)
set(runtime_dirs "")
foreach(runtime IN LISTS QUORVEXR_MINGW_RUNTIME)
    get_filename_component(dir "${runtime}" DIRECTORY)
    list(APPEND runtime_dirs ${dir})
endforeach()
list(REMOVE_DUPLICATES runtime_dirs)
# Wine's search path: Windows paths on the drive Z: that maps the Unix root.
set(wine_path "")
foreach(dir ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${runtime_dirs})
    string(REPLACE "/" "\\" dir "${dir}")
    list(APPEND wine_path "Z:${dir}")
endforeach()
list(JOIN wine_path ";" QUORVEXR_WINEPATH)
set(QUORVEXR_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
