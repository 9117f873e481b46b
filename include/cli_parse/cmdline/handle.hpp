#pragma once
// Typed handles: an argument declared once as a constant that knows the C++ type of its values, and
// read back through that constant, so that a read under another type, or from a command that does not
// declare the argument, does not compile.
//
//   namespace cl = cli_parse::cmdline;
//   enum class Color { Auto, Always, Never };
//   constexpr cl::Choice kColors[] = {
//       {"auto", Color::Auto}, {"always", Color::Always}, {"never", Color::Never}};
//
//   constexpr auto kVerbose = cl::flag<"verbose">().short_name('v').global().help("Say more");
//   constexpr auto kColor = cl::option<"color", Color>(kColors).default_value("auto").global();
//   constexpr auto kJobs = cl::option<"jobs", std::uint32_t>().range(1, 64).default_value("4");
//   constexpr auto kPackages = cl::positional<"packages", std::vector<std::string>>().required();
//
//   constexpr cl::Args kRootArgs{kVerbose, kColor};
//   constexpr cl::Args kInstallArgs{kPackages, kJobs};
//   constexpr cl::Command kCommands[] = {cl::Command("install").args(kInstallArgs.table())};
//   constexpr auto kRoot = cl::Command("pkgtool").args(kRootArgs.table()).subcommands(kCommands);
//
//   auto parsed = kRoot.try_parse(words);
//   const auto root = kRootArgs.read(*parsed);
//   bool verbose = root.get(kVerbose);             // bool
//   Color color = root.get(kColor);                // has a default: a Color, not an optional
//   auto sub = parsed->take_subcommand();
//   const auto install = kInstallArgs.read(sub->matches);
//   std::uint32_t jobs = install.get(kJobs);
//   std::vector<std::string> packages = install.get(kPackages);
//   // root.get(kJobs) does not compile: the root does not declare --jobs.
//
// A flag choice, `cl::flag_choice<"format", Format>()`, is a flag per choice of the enum's table
// (`--table | --json | --csv`), of which one may be given: its `Args` gives the group that says so
// (`Command("query").args(kArgs.table()).groups(kArgs.groups())`), and `get` the value of the flag given.
//
// What `get` gives: a flag, `bool`; a counting flag, `std::uint32_t`; a list, `std::vector<T>` (empty
// when nothing was given); a value that is required or has a default, `T`; any other, `std::optional<T>`.
// `T` is any value type (value_traits.hpp); an enum takes its names from its `cli_parse_choices` table,
// or from a table given to `option` or `positional`. A handle takes the settings of `ArgSettings`
// (arg.hpp), which `Arg` and the record layer's fields take too, under the same names; what a value is
// read as comes from `T`. Names follow the id unless set, as record fields' do (typed_arg.hpp): the long
// option is the id in kebab case ("dry_run" → --dry-run, a leading or trailing underscore dropped), the
// value name its upper case ("DRY_RUN").

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/command.hpp"
#include "cli_parse/cmdline/enum_value.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/typed_arg.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace cli_parse::cmdline {

/// The value of a counting flag: how often it was given.
struct Count {};

/// The argument `Id`, whose values are read as `T` (see above). `Always`: a value is always there to
/// read (the argument is required or has a default), so a read gives a `T`, not an optional.
template <support::FixedString Id, class T, bool Always = false>
class Handle : public ArgSettings<Handle<Id, T, Always>> {
  using Base = ArgSettings<Handle<Id, T, Always>>;

 public:
  using value_type = T;

  constexpr explicit Handle(const Arg& arg) noexcept : Base(arg.state()) {}

  static constexpr std::string_view id() noexcept { return Id.view(); }
  /// The argument as the command declares it.
  constexpr Arg arg() const noexcept { return Arg(this->state()); }

  // These make a value always there to read.
  constexpr Handle<Id, T, true> required() const noexcept { return Handle<Id, T, true>(arg().required()); }
  constexpr Handle<Id, T, true> default_value(std::string_view text) const noexcept {
    return Handle<Id, T, true>(arg().default_value(text));
  }
};

/// A flag: false unless given (`--dry-run`).
template <support::FixedString Id>
constexpr Handle<Id, bool, true> flag() noexcept {
  return Handle<Id, bool, true>(
      detail::named_arg<Id>(false).template value_type<bool>().action(Action::SetTrue));
}

