# cli_bench's report is the one Google Benchmark's flags choose, with the summary of the targets after
# the console table (on standard error when standard output holds json or csv), and --benchmark_out
# writes its own file as usual.
#
#   cmake -DCLI_BENCH=<cli_bench> -DWORK_DIR=<scratch dir> -P report_flags_test.cmake
foreach(var IN ITEMS CLI_BENCH WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# A few quick benchmarks, enough for the summary to have each of its figures.
set(quick --benchmark_filter=^BM_build_command$|/parse_list$ --benchmark_min_time=0.001)
set(names BM_build_command BM_parse_words/parse_list BM_direct_record/parse_list BM_debug_text/parse_list)

function(bench out_var err_var)
  execute_process(COMMAND ${CLI_BENCH} ${quick} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cli_bench ${ARGN} failed (${status})\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

# `document` must be Google Benchmark's JSON report of those benchmarks.
function(expect_json_report what document)
  string(JSON count ERROR_VARIABLE error LENGTH "${document}" benchmarks)
  if(error OR NOT count EQUAL 4)
    message(FATAL_ERROR "${what} is not the JSON report of four benchmarks (${error}):\n${document}")
  endif()
  set(found)
  foreach(i RANGE 3)
    string(JSON name GET "${document}" benchmarks ${i} name)
    list(APPEND found ${name})
  endforeach()
  string(JSON executable GET "${document}" context executable)
  if(NOT found STREQUAL names OR NOT executable MATCHES "cli_bench$")
    message(FATAL_ERROR "${what} names ${found} from ${executable}:\n${document}")
  endif()
endfunction()

set(summary "\nSummary in real time \\(medians when repeated\\)\n  BM_parse_words, geometric mean over 1 cases: .*\n  BM_build_command: .*\nSummary in CPU time")

# The default: the console table, then the summary.
bench(out err)
if(NOT out MATCHES "^[-]+\nBenchmark +Time +CPU +Iterations\n" OR NOT out MATCHES "${summary}")
  message(FATAL_ERROR "the console report lacks its table or the summary:\n${out}")
endif()

# JSON on standard output is the whole of standard output; the summary goes to standard error.
bench(out err --benchmark_format=json)
expect_json_report("standard output with --benchmark_format=json" "${out}")
if(NOT err MATCHES "${summary}")
  message(FATAL_ERROR "with --benchmark_format=json the summary is not on standard error:\n${err}")
endif()

# CSV likewise: a header line, a line per benchmark, nothing else.
bench(out err --benchmark_format=csv)
string(REGEX MATCHALL "[^\n]+" rows "${out}")
list(LENGTH rows row_count)
list(GET rows 0 header)
if(NOT row_count EQUAL 5 OR NOT header MATCHES "^name,iterations,real_time,cpu_time,"
   OR NOT out MATCHES "\n\"BM_build_command\",[0-9]+,")
  message(FATAL_ERROR "standard output with --benchmark_format=csv is not the CSV report:\n${out}")
endif()

# --benchmark_out writes the file in --benchmark_out_format, and the console keeps table and summary.
bench(out err --benchmark_out=${WORK_DIR}/report.json --benchmark_out_format=json)
file(READ ${WORK_DIR}/report.json document)
expect_json_report("the --benchmark_out file" "${document}")
if(NOT out MATCHES "\nBenchmark +Time +CPU +Iterations\n" OR NOT out MATCHES "${summary}")
  message(FATAL_ERROR "with --benchmark_out the console lost its table or the summary:\n${out}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
