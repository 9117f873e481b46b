// What a path value's check asks of the file system (Arg::path_check).

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "cli_parse/cmdline/value_check.hpp"
#include "cli_parse/support/path.hpp"

namespace cli_parse::cmdline::detail {

std::string path_refusal(const Arg& arg, std::string_view word) {
  namespace fs = std::filesystem;
  if (arg.path_check() == PathCheck::None || arg.storage() != ValueStorage::Path) return {};
  if (word == "-" && arg.allows_dash()) return {};
  if (word.empty()) return "an empty path names no file";
  const fs::path path = support::path_from_word(word);
  std::error_code error;
  // A dangling link is something there for a path that must not exist (a file made there would be
  // made where it points), and nothing for one that must.
  const fs::file_status status =
      arg.path_check() == PathCheck::NotExists ? fs::symlink_status(path, error) : fs::status(path, error);
  if (status.type() == fs::file_type::not_found) {
    return arg.path_check() == PathCheck::NotExists ? std::string() : "no such file or directory";
  }
  if (error || status.type() == fs::file_type::none)
    return "the path cannot be looked up: " + error.message();
  switch (arg.path_check()) {
    case PathCheck::NotExists:
      if (fs::is_symlink(status)) return "a link of that name exists";
      return fs::is_directory(status) ? "a directory of that name exists" : "a file of that name exists";
    case PathCheck::File:  // a pipe or a device is read as a file is (`<(command)`, /dev/stdin)
      return fs::is_directory(status) ? "a directory, not a file" : std::string();
    case PathCheck::Directory:
      return fs::is_directory(status) ? std::string() : "not a directory";
    case PathCheck::Exists:
    case PathCheck::None:
      break;
  }
  return {};
}

}  // namespace cli_parse::cmdline::detail
