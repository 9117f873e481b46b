# Taken in by another project (add_subdirectory, FetchContent), nothing of ours is in that project's
# default build: it builds the libraries it links, and the programs and the conformance suite only
# when asked (`cmake --build <dir> --target vesk-completions`). With the install rules, the tests or
# the benchmarks turned on, everything is built, since they need it.
if(PROJECT_IS_TOP_LEVEL OR CLI_PARSE_INSTALL OR CLI_PARSE_BUILD_TESTS OR CLI_PARSE_BUILD_BENCH)
  return()
endif()

function(_cli_parse_exclude_from_all dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _cli_parse_exclude_from_all(${subdirectory})
  endforeach()
endfunction()
_cli_parse_exclude_from_all(${PROJECT_SOURCE_DIR})
