// The conformance run of the vesk grammar: every case of the registry, under the harness's options.
//
//   cli_parse [FILTERS...] [--exact] [--skip PATTERN] [--list] [--format pretty|terse|json|junit] ...

#include "cli_parse/harness/console.hpp"
#include "cli_parse/registry.hpp"

int main(int argc, char** argv) { return cli_parse::harness::run_main(vesk::suite::kRegistry, argc, argv); }
