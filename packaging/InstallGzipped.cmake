# SPDX-License-Identifier: MIT
# quorvexr_install_gzipped(FILE DESTINATION): installs FILE compressed, as
# FILE's name with .gz added, as Debian wants man pages and changelogs.
# gzip -9n stores neither the name nor the time, so two builds of one commit
# give the same bytes.
function(quorvexr_install_gzipped file destination)
    get_filename_component(name ${file} NAME)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/gzipped)
    add_custom_command(OUTPUT ${dir}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${file} ${dir}/${name}
        COMMAND gzip -9nf ${dir}/${name}
        DEPENDS ${file}
        COMMENT "Compressing ${name}"
        VERBATIM)
    add_custom_target(gzip_${name} ALL DEPENDS ${dir}/${name}.gz)
    install(FILES ${dir}/${name}.gz DESTINATION ${destination})
endfunction()
