# SPDX-License-Identifier: MIT
# find_package(QuorvelViewer) gives Quorvel::Viewer, the help viewer library;
# its interface needs Qt 6 Widgets.
include(CMakeFindDependencyMacro)
find_dependency(Qt6 6.4 COMPONENTS Core Gui Widgets)
include("${CMAKE_CURRENT_LIST_DIR}/QuorvelViewerTargets.cmake")
