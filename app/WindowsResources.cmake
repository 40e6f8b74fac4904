# SPDX-License-Identifier: MIT
# quorvexr_add_windows_resources(TARGET DESCRIPTION): builds into a Windows
# program the program's icon, its application manifest and its version
# information, with DESCRIPTION as what Explorer shows as its description.
function(quorvexr_add_windows_resources target description)
    set(QUORVEXR_RESOURCE_NAME ${target})
    set(QUORVEXR_RESOURCE_DESCRIPTION "${description}")
    set(QUORVEXR_RESOURCE_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/app/windows_manifest.xml.in ${QUORVEXR_RESOURCE_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/app/windows_resources.rc.in ${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    # windres reads the manifest while it compiles the .rc.
    set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc APPEND PROPERTY OBJECT_DEPENDS ${QUORVEXR_RESOURCE_MANIFEST})
endfunction()
