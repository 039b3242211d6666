# The games' saved games, preference record and board together, continued by the
# rules as each game does at its start and then played on.
if(TARGET orvela_pushjewel_rules AND TARGET orvela_game_records)
    orvela_fuzzer(PushjewelBoardFuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/PushjewelBoardFuzzer.cpp
        LIBS orvela_pushjewel_rules orvela_game_records MAX_LEN 320)
endif()
if(TARGET orvela_orbzap_rules AND TARGET orvela_game_records)
    orvela_fuzzer(OrbzapBoardFuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/OrbzapBoardFuzzer.cpp
        LIBS orvela_orbzap_rules orvela_game_records MAX_LEN 320)
endif()
