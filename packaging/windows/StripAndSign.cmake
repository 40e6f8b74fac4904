# SPDX-License-Identifier: MIT
# The last install step on Windows, after every program and library is in
# place: each .dll and .exe is stripped (Qt and the MinGW runtime come with
# their symbols), and quorvexr.exe and quorvexr-odds.exe are then signed
# when tools/windows/sign.sh is given a certificate. Stripping writes a PE
# time stamp into each copy: SOURCE_DATE_EPOCH's when set (cpack sets the
# commit's time, packaging/CPackOptions.cmake), else 0, so that two builds
# of one commit give the same bytes.
install(CODE "
    set(top \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(epoch 0)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(epoch \$ENV{SOURCE_DATE_EPOCH})
    endif()
    file(GLOB_RECURSE binaries \"\${top}/*.dll\" \"\${top}/*.exe\")
    foreach(binary IN LISTS binaries)
        execute_process(COMMAND \"${CMAKE_COMMAND}\" -E env SOURCE_DATE_EPOCH=\${epoch}
            \"${CMAKE_STRIP}\" --strip-unneeded \"\${binary}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
    execute_process(COMMAND \"${PROJECT_SOURCE_DIR}/tools/windows/sign.sh\"
        \"\${top}/quorvexr.exe\" \"\${top}/quorvexr-odds.exe\" COMMAND_ERROR_IS_FATAL ANY)
")