/// A counting flag: how often it was given (`-vvv`), 0 unless given.
template <support::FixedString Id>
constexpr Handle<Id, Count, true> counter() noexcept {
  return Handle<Id, Count, true>(detail::named_arg<Id>(false).action(Action::Count));
}

/// An option with a value (`--jobs 4`); a `std::vector<T>` one may be repeated (`--tag a --tag b`).
template <support::FixedString Id, class T>
constexpr Handle<Id, T> option() noexcept {
  static_assert(detail::kNamesKnown<T>,
                "an enum's option needs its names: a cli_parse_choices table beside the enum, or "
                "option<Id, E>(choices)");
  return Handle<Id, T>(detail::typed_arg<T>(detail::named_arg<Id>(false), false));
}

/// An option whose value is one of `choices`: text, or the enum `T` (or a `std::vector` of either).
template <support::FixedString Id, class T>
constexpr Handle<Id, T> option(std::span<const Choice> choices) noexcept {
  return Handle<Id, T>(detail::typed_arg<T>(detail::named_arg<Id>(false).choices(choices), false));
}

/// A positional argument, placed by its order among its command's positionals; a `std::vector<T>` one
/// takes one or more words.
template <support::FixedString Id, class T>
constexpr Handle<Id, T> positional() noexcept {
  static_assert(detail::kNamesKnown<T>,
                "an enum's positional needs its names: a cli_parse_choices table beside the enum, or "
                "positional<Id, E>(choices)");
  return Handle<Id, T>(detail::typed_arg<T>(detail::named_arg<Id>(true), true));
}

/// A positional argument whose value is one of `choices`.
template <support::FixedString Id, class T>
constexpr Handle<Id, T> positional(std::span<const Choice> choices) noexcept {
  return Handle<Id, T>(detail::typed_arg<T>(detail::named_arg<Id>(true).choices(choices), true));
}

/// A flag choice: a flag per choice of `Table` (the enum `E`'s own table unless given), named as the
/// choice is and helped by its help text (`--table | --json | --csv`), of which at most one may be
/// given. Its arguments are its flags, and `Args::groups()` the group that admits one of them; `get`
/// gives the value of the flag given, else the default (`default_value(E::Table)`, which its flag's help
/// marks "[default]"), or an optional one without a default; `required()`: one must be given.
/// `Always`: it has a default, or is required.
template <support::FixedString Id, class E, const auto& Table, bool Always = false>
class FlagChoice {
 public:
  using value_type = E;
  static constexpr std::size_t kFlagCount = std::size(Table);
  /// The ids of its flags, the members of its group: the names of the choices.
  static constexpr auto kIds = [] {
    std::array<std::string_view, kFlagCount> ids{};
    for (std::size_t i = 0; i < kFlagCount; ++i) ids[i] = std::span<const Choice>(Table)[i].name;
    return ids;
  }();

  constexpr FlagChoice() noexcept = default;

  static constexpr std::string_view id() noexcept { return Id.view(); }
  /// The heading its flags are listed under in help.
  constexpr FlagChoice help_heading(std::string_view heading) const noexcept {
    FlagChoice copy = *this;
    copy.heading_ = heading;
    return copy;
  }
  /// Its flags parsed as usual, left out of help, manuals and completion.
  constexpr FlagChoice hidden(bool yes = true) const noexcept {
    FlagChoice copy = *this;
    copy.hidden_ = yes;
    return copy;
  }
  /// The value read when none of its flags is given.
  constexpr FlagChoice<Id, E, Table, true> default_value(E value) const noexcept {
    return FlagChoice<Id, E, Table, true>(heading_, hidden_, value, false);
  }
  /// One of its flags must be given (its group's error names them).
  constexpr FlagChoice<Id, E, Table, true> required() const noexcept {
    return FlagChoice<Id, E, Table, true>(heading_, hidden_, E{}, true);
  }
  constexpr bool is_required() const noexcept { return required_; }
  /// Its group, which admits one of its flags (and asks for one, where it is required).
  constexpr ArgGroup group() const noexcept { return {Id.view(), kIds, false, required_}; }
  constexpr std::optional<E> default_choice() const noexcept {
    return Always ? std::optional<E>(default_) : std::nullopt;
  }
  /// Its flags, as the command declares them, in the order of the choices.
  constexpr std::array<Arg, kFlagCount> flags() const noexcept {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      return std::array<Arg, kFlagCount>{flag(I)...};
    }
    (std::make_index_sequence<kFlagCount>{});
  }
  /// The value the flag at `i` stands for.
  static constexpr E value_of(std::size_t i) noexcept { return detail::enumerator<E>(Table, i); }

 private:
  template <support::FixedString, class, const auto&, bool>
  friend class FlagChoice;
  constexpr FlagChoice(std::string_view heading, bool hidden, E value, bool required) noexcept
      : heading_(heading), hidden_(hidden), required_(required), default_(value) {}

  static bool marks_the_default(std::string&, const Arg&) { return true; }
  constexpr Arg flag(std::size_t i) const noexcept {
    const Choice& choice = std::span<const Choice>(Table)[i];
    const Arg arg = Arg(choice.name)
                        .long_name(choice.name)
                        .value_type<bool>()
                        .action(Action::SetTrue)
                        .required(false)
                        .help(choice.help)
                        .help_heading(heading_)
                        .hidden(hidden_);
    return Always && !required_ && value_of(i) == default_ ? arg.kept_default(&marks_the_default) : arg;
  }

  std::string_view heading_;
  bool hidden_ = false;
  bool required_ = false;
  E default_{};
};

