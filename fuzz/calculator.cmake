# The catalogues of the Functions and Constants menus as the main menu reads them.
if(TARGET orvela_calculator)
    orvela_fuzzer(MenuCatalogueFuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/MenuCatalogueFuzzer.cpp
        LIBS orvela_calculator MAX_LEN 16384)
endif()
