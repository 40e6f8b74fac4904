# SPDX-License-Identifier: MIT
# Included by the checks of the quick preset: sets `presets` (CMakePresets.json),
# `listing` (ctest's JSON listing of the tests that ctest --preset quick runs
# in BUILD_DIR) and `last` (the index of its last test).
file(READ ${SOURCE_DIR}/CMakePresets.json presets)
string(JSON count LENGTH "${presets}" testPresets)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    string(JSON name GET "${presets}" testPresets ${i} name)
    if(name STREQUAL "quick")
        string(JSON excluded GET "${presets}" testPresets ${i} filter exclude label)
    endif()
endforeach()
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${BUILD_DIR} --show-only=json-v1 -LE "${excluded}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest cannot list the tests of ${BUILD_DIR}")
endif()
string(JSON count LENGTH "${listing}" tests)
math(EXPR last "${count} - 1")
