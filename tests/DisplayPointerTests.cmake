# Read by ctest after the discovered unit tests. Tests that move the display's
# own pointer, or need it over their window, run alone: another test's pointer
# move or a window opening under the pointer would steal their events. Name
# such a test with "RealMouse" in it (or add its name here).
foreach(test_name IN LISTS lvqsx2_tests_TESTS)
    if(test_name MATCHES "RealMouse|Holding(An|Left)|DraggingAHandleOntoASlot")
        set_tests_properties("${test_name}" PROPERTIES RUN_SERIAL TRUE)
    endif()
endforeach()
