# SPDX-License-Identifier: MIT
# Run by cpack after each package (CPACK_POST_BUILD_SCRIPTS): beside the
# setup, the winget manifest of this version in winget/, its three files of
# schema 1.28.0 (version, default locale, installer), with the setup's
# SHA-256 and the names of the Uninstall entry it writes.
# The zip's run has no setup, and nothing to do.
set(setup "")
foreach(file IN LISTS CPACK_PACKAGE_FILES)
    if(file MATCHES "-setup\\.exe$")
        set(setup ${file})
    endif()
endforeach()
if(NOT setup)
    return()
endif()
file(SHA256 ${setup} WINGET_INSTALLER_SHA256)
string(TOUPPER ${WINGET_INSTALLER_SHA256} WINGET_INSTALLER_SHA256)
set(WINGET_PACKAGE_IDENTIFIER quorvexr.quorvexr)
# The setup is still in CPack's work folder here; it goes to this one.
set(out ${CPACK_PACKAGE_DIRECTORY})
foreach(part version locale.en-US installer)
    if(part STREQUAL "version")
        set(name ${WINGET_PACKAGE_IDENTIFIER}.yaml)
    else()
        set(name ${WINGET_PACKAGE_IDENTIFIER}.${part}.yaml)
    endif()
    configure_file(${CPACK_QUORVEXR_WINGET_DIR}/winget.${part}.yaml.in ${out}/winget/${name} @ONLY NEWLINE_STYLE LF)
endforeach()
