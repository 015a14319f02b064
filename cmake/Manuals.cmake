# Manual pages made by help2man from the programs' own --help, so they never drift from it. Without
# help2man the build makes none (scripts/setup.sh installs it).
find_program(LAWH_HELP2MAN help2man)
if(NOT LAWH_HELP2MAN)
  message(STATUS "help2man not found: no manual pages")
  return()
endif()
find_program(LAWH_GZIP gzip REQUIRED)
set(lawh_man_dir ${PROJECT_BINARY_DIR}/man)

# help2man reads one program's --help; lawh-server's page holds every command's, so it reads this
# script, named after the program, which prints them all.
set(lawh_server_exe "$<TARGET_FILE:lawh-server>")
file(GENERATE OUTPUT ${lawh_man_dir}/help/lawh-server
     CONTENT "#!/bin/sh\n\"${lawh_server_exe}\" --help && echo && \"${lawh_server_exe}\" serve --help && echo && \"${lawh_server_exe}\" admin --help\n"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# lawh_manual(PAGE PROGRAM TARGET NAME): PAGE.1.gz from PROGRAM --help, remade when TARGET is.
function(lawh_manual page program target name)
  set(out ${lawh_man_dir}/${page}.1)
  add_custom_command(
    OUTPUT ${out}.gz
    COMMAND ${LAWH_HELP2MAN} --no-info --section=1 --version-string=${PROJECT_VERSION} --name=${name}
            --output=${out} ${program}
    COMMAND ${LAWH_GZIP} -n -9 -f ${out}
    DEPENDS ${target}
    COMMENT "Writing the manual page of ${page}"
    VERBATIM)
  add_custom_target(lawh_manual_${target} ALL DEPENDS ${out}.gz)
endfunction()

lawh_manual(lawh $<TARGET_FILE:lawh> lawh "Arabic letters, a story of shapes and colouring for young children")
lawh_manual(lawh-server ${lawh_man_dir}/help/lawh-server lawh-server "the Lawh account server")

install(FILES ${lawh_man_dir}/lawh.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT app)
install(FILES ${lawh_man_dir}/lawh-server.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT server)
