# Fuzzers of the storage layer's parsers of outside input. A longer run of one:
#   build-fuzz/fuzz/ClpFileFuzzer -max_total_time=3600 build-fuzz/fuzz/corpus/ClpFileFuzzer fuzz/corpus/ClpFileFuzzer
foreach(fuzzer SettingsTextFuzzer CipherFileFuzzer ClpFileFuzzer SkinConfigFuzzer PictureBankFuzzer)
    orvela_fuzzer(${fuzzer} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${fuzzer}.cpp LIBS orvela_storage)
endforeach()

# Writes the picture bank fuzzer's seeds (run by hand, see the source).
add_executable(PictureBankSeeds ${CMAKE_CURRENT_LIST_DIR}/PictureBankSeeds.cpp)
target_link_libraries(PictureBankSeeds PRIVATE orvela_storage orvela_options)
# The libraries carry coverage hooks; this links their runtime without libFuzzer's main.
target_link_options(PictureBankSeeds PRIVATE -fsanitize=fuzzer-no-link)
