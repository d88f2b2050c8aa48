# The library and the test binaries are hundreds of small sources, each of
# which loads the precompiled JUCE header (seconds on its own) and emits the
# same inline JUCE and GoogleTest code and debug information again: compiled
# a batch at a time they build in a fraction of the time on two cores. A batch
# is one translation unit, so the file-local names of a unity target's
# sources (anonymous namespaces, file-scope using-directives) must not meet,
# whichever sources share a batch: each source names its own helpers
# distinctly, and calls a function that two namespaces it may meet define
# alike by its namespace. Two helpers of one name but different parameters
# would not fail to compile; a call could quietly take the other file's.
# -DLVQSX2_UNITY_BUILD=OFF compiles every source on its own again.
option(LVQSX2_UNITY_BUILD "Compile the library, test and tool sources in batches" ON)

# Each batch pays some seconds for the precompiled header's templates whatever
# its size, so on two cores few large batches build fastest; more cores or
# quicker rebuilds of one file favour smaller ones.
set(LVQSX2_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per batch of a unity target")

# QUIET_SUBOBJECT_LINKAGE: GCC takes an included source for a header and
# warns about every test class derived from a fixture in the source's
# anonymous namespace; the test binaries silence that warning.
function(lvqsx2_unity_build target)
    cmake_parse_arguments(arg "QUIET_SUBOBJECT_LINKAGE" "" "" ${ARGN})
    if(NOT LVQSX2_UNITY_BUILD)
        return()
    endif()

    set_target_properties(${target} PROPERTIES
        UNITY_BUILD ON
        UNITY_BUILD_MODE BATCH
        UNITY_BUILD_BATCH_SIZE ${LVQSX2_UNITY_BATCH_SIZE})

    if(arg_QUIET_SUBOBJECT_LINKAGE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()
