zw_add_fuzzer(fuzz_evaluate ${CMAKE_CURRENT_LIST_DIR}/fuzz_evaluate.cpp zw_engine)
# The engine itself carries the coverage instrumentation, or the fuzzer would run blind.
if(ZW_FUZZ)
  target_compile_options(zw_engine PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
endif()
