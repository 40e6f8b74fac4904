# SPDX-License-Identifier: MIT
# Read by cpack for each generator it runs (CPACK_PROJECT_CONFIG_FILE).
# Every time a package holds (its files' times, the PE time stamps that
# stripping writes) is the time of the commit it is built from, unless
# SOURCE_DATE_EPOCH says otherwise: two builds of one commit are the same
# bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_QUORVEXR_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE git_failed ERROR_QUIET)
    if(NOT git_failed AND commit_time MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    endif()
endif()
# The setup is named apart from the zip beside it, quorvexr-VERSION-win64-setup.exe.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
