# SPDX-License-Identifier: MIT
# The MinGW runtime libraries that every program of the Windows build needs
# beside it or on Wine's search path, as full paths in QUORVEXR_MINGW_RUNTIME.
include_guard(GLOBAL)
set(QUORVEXR_MINGW_RUNTIME "")
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}")
        message(FATAL_ERROR "The compiler does not know where ${runtime} is")
    endif()
    list(APPEND QUORVEXR_MINGW_RUNTIME ${runtime_path})
endforeach()
