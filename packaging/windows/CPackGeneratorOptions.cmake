# SPDX-License-Identifier: MIT
# Read by cpack for each generator it runs (CPACK_PROJECT_CONFIG_FILE): the
# setup is named apart from the zip beside it, quorvexr-VERSION-win64-setup.exe.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