/// A flag choice of the enum `E`, one flag per choice of its `cli_parse_choices` table.
template <support::FixedString Id, class E>
requires detail::HasChoiceTable<E>
constexpr FlagChoice<Id, E, detail::kChoiceTable<E>> flag_choice() noexcept { return {}; }
/// A flag choice of `E`, one flag per choice of `Table` (a constant array of `Choice`).
template <support::FixedString Id, class E, const auto& Table>
requires std::is_enum_v<E>
constexpr FlagChoice<Id, E, Table> flag_choice() noexcept { return {}; }

/// What `get` gives for a handle (see above).
template <class H>
struct Read;
template <support::FixedString Id, class T, bool Always>
struct Read<Handle<Id, T, Always>> {
  using type = std::conditional_t<detail::kIsVector<T>, T, std::conditional_t<Always, T, std::optional<T>>>;
};
template <support::FixedString Id, bool Always>
struct Read<Handle<Id, Count, Always>> {
  using type = std::uint32_t;
};
template <support::FixedString Id, class E, const auto& Table, bool Always>
struct Read<FlagChoice<Id, E, Table, Always>> {
  using type = std::conditional_t<Always, E, std::optional<E>>;
};

template <class... Handles>
class ArgsReader;

/// `H` is the handle of one of the arguments `Handles` (same id, same type).
template <class H, class... Handles>
concept ArgumentOf = (std::is_same_v<H, Handles> || ...);

namespace detail {

template <class H>
inline constexpr bool kIsFlagChoice = false;
template <support::FixedString Id, class E, const auto& Table, bool Always>
inline constexpr bool kIsFlagChoice<FlagChoice<Id, E, Table, Always>> = true;

/// How many arguments a handle declares: a flag choice its flags, any other one.
template <class H>
constexpr std::size_t arg_count() noexcept {
  if constexpr (kIsFlagChoice<H>) {
    return H::kFlagCount;
  } else {
    return 1;
  }
}

/// The arguments a handle declares.
template <class H>
constexpr auto args_of(const H& handle) noexcept {
  if constexpr (kIsFlagChoice<H>) {
    return handle.flags();
  } else {
    return std::array<Arg, 1>{handle.arg()};
  }
}

/// The place of the handle type `H` among `Handles`: its (first) argument's place in the table.
template <class H, class... Handles>
constexpr std::size_t place_of() noexcept {
  constexpr bool kSame[] = {std::is_same_v<H, Handles>...};
  constexpr std::size_t kCounts[] = {arg_count<Handles>()...};
  std::size_t i = 0;
  std::size_t place = 0;
  while (!kSame[i]) place += kCounts[i++];
  return place;
}

/// The groups of the flag choices among `handles`, each admitting one of its flags.
template <class... Handles>
constexpr auto groups_of(const Handles&... handles) noexcept {
  std::array<ArgGroup, (std::size_t{0} + ... + (kIsFlagChoice<Handles> ? 1 : 0))> groups{};
  std::size_t next = 0;
  (
      [&] {
        if constexpr (kIsFlagChoice<Handles>) groups[next++] = handles.group();
      }(),
      ...);
  return groups;
}

}  // namespace detail

