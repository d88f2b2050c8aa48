# Registers a GoogleTest binary with ctest one suite at a time rather than
# one test case at a time. Every process of a test binary starts JUCE (and
# often a display and an editor); paying that once per suite instead of once
# per case is most of what the suite costs. ctest still reports a failing
# suite, and --output-on-failure shows GoogleTest's own report, which names
# each failing case.
#
# The suites are read from the built binary (--gtest_list_tests) after each
# link, like gtest_discover_tests does, so new test files need nothing here.
#   SERIAL_PATTERN  cases whose full name matches run alone (RUN_SERIAL), each
#                   as an entry of its own; the rest of their suite runs as usual
#   SHARD_SIZE      a suite with more cases runs as several processes
#                   (GoogleTest's sharding), so one long suite never holds up
#                   the end of the run
#   SLOW_SUITE_PATTERN, SLOW_SHARD_SIZE  suites whose cases each take
#                   seconds (whole editors rendered) shard by the smaller size
#   TIMEOUT         seconds an entry may take
#   TIMEOUT_PER_TEST  seconds per case an entry may take, where that is more
#   OWN_PROCESS_PATTERN  cases whose full name matches run in a process of
#                   their own (for a case that needs a fresh process)
set(LVQSX2_GTEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/GTestSuitesWrite.cmake")

function(lvqsx2_add_gtest_suites target)
    cmake_parse_arguments(arg "" "LABEL;TIMEOUT;TIMEOUT_PER_TEST;SERIAL_PATTERN;OWN_PROCESS_PATTERN;SHARD_SIZE;SLOW_SUITE_PATTERN;SLOW_SHARD_SIZE" "" ${ARGN})

    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 600)
    endif()
    if(NOT arg_TIMEOUT_PER_TEST)
        set(arg_TIMEOUT_PER_TEST 0)
    endif()
    if(NOT arg_SHARD_SIZE)
        set(arg_SHARD_SIZE 0)
    endif()

    set(ctest_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")

    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND "${CMAKE_COMMAND}"
            -D "TEST_TARGET=${target}"
            -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
            -D "TEST_WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}"
            -D "CTEST_FILE=${ctest_file}"
            -D "TEST_LABEL=${arg_LABEL}"
            -D "TEST_TIMEOUT=${arg_TIMEOUT}"
            -D "TEST_TIMEOUT_PER_TEST=${arg_TIMEOUT_PER_TEST}"
            -D "SERIAL_PATTERN=${arg_SERIAL_PATTERN}"
            -D "OWN_PROCESS_PATTERN=${arg_OWN_PROCESS_PATTERN}"
            -D "SHARD_SIZE=${arg_SHARD_SIZE}"
            -D "SLOW_SUITE_PATTERN=${arg_SLOW_SUITE_PATTERN}"
            -D "SLOW_SHARD_SIZE=${arg_SLOW_SHARD_SIZE}"
            -P "${LVQSX2_GTEST_SUITES_SCRIPT}"
        BYPRODUCTS "${ctest_file}"
        VERBATIM)

    file(WRITE "${include_file}"
        "if(EXISTS \"${ctest_file}\")\n"
        "    include(\"${ctest_file}\")\n"
        "else()\n"
        "    add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
