# Tests that move the display's own pointer, or need it over their window,
# run alone: another test's pointer move or a window opening under the pointer
# would steal their events. Name such a test with "RealMouse" in it (or add
# its name to the pattern). Matched against "Suite.Test"; each match gets a
# ctest entry of its own, run serially (cmake/GTestSuites.cmake).
set(LVQSX2_DISPLAY_POINTER_TESTS "RealMouse|Holding(An|Left)|DraggingAHandleOntoASlot|EveryResizeByTheCorner")
