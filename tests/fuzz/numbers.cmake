zw_add_fuzzer(fuzz_numbers ${CMAKE_SOURCE_DIR}/tests/numbers/fuzz_numbers.cpp zw_document)
