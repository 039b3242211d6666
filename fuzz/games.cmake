# Fuzzers of the games' records read from their folders: the two preference records
# and the top-10 tables. A longer run:
#   build-fuzz/fuzz/GameRecordsFuzzer -max_total_time=3600 build-fuzz/fuzz/corpus/GameRecordsFuzzer fuzz/corpus/GameRecordsFuzzer
if(TARGET orvela_game_records)
    orvela_fuzzer(GameRecordsFuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameRecordsFuzzer.cpp
        LIBS orvela_game_records)
endif()
