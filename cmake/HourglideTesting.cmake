# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# hourglide_add_test(NAME name SOURCES ... LIBS ... [TZ zone] [DBUS] [XVFB] [TIMEOUT s] [ENV VAR=value ...])
# Every test runs with its own HOME and XDG folders (inside the build tree; the runtime folder in /tmp,
# kept short for socket paths), so it never touches the real user's files, and with an explicit TZ
# and locale. The binary sets its TZ itself too, so it passes when run alone.
function(hourglide_add_test)
  cmake_parse_arguments(T "DBUS;XVFB" "NAME;TZ;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT T_TZ)
    set(T_TZ "Europe/Zagreb")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/TestZone.cpp)
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    HOURGLIDE_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data" HOURGLIDE_TEST_TZ="${T_TZ}"
    HOURGLIDE_TEST_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")

  set(home ${CMAKE_BINARY_DIR}/test-home/${T_NAME})
  string(MD5 tree_hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${tree_hash}" 0 8 tree_hash)
  set(runtime /tmp/hourglide-${tree_hash}-${T_NAME})
  set(cmd $<TARGET_FILE:${T_NAME}>)
  if(T_XVFB)
    # Tests run in parallel, and two xvfb-run -a started at once can pick the same free display and
    # one of them fails; each test therefore looks for a free display from its own start number.
    get_property(xvfb_tests GLOBAL PROPERTY HOURGLIDE_XVFB_TESTS)
    list(LENGTH xvfb_tests xvfb_index)
    set_property(GLOBAL APPEND PROPERTY HOURGLIDE_XVFB_TESTS ${T_NAME})
    math(EXPR display "200 + 10 * ${xvfb_index}")
    set(cmd xvfb-run -a -n ${display} -s "-screen 0 1920x1080x24" ${cmd})
  endif()
  if(T_DBUS)
    set(cmd dbus-run-session -- ${cmd})
  endif()
  add_test(NAME ${T_NAME} COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/run-test.sh ${home} ${runtime} ${cmd})
  set(env "TZ=${T_TZ}" "LANG=C.UTF-8" "LC_ALL=C.UTF-8" "QT_QPA_PLATFORM=offscreen"
    "HOURGLIDE_SCREENSHOT_DIR=${CMAKE_BINARY_DIR}/screenshots")
  if(HOURGLIDE_SANITIZE)
    list(APPEND env "ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1"
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=${PROJECT_SOURCE_DIR}/cmake/ubsan.supp")
  endif()
  if(T_XVFB)
    list(REMOVE_ITEM env "QT_QPA_PLATFORM=offscreen")
    list(APPEND env "QT_QPA_PLATFORM=xcb")
  endif()
  list(APPEND env ${T_ENV})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT})
endfunction()
