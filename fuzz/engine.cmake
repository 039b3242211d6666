orvela_fuzzer(ExpressionFuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExpressionFuzzer.cpp LIBS orvela_engine)
