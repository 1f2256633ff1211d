find_package(GTest REQUIRED)

# Tests run headless: Qt's offscreen platform, private runtime and state
# folders (the programs' recovery copies stay out of the user's own).
set(QUORVEL_TEST_ENV
  QT_QPA_PLATFORM=offscreen
  XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime
  XDG_STATE_HOME=${CMAKE_BINARY_DIR}/test-state
  LC_ALL=C.UTF-8
  LANG=C.UTF-8)
if(QUORVEL_SANITIZE)
  # Stop at the first finding with a stack; exit code 1 fails the test.
  # (No strict_string_checks: libxkbcommon's strndup of an unterminated
  # buffer is valid and would stop every program on the xcb platform.)
  list(APPEND QUORVEL_TEST_ENV
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)
endif()

# Tests that build a program of their own against the installed viewer: in a
# sanitized build the host is built with the same sanitizers, whose runtime
# must come first in the program.
set(QUORVEL_HOST_TEST_ENV LC_ALL=C.UTF-8 LANG=C.UTF-8)
if(QUORVEL_SANITIZE)
  list(APPEND QUORVEL_HOST_TEST_ENV "QUORVEL_HOST_SANITIZE=-fsanitize=address,undefined")
endif()

# quorvel_add_gtest(NAME SOURCES... LIBS libs...) registers a GoogleTest suite.
function(quorvel_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main quorvel_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${QUORVEL_TEST_ENV}" DISCOVERY_TIMEOUT 60)
endfunction()

# quorvel_add_qtest(NAME SOURCES... LIBS libs...) registers a Qt Test suite.
function(quorvel_add_qtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test quorvel_warnings)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${QUORVEL_TEST_ENV}" TIMEOUT 300)
endfunction()

include(GoogleTest)

# quorvel_add_memcheck(TEST) runs an existing test program under valgrind.
# Only memory errors fail it: a test that is merely slow under valgrind, and
# so misses a timing, is the plain test's business.
find_program(QUORVEL_VALGRIND valgrind)
function(quorvel_add_memcheck target)
  # valgrind cannot run a sanitized program; the sanitizers check it instead.
  if(NOT QUORVEL_VALGRIND OR QUORVEL_SANITIZE)
    return()
  endif()
  add_test(NAME ${target}_memcheck
    COMMAND sh -c "\"$0\" --error-exitcode=99 -q --suppressions=/dev/null \"$1\" >/dev/null; test $? -ne 99"
            ${QUORVEL_VALGRIND} $<TARGET_FILE:${target}>)
  set_tests_properties(${target}_memcheck PROPERTIES ENVIRONMENT "${QUORVEL_TEST_ENV}" TIMEOUT 600)
endfunction()
