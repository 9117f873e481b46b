#pragma once
// The one call of a program declared from records (cli_parse/record.hpp) whose settings come from
// files too: the root record, its values from the command line, the environment, the files `options`
// chooses and the defaults, in that order; or help, the version, the error (a file's at its line and
// column) or a tooling command's output, `__generate config` among them, shown, and the process ended
// with its status. A program that takes this links both `cli_parse::record` and `cli_parse::config`.
//
//   int main(int argc, char** argv) {
//     const auto options = cli_parse::config::parse_or_exit<app::Options>(argc, argv, {.option = "config"});
//     return run(options);
//   }

#include "cli_parse/config/config.hpp"
#include "cli_parse/config/tooling.hpp"
#include "cli_parse/record/parse.hpp"

namespace cli_parse::config {

template <record::Described Record>
Record parse_or_exit(int argc, char** argv, const Options& options = {}) {
  return record::detail::parse_or_exit_with<Record>(with_tooling<record::detail::kRootOf<Record>>(), argc,
                                                    argv, detail::one_call_steps(options));
}

}  // namespace cli_parse::config
