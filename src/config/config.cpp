// The files of a parse: chosen when the parse first asks for a value (the file named on the command line
// is known then), read, and asked for each value that neither the command line nor a variable gives.

#include "cli_parse/config/config.hpp"

#include "cli_parse/config/tooling.hpp"

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "cli_parse/support/escape.hpp"
#include "cli_parse/support/io.hpp"
#include "cli_parse/support/path.hpp"
#include "cmdline/matches_writer.hpp"
#include "config/state.hpp"

namespace cli_parse::config {
namespace {

namespace cl = cmdline;

void destroy_config(void* config) noexcept { delete static_cast<Config*>(config); }

std::string shown_name(std::string_view word) { return "'" + support::display_word(word) + "'"; }

// The usual places of the program's file, the one whose values win first.
std::vector<std::string> usual_places(std::string_view program, const cl::Environment& environment) {
  const auto absolute = [](std::string_view dir) { return support::path_from_word(dir).is_absolute(); };
  const std::string file = "/" + std::string(program) + "/config.toml";
  std::vector<std::string> places;
  const auto home = environment.get("XDG_CONFIG_HOME");
  if (home && !home->empty() && absolute(*home)) {
    places.push_back(std::string(*home) + file);
  } else if (const auto user = environment.get("HOME"); user && !user->empty()) {
    places.push_back(std::string(*user) + "/.config" + file);
  }
  const auto dirs = environment.get("XDG_CONFIG_DIRS");
  std::string_view list = dirs && !dirs->empty() ? *dirs : std::string_view("/etc/xdg");
  while (!list.empty()) {
    const std::size_t end = list.find(':');
    const std::string_view dir = list.substr(0, end);
    if (!dir.empty() && absolute(dir)) places.push_back(std::string(dir) + file);
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  return places;
}

// The file the command line or the option's variable names, if any.
std::optional<std::string> named_file(const Config::State& state, const cl::Matches& matches,
                                      const cl::Environment& environment) {
  const cl::Arg* option = state.file_option;
  if (option == nullptr) return std::nullopt;
  if (matches.value_source(option->id()) == cl::ValueSource::CommandLine) {
    if (option->storage() == cl::ValueStorage::Path)
      return support::word_from_path(*matches.get_one<std::filesystem::path>(option->id()));
    return *matches.get_one<std::string>(option->id());
  }
  const std::string variable = cl::variable_of(*state.root, *option);
  if (variable.empty()) return std::nullopt;
  const auto value = environment.get(variable);
  if (!value || value->empty()) return std::nullopt;
  return std::string(*value);
}

// Reads the file `name` into `state`; when `optional`, a file that is not there is passed over.
std::optional<cl::Error> read_file(Config::State& state, const std::string& name, bool optional) {
  auto text = support::read_file(name, kMaxFileSize);
  if (!text) {
    const int error = text.error().error;
    if (optional && (error == ENOENT || error == ENOTDIR)) return std::nullopt;
    const std::string why = error == EFBIG ? "larger than " + std::to_string(kMaxFileSize >> 20) + " MiB"
                                           : support::read_error_text(text.error());
    return cl::Error::raw(cl::ErrorKind::InvalidFile,
                          "cannot read the file of settings " + shown_name(name) + ": " + why)
        .format(*state.root);
  }
  return read_text(state, name, *text);
}

std::optional<cl::Error> load(Config::State& state, const cl::Matches& matches,
                              const cl::Environment& environment) {
  state.loaded = true;
  if (const std::optional<std::string> named = named_file(state, matches, environment))
    return read_file(state, *named, false);
  if (!state.options.usual_places) return std::nullopt;
  const std::string_view program = state.options.program.empty() ? state.root->name() : state.options.program;
  for (const std::string& place : usual_places(program, environment))
    if (auto error = read_file(state, place, true)) return error;
  return std::nullopt;
}

std::unique_ptr<Config::State> make_state(const cl::Command& root, const Options& options) {
  auto state = std::make_unique<Config::State>();
  state->root = &root;
  state->options = options;
  if (!options.option.empty()) {
    state->file_option = root.find_arg(options.option);
    if (state->file_option == nullptr || !state->file_option->takes_value() ||
        (state->file_option->storage() != cl::ValueStorage::Path &&
         state->file_option->storage() != cl::ValueStorage::Text)) {
      throw std::logic_error("config::Options::option: `" + std::string(root.name()) +
                             "` declares no option `" + std::string(options.option) +
                             "` that takes a path or text");
    }
  }
  return state;
}

// Whether an argument of the last command of `path` that `arg` may not be given with was given on the
// command line: the command line's choice stands, and the file's value gives way.
bool gives_way(cl::CommandPath path, const cl::Arg& arg, const cl::Matches& matches) {
  const cl::Command& command = *path.back();
  const auto args = command.args();
  const cl::detail::MatchesWriter in(matches);
  const std::uint32_t first = in.level_slots(path.size() - 1);
  for (std::uint32_t i = 0; i < args.size(); ++i) {
    const cl::Arg& other = args[i];
    if (&other == &arg || !in.is_given(first + i)) continue;
    if (arg.names_conflict(other.id()) || other.names_conflict(arg.id())) return true;
    for (const cl::ArgGroup& g : command.groups())
      if (!g.multiple && g.has(arg.id()) && g.has(other.id())) return true;
  }
  return false;
}

}  // namespace

Config::Config(const cl::Command& root, Options options) : state_(make_state(root, options)) {}

Config::Config(std::unique_ptr<State> state) noexcept : state_(std::move(state)) {}
Config::Config(Config&& other) noexcept = default;
Config& Config::operator=(Config&& other) noexcept = default;
Config::~Config() = default;

support::Expected<Config, cl::Error> Config::from_text(const cl::Command& root, std::string_view name,
                                                       std::string_view text, Options options) {
  std::unique_ptr<State> state = make_state(root, options);
  state->loaded = true;
  if (auto error = read_text(*state, name, text)) return support::unexpected(std::move(*error));
  return Config(std::move(state));
}

std::vector<std::string> Config::files() const { return state_->files; }

std::optional<Location> Config::location(const cl::Matches& matches, std::string_view id) const {
  const std::size_t place = matches.place_of(id);
  if (matches.value_source_at(place) != cl::ValueSource::File) return std::nullopt;
  const auto found = state_->used.find(&matches.arguments()[place]);
  if (found == state_->used.end()) return std::nullopt;
  return found->second->location;
}

const Config* Config::of(const cl::Matches& matches) noexcept {
  return static_cast<const Config*>(cl::detail::MatchesWriter(matches).owned(&destroy_config));
}

std::optional<cl::FileValue> Config::values(cl::CommandPath path, const cl::Arg& arg,
                                            const cl::Matches& matches, const cl::Environment& environment,
                                            std::optional<cl::Error>& error) const {
  State& state = *state_;
  if (!state.loaded) {
    if (auto failed = load(state, matches, environment)) {
      error.emplace(std::move(*failed));
      return std::nullopt;
    }
  }
  if (state.index.empty()) return std::nullopt;
  const auto found = state.index.find(std::pair(table_of(path), &arg));
  if (found == state.index.end() || gives_way(path, arg, matches)) return std::nullopt;
  const Entry& entry = *found->second;
  state.used[&arg] = &entry;
  return cl::FileValue{entry.word_views, entry.place_views};
}

support::Expected<cl::Matches, cl::Error> try_parse(const cl::Command& root,
                                                    std::span<const std::string_view> words, Options options,
                                                    const cl::Environment& environment) {
  auto config = std::make_unique<Config>(root, options);
  auto matches = root.try_parse(words, environment.with_files(*config));
  if (matches) cl::detail::MatchesWriter(*matches).own(config.release(), &destroy_config);
  return matches;
}

std::optional<int> run_tooling(const cl::Command& program, cl::Matches& matches, const Options& options,
                               const cl::ReportStreams& streams) {
  // `__generate config`: the third level of the matches, below `__generate`.
  const cl::detail::MatchesWriter in(matches);
  if (matches.subcommand_name() == cl::detail::kGenerateName && in.levels() == 3 &&
      in.level_name(2) == detail::kTemplateName) {
    (void)matches.take_subcommand();
    return cl::report_output(config_template(program, options), streams);
  }
  return cl::run_tooling(program, matches, streams);
}

namespace detail {

cl::detail::OneCallSteps one_call_steps(const Options& options) noexcept {
  return {
      .parse =
          [](const cl::Command& program, std::span<const std::string_view> words, const void* context) {
            return try_parse(program, words, *static_cast<const Options*>(context));
          },
      .tooling =
          [](const cl::Command& root, cl::Matches& matches, const cl::ReportStreams& streams,
             const void* context) {
            return run_tooling(root, matches, *static_cast<const Options*>(context), streams);
          },
      .context = &options,
  };
}

}  // namespace detail

}  // namespace cli_parse::config
