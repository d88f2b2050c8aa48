# Every translation unit of the system and its tests includes JUCE's module
# headers, which cost more to parse than the file's own code. One precompiled
# header per target parses them once.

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

# The shared-code library also compiles JUCE's own module sources, which set
# their configuration macros before including the module headers: those must
# not see the headers already parsed, nor each other in a unity batch.
function(lvqsx2_precompile_juce_for_library target)
    get_target_property(module_dirs juce::juce_core INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS module_dirs)
        file(GLOB module_sources "${dir}/juce_*/juce_*.cpp" "${dir}/juce_*/juce_*.mm")
        set_source_files_properties(${module_sources} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
    target_precompile_headers(${target} PRIVATE ${LVQSX2_PRECOMPILED_JUCE_HEADERS})
endfunction()

function(lvqsx2_precompile_juce target)
    target_precompile_headers(${target} PRIVATE ${LVQSX2_PRECOMPILED_JUCE_HEADERS} ${ARGN})
endfunction()
