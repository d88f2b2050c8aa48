# Debian's fst-dev declares the speaker arrangement with an empty flexible
# array, while JUCE's VST2 code (wrapper and host alike) sizes its arrangement
# buffers for the standard eight speakers. Built against the header as shipped,
# the plug-in writes past its heap blocks whenever a host asks for the speaker
# arrangement. The pin properties likewise lack the 48 reserved bytes at their
# end, so the nine bytes JUCE writes into the eight-byte short label land one
# past the struct a host hands in. We copy the interface into the build tree
# with the arrangement holding eight speakers and the reserve restored, and
# point JUCE there.
# Replaces `old` by `new` in the variable named `text_var`; fails the
# configure with `message` where the text no longer holds `old`, so that a
# newer header or source never goes unpatched unnoticed.
function(lvqsx2_replace_checked text_var old new message)
    string(FIND "${${text_var}}" "${old}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${message}")
    endif()
    string(REPLACE "${old}" "${new}" replaced "${${text_var}}")
    set(${text_var} "${replaced}" PARENT_SCOPE)
endfunction()

function(lvqsx2_prepare_vst2_interface destination)
    find_path(LVQSX2_FST_DIR fst.h PATH_SUFFIXES pluginterfaces/fst REQUIRED)

    file(READ "${LVQSX2_FST_DIR}/fst.h" fst_header)
    lvqsx2_replace_checked(fst_header
        "t_fstSpeakerProperties speakers[];"
        "t_fstSpeakerProperties speakers[8];"
        "fst.h no longer declares the flexible speaker array; check the VST2 interface fix")
    lvqsx2_replace_checked(fst_header
        "char shortLabel[8];\n} FST_UNKNOWN(t_fstPinProperties);"
        "char shortLabel[8];\n  char future[48];\n} FST_UNKNOWN(t_fstPinProperties);"
        "fst.h no longer ends the pin properties with the short label; check the VST2 interface fix")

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
