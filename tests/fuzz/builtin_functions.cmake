zw_add_fuzzer(fuzz_builtin_functions ${CMAKE_CURRENT_LIST_DIR}/fuzz_builtin_functions.cpp zw_engine)
if(ZW_FUZZ)
  add_dependencies(fuzz_builtin_functions Functions)
  target_compile_definitions(fuzz_builtin_functions PRIVATE
    ZW_BUILTIN_LIBRARY="$<TARGET_FILE:Functions>")
  # The loaded library's coverage callbacks bind to the runtime the fuzzer exports.
  target_link_options(fuzz_builtin_functions PRIVATE -rdynamic)
endif()
