# Fuzzers of the storage layer's parsers of outside input, each with the largest
# input worth trying. scripts/fuzz-long.sh runs them long.
foreach(fuzzer_and_size SettingsTextFuzzer:16384 CipherFileFuzzer:16384 ClpFileFuzzer:32768
        SkinConfigFuzzer:32768 PictureBankFuzzer:66000)
    string(REPLACE ":" ";" fuzzer_and_size ${fuzzer_and_size})
    list(GET fuzzer_and_size 0 fuzzer)
    list(GET fuzzer_and_size 1 max_len)
    orvela_fuzzer(${fuzzer} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${fuzzer}.cpp LIBS orvela_storage
        MAX_LEN ${max_len})
endforeach()

# Writes the picture bank fuzzer's seeds (run by hand, see the source).
add_executable(PictureBankSeeds ${CMAKE_CURRENT_LIST_DIR}/PictureBankSeeds.cpp)
target_link_libraries(PictureBankSeeds PRIVATE orvela_storage orvela_options)
# The libraries carry coverage hooks; this links their runtime without libFuzzer's main.
target_link_options(PictureBankSeeds PRIVATE -fsanitize=fuzzer-no-link)
