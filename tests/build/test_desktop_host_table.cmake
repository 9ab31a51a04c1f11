# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# cmake -DSOURCE_DIR=… -DWORK_DIR=… -P test_desktop_host_table.cmake
# Configures the small build in desktop-hosts/ once per table and checks that the host files and
# the table's rows must match, and that the generated list names each host's function.
cmake_minimum_required(VERSION 3.22)
set(fixture ${SOURCE_DIR}/tests/build/desktop-hosts)
set(cases
  "hosts.md|0|-"
  "missing-row.md|1|The desktop host BetaHost.cpp has no row in the table of desktop hosts"
  "extra-row.md|1|lists the desktop host GammaHost.cpp, which is not in")
set(failures 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 table)
  list(GET fields 1 expected_failure)
  list(GET fields 2 expected_text)
  set(tree ${WORK_DIR}/desktop-hosts)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${fixture} -B ${tree} -DTABLE=${table}
    -DHOURGLIDE_SOURCE_DIR=${SOURCE_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  set(failed 0)
  if(NOT result EQUAL 0)
    set(failed 1)
  endif()
  if(NOT failed EQUAL expected_failure)
    message(SEND_ERROR "${table}: configuring gave ${result}, expected to fail: ${expected_failure}\n${output}")
    math(EXPR failures "${failures} + 1")
  elseif(NOT expected_text STREQUAL "-" AND NOT output MATCHES "${expected_text}")
    message(SEND_ERROR "${table}: expected \"${expected_text}\" in\n${output}")
    math(EXPR failures "${failures} + 1")
  elseif(expected_failure EQUAL 0)
    file(READ ${tree}/hosts/KnownHosts.cpp list)
    if(NOT list MATCHES "&alphaHost\\(\\),\n        &betaHost\\(\\),")
      message(SEND_ERROR "${table}: the generated list does not name alphaHost() and betaHost():\n${list}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
