zw_add_fuzzer(fuzz_builtin_functions ${CMAKE_CURRENT_LIST_DIR}/fuzz_builtin_functions.cpp zw_engine)
zw_fuzz_target(builtin_target fuzz_builtin_functions)
add_dependencies(${builtin_target} Functions)
target_compile_definitions(${builtin_target} PRIVATE ZW_BUILTIN_LIBRARY="$<TARGET_FILE:Functions>")
if(ZW_FUZZ)
  # The loaded library's coverage callbacks bind to the runtime the fuzzer exports.
  target_link_options(fuzz_builtin_functions PRIVATE -rdynamic)
endif()
