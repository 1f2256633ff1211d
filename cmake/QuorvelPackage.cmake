# The Debian package: `make package` (cpack in the build folder) writes
# build/quorvel_VERSION_ARCH.deb from the install rules of component `deb`.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR Marrowfen)
set(CPACK_PACKAGE_CONTACT "Marrowfen <help@marrowfen.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://marrowfen.example/quorvel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "help-authoring tool with a help viewer")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})

# The package is laid out from the root: its rules name opt/... and usr/...
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL deb)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The viewer library for other programs (libquorvelviewer, kept with the
# programs below /opt): its shlibs file names this package, so that
# dpkg-shlibdeps gives a host's package its dependency on Quorvel.
get_target_property(QUORVEL_VIEWER_SOVERSION quorvel_viewer_library SOVERSION)
configure_file(${PROJECT_SOURCE_DIR}/packaging/shlibs.in ${PROJECT_BINARY_DIR}/packaging/control/shlibs @ONLY)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_BINARY_DIR}/packaging/control/shlibs)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Loaded at run time, so the binaries do not show it: the SVG plugins that
# draw the program's icon.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# The faces the layouts are measured in: the windows, the About box and the
# printout name Arial, MS Sans Serif and Courier New, which fontconfig draws
# in the metric-compatible Liberation Sans and Liberation Mono (a minimal
# system would fall back to DejaVu, wider and taller). xdg-open hands the
# About box's mail and web addresses to the desktop's programs. The text
# box's spelling check needs a hunspell dictionary of the user's language
# (every hunspell-* package provides hunspell-dictionary); without one it
# marks nothing. Qt's own translations put its standard buttons and dialogs
# in the user's language beside the program's (built into the programs).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "fonts-liberation2, xdg-utils, hunspell-en-us | hunspell-dictionary, qt6-translations-l10n")
# The long description; CPack indents it for the control file.
set(CPACK_PACKAGE_DESCRIPTION "Quorvel writes an application's help as an outline of topics, each followed
by its notes; every item has a title and a plain text. It edits one help
document at a time and stores it as a compact .qvl file.

The package holds the authoring window quorvel, the read-only help viewer
qvl-view, and qvl, a command-line tool that inspects help files, prints them
as JSON and builds them from Markdown outlines.")

include(CPack)
