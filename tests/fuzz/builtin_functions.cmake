zw_add_fuzzer(fuzz_builtin_functions ${CMAKE_CURRENT_LIST_DIR}/fuzz_builtin_functions.cpp zw_engine)
if(ZW_FUZZ)
  add_dependencies(fuzz_builtin_functions Functions)
  target_compile_definitions(fuzz_builtin_functions PRIVATE
    ZW_BUILTIN_LIBRARY="$<TARGET_FILE:Functions>")
  # The functions' own code carries the coverage instrumentation; the fuzzer exports the
  # runtime that the loaded library binds to.
  target_compile_options(Functions PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  target_link_options(fuzz_builtin_functions PRIVATE -rdynamic)
endif()
