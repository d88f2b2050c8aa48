# Read by ctest after the discovered unit tests: tests that move the display's
# own pointer would steal it from each other when run in parallel, so they take
# turns. Name such a test with "RealMouse" in it (or add its name here).
foreach(test_name IN LISTS lvqsx2_tests_TESTS)
    if(test_name MATCHES "RealMouse|Holding(An|Left)|DraggingAHandleOntoASlot")
        set_tests_properties("${test_name}" PROPERTIES RESOURCE_LOCK display_pointer)
    endif()
endforeach()
