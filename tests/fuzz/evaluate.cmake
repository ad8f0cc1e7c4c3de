zw_add_fuzzer(fuzz_evaluate ${CMAKE_CURRENT_LIST_DIR}/fuzz_evaluate.cpp zw_engine)
