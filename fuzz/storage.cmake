# Fuzzers of the storage layer's parsers of outside input. A longer run of one:
#   build-fuzz/fuzz/ClpFileFuzzer -max_total_time=3600 build-fuzz/fuzz/corpus/ClpFileFuzzer fuzz/corpus/ClpFileFuzzer
foreach(fuzzer SettingsTextFuzzer CipherFileFuzzer ClpFileFuzzer SkinConfigFuzzer)
    orvela_fuzzer(${fuzzer} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${fuzzer}.cpp LIBS orvela_storage)
endforeach()
