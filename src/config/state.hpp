#pragma once
// What a `Config` holds: the values its files give, each with where it stands, by the table of the
// command it belongs to and the argument.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli_parse/config/config.hpp"

namespace cli_parse::config {

/// The values one key of a file gives an argument.
struct Entry {
  const cmdline::Arg* arg = nullptr;
  std::string key;
  Location location;                // of the value (the first of an array's)
  std::vector<std::string> words;   // as the command line would give them
  std::vector<std::string> places;  // "file:line:column", one per word
  std::vector<std::string_view> word_views;
  std::vector<std::string_view> place_views;

  /// Makes the views, once the words and places are in place for good.
  void seal() {
    word_views.assign(words.begin(), words.end());
    place_views.assign(places.begin(), places.end());
  }
};

struct Config::State {
  const cmdline::Command* root = nullptr;
  Options options;
  const cmdline::Arg* file_option = nullptr;  // the root's option that names the file, or null
  bool loaded = false;
  std::vector<std::string> files;  // read, the one whose values win first
  std::deque<Entry> entries;       // (a deque: an entry stays where it is as more are read)
  // The entry that gives each argument of each table its values ("" the root's, "query", "config.set"):
  // the first file's that has one.
  std::map<std::pair<std::string, const cmdline::Arg*>, const Entry*> index;
  // The entry each argument took its values from, in the parse.
  mutable std::map<const cmdline::Arg*, const Entry*> used;
};

/// Reads `text`, the file `name`, into `state`: every key checked against the declaration of
/// `state.root`, every value against its argument. The error that comes first in the file, if any.
std::optional<cmdline::Error> read_text(Config::State& state, std::string_view name, std::string_view text);

/// The name of the table of the last command of `path` ("" for the root, "config.set").
std::string table_of(cmdline::CommandPath path);

}  // namespace cli_parse::config
