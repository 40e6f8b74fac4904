# Running the Windows build here: CTest starts each cross-built test under
# Wine through a wrapper that knows where this build's Qt and the MinGW
# runtime are. Included by the top-level CMakeLists.txt when cross-building
# for Windows.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
    OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
    OUTPUT_VARIABLE libwinpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(libstdcxx_dir "${libstdcxx}" DIRECTORY)
get_filename_component(libwinpthread_dir "${libwinpthread}" DIRECTORY)
# Wine's search path: Windows paths on the drive Z: that maps the Unix root.
set(wine_path "")
foreach(dir ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${libstdcxx_dir} ${libwinpthread_dir})
    string(REPLACE "/" "\\" dir "${dir}")
    list(APPEND wine_path "Z:${dir}")
endforeach()
list(JOIN wine_path ";" QUORVEXR_WINEPATH)
set(QUORVEXR_WINEPREFIX ${CMAKE_BINARY_DIR}/wine)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