/// The arguments of one command, declared by their handles: the table the command declares
/// (`table()`), and the typed reading of the matches a parse gives for that command (`read`).
template <class... Handles>
class Args {
 public:
  constexpr explicit Args(const Handles&... handles) noexcept
      : table_(std::apply([](const auto&... a) { return std::array<Arg, sizeof...(a)>{a...}; },
                          std::tuple_cat(detail::args_of(handles)...))),
        groups_(detail::groups_of(handles...)) {}

  /// The arguments, for `Command::args`. Borrowed from this object, which must outlive the command:
  /// declare both as constants.
  constexpr std::span<const Arg> table() const noexcept { return table_; }
  /// The groups of its flag choices, for `Command::groups` (none without one); borrowed as `table()` is.
  constexpr std::span<const ArgGroup> groups() const noexcept { return groups_; }

  /// The values of `matches`, the matches of the command that declares this table, read by handle.
  /// Other matches are a defect of the program (`AccessError`).
  ArgsReader<Handles...> read(const Matches& matches) const {
    if (matches.arguments().data() != table_.data() || matches.arguments().size() != table_.size()) {
      throw AccessError("these matches are not those of a command that declares these arguments (`" +
                        std::string(matches.command_name()) + "`)");
    }
    return ArgsReader<Handles...>(matches);
  }

 private:
  std::array<Arg, (std::size_t{0} + ... + detail::arg_count<Handles>())> table_;
  std::array<ArgGroup, (std::size_t{0} + ... + (detail::kIsFlagChoice<Handles> ? 1 : 0))> groups_;
};

template <class... Handles>
Args(const Handles&...) -> Args<Handles...>;

/// The matches of a command read by the handles of its arguments (made by `Args::read`), each at its
/// place; the values are left in the matches, which must outlive this.
template <class... Handles>
class ArgsReader {
 public:
  explicit ArgsReader(const Matches& matches) noexcept : matches_(&matches) {}

  /// The value of `handle`'s argument, under its own type (see above). Only the handles of this
  /// command's arguments may be read: any other does not compile.
  template <support::FixedString Id, class T, bool Always>
  requires ArgumentOf<Handle<Id, T, Always>, Handles...>
  typename Read<Handle<Id, T, Always>>::type get(const Handle<Id, T, Always>&) const {
    using Result = typename Read<Handle<Id, T, Always>>::type;
    constexpr std::size_t kPlace = detail::place_of<Handle<Id, T, Always>, Handles...>();
    if constexpr (std::is_same_v<T, Count>) {
      return matches_->get_one_at<std::uint32_t>(kPlace).value_or(0);
    } else if constexpr (detail::kIsVector<T>) {
      return matches_->get_many_at<typename T::value_type>(kPlace);
    } else if constexpr (Always) {
      // A flag always stores a value; a required or defaulted one has one after a successful parse.
      return *matches_->get_one_at<T>(kPlace);
    } else {
      return Result(matches_->get_one_at<T>(kPlace));
    }
  }

  /// The value of the flag given of `choice`, else its default (see `FlagChoice`).
  template <support::FixedString Id, class E, const auto& Table, bool Always>
  requires ArgumentOf<FlagChoice<Id, E, Table, Always>, Handles...>
  typename Read<FlagChoice<Id, E, Table, Always>>::type get(
      const FlagChoice<Id, E, Table, Always>& choice) const {
    using H = FlagChoice<Id, E, Table, Always>;
    constexpr std::size_t kPlace = detail::place_of<H, Handles...>();
    for (std::size_t i = 0; i < H::kFlagCount; ++i)
      if (matches_->get_one_at<bool>(kPlace + i).value_or(false)) return H::value_of(i);
    if constexpr (Always) {
      return *choice.default_choice();  // (a required one has had a flag given)
    } else {
      return std::nullopt;
    }
  }

  /// Whether `handle`'s argument was given on the command line (rather than defaulted or absent).
  template <support::FixedString Id, class T, bool Always>
  requires ArgumentOf<Handle<Id, T, Always>, Handles...>
  bool given(const Handle<Id, T, Always>&) const {
    return matches_->value_source_at(detail::place_of<Handle<Id, T, Always>, Handles...>()) ==
           ValueSource::CommandLine;
  }

 private:
  const Matches* matches_;
};

}  // namespace cli_parse::cmdline
