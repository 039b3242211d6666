# Fuzzers of the games' records read from their folders: the two preference records
# and the top-10 tables. scripts/fuzz-long.sh runs them long.
if(TARGET orvela_game_records)
    orvela_fuzzer(GameRecordsFuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameRecordsFuzzer.cpp
        LIBS orvela_game_records MAX_LEN 256)
endif()
