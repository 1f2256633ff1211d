# Install rules for two layouts.
#
# `cmake --install build --prefix P` (the default components) puts the
# programs in P/bin and everything else below P/share, as any other program.
#
# The Debian package (component `deb`, installed only when asked for, which
# CPack does) has the root / as its prefix: the programs and the own help in
# /opt/Marrowfen/appQuorvel/, the folder quorvel treats as its installed
# folder, the commands in /usr/bin as links to them, and the data below
# /usr/share.
include(GNUInstallDirs)

set(QUORVEL_PACKAGE_PROGRAM_DIR "/opt/Marrowfen/appQuorvel")
# The package's destinations are relative: CPack installs into a staging
# folder whose prefix stands for /.
string(SUBSTRING "${QUORVEL_PACKAGE_PROGRAM_DIR}" 1 -1 QUORVEL_PACKAGE_PROGRAM_DEST)
set(QUORVEL_PACKAGE_DATA_DEST "usr/share")

# quorvel_install_programs(TARGET...) installs programs in both layouts, and
# in the package a link /usr/bin/NAME to each.
function(quorvel_install_programs)
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS ${ARGN} RUNTIME DESTINATION ${QUORVEL_PACKAGE_PROGRAM_DEST} COMPONENT deb EXCLUDE_FROM_ALL)
  set(links "${PROJECT_BINARY_DIR}/packaging/usr-bin")
  file(MAKE_DIRECTORY "${links}")
  foreach(target IN LISTS ARGN)
    # A link from /usr to /opt crosses top-level folders, so it is absolute.
    file(CREATE_LINK "${QUORVEL_PACKAGE_PROGRAM_DIR}/${target}" "${links}/${target}" SYMBOLIC)
    install(FILES "${links}/${target}" DESTINATION usr/bin COMPONENT deb EXCLUDE_FROM_ALL)
  endforeach()
endfunction()

# quorvel_install_own_help(FILE) installs the program's own help: beside the
# programs in the package, below share/quorvel/ otherwise.
function(quorvel_install_own_help file)
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvel)
  install(FILES ${file} DESTINATION ${QUORVEL_PACKAGE_PROGRAM_DEST} COMPONENT deb EXCLUDE_FROM_ALL)
endfunction()

# quorvel_install_data(SUBDIR FILES... [RENAME NAME] [PACKAGE_ONLY]) installs
# data files below share/SUBDIR in both layouts (only in the package with
# PACKAGE_ONLY).
function(quorvel_install_data subdir)
  cmake_parse_arguments(ARG "PACKAGE_ONLY" "RENAME" "" ${ARGN})
  set(rename)
  if(ARG_RENAME)
    set(rename RENAME ${ARG_RENAME})
  endif()
  if(NOT ARG_PACKAGE_ONLY)
    install(FILES ${ARG_UNPARSED_ARGUMENTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/${subdir} ${rename})
  endif()
  install(FILES ${ARG_UNPARSED_ARGUMENTS} DESTINATION ${QUORVEL_PACKAGE_DATA_DEST}/${subdir} ${rename}
    COMPONENT deb EXCLUDE_FROM_ALL)
endfunction()
