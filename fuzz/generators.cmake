# The programs that write the fuzz targets' committed inputs from the code: the dictionary of vesk's
# grammar (gen_dict, read from the declaration) and the seeds of the conformance cases (case_seeds,
# from cli_parse/case_table.def). Included by fuzz/CMakeLists.txt and, for the test build, by
# tests/fuzz/CMakeLists.txt; scripts/regen-goldens.sh runs them.
if(NOT TARGET gen_dict)
  add_executable(gen_dict ${CMAKE_CURRENT_LIST_DIR}/gen_dict.cpp)
  target_link_libraries(gen_dict PRIVATE cli_parse::cli cli_parse::options)
endif()
if(NOT TARGET case_seeds)
  add_executable(case_seeds ${CMAKE_CURRENT_LIST_DIR}/case_seeds.cpp)
  target_link_libraries(case_seeds PRIVATE cli_parse::case_table cli_parse::options)
endif()
