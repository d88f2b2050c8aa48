# Every translation unit of the system and its tests includes JUCE's module
# headers, which cost more to parse than the file's own code. The shared-code
# library precompiles them once, and every other target (tests, tools,
# benchmarks) compiles against that same precompiled header rather than
# making one of its own: each is a minute of CPU and 450 MB on disk.

set(LVQSX2_PRECOMPILED_JUCE_HEADERS
    <juce_core/juce_core.h>
    <juce_events/juce_events.h>
    <juce_data_structures/juce_data_structures.h>
    <juce_graphics/juce_graphics.h>
    <juce_gui_basics/juce_gui_basics.h>
    <juce_gui_extra/juce_gui_extra.h>
    <juce_audio_basics/juce_audio_basics.h>
    <juce_audio_devices/juce_audio_devices.h>
    <juce_audio_formats/juce_audio_formats.h>
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_utils/juce_audio_utils.h>
    <juce_dsp/juce_dsp.h>)

# The tests spend most of their time inside the framework (its string pool,
# component set-up and painting, the parameter tree), which runs several
# times slower unoptimised; nobody steps through it. A Debug build therefore
# compiles those modules lightly optimised, and every module with line tables
# only: backtraces keep their lines, and the build saves the time full debug
# information costs. Set both empty to step through the framework.
set(LVQSX2_DEBUG_FRAMEWORK_FLAGS "-g1" CACHE STRING "Compile options for JUCE's module sources in a Debug build")
set(LVQSX2_DEBUG_HOT_FRAMEWORK_FLAGS "-O1;-Wno-dangling-pointer" CACHE STRING
    "Further compile options in a Debug build for the JUCE modules the tests spend their time in")
set(LVQSX2_HOT_FRAMEWORK_MODULES juce_core juce_events juce_data_structures juce_graphics juce_gui_basics juce_audio_processors)

# The shared-code library also compiles JUCE's own module sources, which set
# their configuration macros before including the module headers: those must
# not see the headers already parsed, nor each other in a unity batch.
function(lvqsx2_precompile_juce_for_library target)
    get_target_property(module_dirs juce::juce_core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS module_dirs)
        file(GLOB module_sources "${dir}/juce_*/juce_*.cpp" "${dir}/juce_*/juce_*.mm")
        set_source_files_properties(${module_sources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
        lvqsx2_optimise_framework_sources(${module_sources})
    endforeach()
    target_precompile_headers(${target} PRIVATE ${LVQSX2_PRECOMPILED_JUCE_HEADERS})
endfunction()

# Also for the JUCE sources compiled outside the library (the plug-in format wrappers).
function(lvqsx2_optimise_framework_sources)
    foreach(source IN LISTS ARGN)
        get_filename_component(module "${source}" NAME_WE)
        set(flags ${LVQSX2_DEBUG_FRAMEWORK_FLAGS})

        if(module IN_LIST LVQSX2_HOT_FRAMEWORK_MODULES)
            list(APPEND flags ${LVQSX2_DEBUG_HOT_FRAMEWORK_FLAGS})
        endif()

        foreach(flag IN LISTS flags)
            set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_OPTIONS "$<$<CONFIG:Debug>:${flag}>")
        endforeach()
    endforeach()
endfunction()

# A precompiled header is only taken by a compile with the same code model as
# the one that made it, and the library's is -fPIC, where CMake compiles
# executables -fPIE: the executables that reuse it add -fPIC, which comes
# later on the command line and wins (they still link as position-independent
# executables). The header's declarations carry the library's hidden
# visibility, so the reusing targets hide their symbols too; an executable
# that must export one (a replaced allocator) marks it.
function(lvqsx2_reuse_juce_pch target)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_compile_options(${target} PRIVATE -fPIC)
    endif()
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_precompile_headers(${target} REUSE_FROM LVQSX2)
endfunction()
