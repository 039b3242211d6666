# Fuzzers of the panels' readers of outside input: the report template and the
# statistics text. They link only the plain rule classes of the panels library.
if(TARGET orvela_panels)
    orvela_fuzzer(HistoryReportFuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/HistoryReportFuzzer.cpp
        LIBS orvela_panels MAX_LEN 16384)
    # A little above the text kept between runs.
    orvela_fuzzer(StatTextFuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/StatTextFuzzer.cpp
        LIBS orvela_panels MAX_LEN 12288)
endif()
