# Debian's fst-dev declares the speaker arrangement with an empty flexible
# array, while JUCE's VST2 code (wrapper and host alike) sizes its arrangement
# buffers for the standard eight speakers. Built against the header as shipped,
# the plug-in writes past its heap blocks whenever a host asks for the speaker
# arrangement. The pin properties likewise lack the 48 reserved bytes at their
# end, so the nine bytes JUCE writes into the eight-byte short label land one
# past the struct a host hands in. We copy the interface into the build tree
# with the arrangement holding eight speakers and the reserve restored, and
# point JUCE there.
function(lvqsx2_prepare_vst2_interface destination)
    find_path(LVQSX2_FST_DIR fst.h PATH_SUFFIXES pluginterfaces/fst REQUIRED)

    file(READ "${LVQSX2_FST_DIR}/fst.h" fst_header)
    set(flexible "t_fstSpeakerProperties speakers[];")
    string(FIND "${fst_header}" "${flexible}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "fst.h no longer declares the flexible speaker array; check the VST2 interface fix")
    endif()
    string(REPLACE "${flexible}" "t_fstSpeakerProperties speakers[8];" fst_header "${fst_header}")

    set(pin_end "char shortLabel[8];\n} FST_UNKNOWN(t_fstPinProperties);")
    string(FIND "${fst_header}" "${pin_end}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "fst.h no longer ends the pin properties with the short label; check the VST2 interface fix")
    endif()
    string(REPLACE "${pin_end}" "char shortLabel[8];\n  char future[48];\n} FST_UNKNOWN(t_fstPinProperties);" fst_header "${fst_header}")

    set(out "${destination}/pluginterfaces/vst2.x")
    file(MAKE_DIRECTORY "${out}")
    file(WRITE "${out}/fst.h.new" "${fst_header}")
    file(COPY_FILE "${out}/fst.h.new" "${out}/fst.h" ONLY_IF_DIFFERENT)
    file(REMOVE "${out}/fst.h.new")
    foreach(wrapper aeffect.h aeffectx.h)
        file(WRITE "${out}/${wrapper}.new" "#pragma once\n#define FST2VST 1\n#include \"fst.h\"\n")
        file(COPY_FILE "${out}/${wrapper}.new" "${out}/${wrapper}" ONLY_IF_DIFFERENT)
        file(REMOVE "${out}/${wrapper}.new")
    endforeach()
    set(LVQSX2_VST2_INTERFACE_DIR "${destination}" PARENT_SCOPE)
endfunction()
