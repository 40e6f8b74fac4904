# SPDX-License-Identifier: MIT
# Fails unless every test that ctest --preset quick runs takes one of the
# cores of cores.json (RESOURCE_GROUPS): that preset allows a great many
# jobs, and only what the tests take keeps it to the machine's cores.
# Usage: cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P quick_tests_take_a_core.cmake
include(${CMAKE_CURRENT_LIST_DIR}/quick_tests.cmake)
set(without "")
foreach(i RANGE ${last})
    string(JSON test GET "${listing}" tests ${i})
    string(JSON name GET "${test}" name)
    string(JSON properties ERROR_VARIABLE none GET "${test}" properties)
    if(NOT properties MATCHES "\"RESOURCE_GROUPS\"")
        list(APPEND without "${name}")
    endif()
endforeach()
if(without)
    list(JOIN without "\n  " names)
    message(FATAL_ERROR "tests of the quick preset that take no core (quorvexr_add_gtest gives them one):\n  ${names}")
endif()
message(STATUS "${count} tests of the quick preset, each taking a core")
