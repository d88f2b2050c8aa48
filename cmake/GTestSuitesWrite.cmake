# Run after each link of a test binary (see GTestSuites.cmake): lists its
# cases and writes the ctest file with one entry per suite.

execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE result
    TIMEOUT 120)

if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(suites)
set(suite "")

foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" name)

    if(name STREQUAL "")
        continue()
    endif()

    if(line MATCHES "^ ")
        list(APPEND "cases_${suite}" "${name}")
    else()
        string(REGEX REPLACE "\\.$" "" suite "${name}")
        list(APPEND suites "${suite}")
        set("cases_${suite}")
    endif()
endforeach()

set(out "# Written by GTestSuitesWrite.cmake from ${TEST_EXECUTABLE} --gtest_list_tests\n")

# One ctest entry: name, the GoogleTest filter, how many cases, extra properties.
macro(add_entry name filter count)
    string(REPLACE ";" " " entry_extra "${ARGN}")
    if(TEST_TIMEOUT_PER_TEST GREATER 0)
        math(EXPR entry_timeout "${TEST_TIMEOUT_PER_TEST} * ${count}")
        if(entry_timeout LESS TEST_TIMEOUT)
            set(entry_timeout "${TEST_TIMEOUT}")
        endif()
    else()
        set(entry_timeout "${TEST_TIMEOUT}")
    endif()

    string(APPEND out
        "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==]"
        " LABELS [==[${TEST_LABEL}]==] TIMEOUT ${entry_timeout} COST ${count} ${entry_extra})\n")
    list(APPEND all_entries "${name}")
endmacro()

set(all_entries)

foreach(suite IN LISTS suites)
    set(shared)

    foreach(case IN LISTS "cases_${suite}")
        set(full "${suite}.${case}")

        if(SERIAL_PATTERN AND full MATCHES "${SERIAL_PATTERN}")
            add_entry("${full}" "${full}" 1 RUN_SERIAL TRUE)
        elseif(OWN_PROCESS_PATTERN AND full MATCHES "${OWN_PROCESS_PATTERN}")
            add_entry("${full}" "${full}" 1)
        else()
            list(APPEND shared "${full}")
        endif()
    endforeach()

    list(LENGTH shared count)
    list(LENGTH "cases_${suite}" total)

    if(count EQUAL 0)
        continue()
    endif()

    set(shard_size "${SHARD_SIZE}")
    if(SLOW_SUITE_PATTERN AND suite MATCHES "${SLOW_SUITE_PATTERN}")
        set(shard_size "${SLOW_SHARD_SIZE}")
    endif()

    if(shard_size GREATER 0 AND count GREATER shard_size)
        math(EXPR parts "(${count} + ${shard_size} - 1) / ${shard_size}")
    else()
        set(parts 1)
    endif()

    if(parts EQUAL 1 AND count EQUAL total)
        add_entry("${suite}" "${suite}.*" ${count})
        continue()
    endif()

    # Round robin, so neighbouring cases (often alike in cost) spread over the parts.
    math(EXPR last_part "${parts} - 1")
    foreach(part RANGE ${last_part})
        set(filter)
        set(n 0)
        set(index 0)

        foreach(full IN LISTS shared)
            math(EXPR slot "${index} % ${parts}")
            if(slot EQUAL part)
                list(APPEND filter "${full}")
                math(EXPR n "${n} + 1")
            endif()
            math(EXPR index "${index} + 1")
        endforeach()

        string(REPLACE ";" ":" filter "${filter}")

        if(parts EQUAL 1)
            add_entry("${suite}" "${filter}" ${n})
        else()
            math(EXPR number "${part} + 1")
            add_entry("${suite}-part${number}of${parts}" "${filter}" ${n})
        endif()
    endforeach()
endforeach()

string(APPEND out "set(${TEST_TARGET}_TESTS [==[${all_entries}]==])\n")
file(WRITE "${CTEST_FILE}" "${out}")
