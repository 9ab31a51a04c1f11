# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Hourglide developers

# cmake -DSOURCE_DIR=… -DWORK_DIR=… -P test_target_graph.cmake
# Configures the small build in target-graph/ once per case and checks that the target graph check
# lets the allowed links through and stops each forbidden one with its reason.
cmake_minimum_required(VERSION 3.22)
set(fixture ${SOURCE_DIR}/tests/build/target-graph)
set(cases
  "allowed below|graph.md|0|-"
  "forbidden library|graph.md|1|hourglide_bottom links hourglide_middle, which the target graph"
  "forbidden Qt module|graph.md|1|hourglide_middle links Qt6::Widgets, which the target graph"
  "library without a row|graph.md|1|hourglide_extra has no row in the target graph"
  "allowed below|cycle.md|1|has a cycle through hourglide_bottom")
set(failures 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 case)
  list(GET fields 1 graph)
  list(GET fields 2 expected_failure)
  list(GET fields 3 expected_text)
  set(tree ${WORK_DIR}/target-graph)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${fixture} -B ${tree} "-DCASE=${case}" -DGRAPH=${graph}
    -DHOURGLIDE_SOURCE_DIR=${SOURCE_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  set(failed 0)
  if(NOT result EQUAL 0)
    set(failed 1)
  endif()
  if(NOT failed EQUAL expected_failure)
    message(SEND_ERROR "${case} (${graph}): configuring gave ${result}, expected to fail: ${expected_failure}\n${output}")
    math(EXPR failures "${failures} + 1")
  elseif(NOT expected_text STREQUAL "-" AND NOT output MATCHES "${expected_text}")
    message(SEND_ERROR "${case} (${graph}): expected \"${expected_text}\" in\n${output}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
