# Expressions as the calculator evaluates them one after another, with the
# function names and operators as libFuzzer's dictionary.
orvela_fuzzer(ExpressionFuzzer SOURCES ${CMAKE_CURRENT_LIST_DIR}/ExpressionFuzzer.cpp
    LIBS orvela_engine MAX_LEN 4096 DICT ExpressionFuzzer.dict)
