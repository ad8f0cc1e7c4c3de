zw_add_fuzzer(fuzz_load_project ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_load_project.cpp zw_persistence
              zw_animation)
