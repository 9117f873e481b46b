#pragma once
// Typed handles: an argument declared once as a constant that knows the C++ type of its values, and
// read back through that constant, so that a read under another type, or from a command that does not
// declare the argument, does not compile.
//
//   namespace cl = cli_parse::cmdline;
//   enum class Color { Auto, Always, Never };
//   constexpr cl::Choice kColors[] = {{"auto", Color::Auto}, {"always", Color::Always}, {"never",
//   Color::Never}};
//
//   constexpr auto kVerbose = cl::flag<"verbose">().short_name('v').global().help("Say more");
//   constexpr auto kColor = cl::option<"color", Color>(kColors).default_value("auto").global();
//   constexpr auto kJobs = cl::option<"jobs", std::uint32_t>().range(1, 64).default_value("4");
//   constexpr auto kPackages = cl::positional<"packages", std::vector<std::string>>().required();
//
//   constexpr cl::Args kRootArgs{kVerbose, kColor};
//   constexpr cl::Args kInstallArgs{kPackages, kJobs};
//   constexpr cl::Command kSubs[] = {cl::Command("install").args(kInstallArgs.table())};
//   constexpr auto kRoot = cl::Command("pkg").args(kRootArgs.table()).subcommands(kSubs);
//
//   auto parsed = kRoot.try_parse(words);
//   const auto root = kRootArgs.read(*parsed);
//   bool verbose = root.get(kVerbose);                      // bool
//   Color color = root.get(kColor);                         // has a default: a Color, not an optional
//   auto sub = parsed->take_subcommand();
//   const auto install = kInstallArgs.read(sub->matches);
//   std::uint32_t jobs = install.get(kJobs);
//   std::vector<std::string> packages = install.get(kPackages);
//   // root.get(kJobs) does not compile: the root does not declare --jobs.
//
// What `get` gives: a flag, `bool`; a counting flag, `std::uint32_t`; a list, `std::vector<T>` (empty
// when nothing was given); a value that is required or has a default, `T`; any other, `std::optional<T>`.
// Names follow the id unless set: the long option is the id in kebab case ("dry_run" → --dry-run), the
// value name its upper case ("DRY_RUN").

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli_parse/cmdline/arg.hpp"
#include "cli_parse/cmdline/error.hpp"
#include "cli_parse/cmdline/matches.hpp"
#include "cli_parse/cmdline/value_parser.hpp"
#include "cli_parse/support/fixed_string.hpp"

namespace cli_parse::cmdline {

/// The value of a counting flag: how often it was given.
struct Count {};

namespace detail {

template <class T>
inline constexpr bool kIsVector = false;
template <class T>
inline constexpr bool kIsVector<std::vector<T>> = true;

template <class T>
struct ElementOf {
  using type = T;
};
template <class T>
struct ElementOf<std::vector<T>> {
  using type = T;
};

/// The value type a C++ type is declared with.
template <class T>
constexpr Arg typed_arg(Arg arg) {
  using E = typename ElementOf<T>::type;
  if constexpr (std::is_same_v<E, std::string>) {
    return arg.value_type(ValueType::Text);
  } else if constexpr (std::is_same_v<E, std::filesystem::path>) {
    return arg.value_type(ValueType::Path);
  } else if constexpr (std::is_same_v<E, std::uint64_t>) {
    return arg.value_type(ValueType::U64);
  } else if constexpr (std::is_same_v<E, std::uint32_t>) {
    return arg.value_type(ValueType::U32);
  } else if constexpr (std::is_same_v<E, std::int64_t>) {
    return arg.value_type(ValueType::I64);
  } else if constexpr (std::is_same_v<E, std::int32_t>) {
    return arg.value_type(ValueType::I32);
  } else if constexpr (std::is_same_v<E, double>) {
    return arg.value_type(ValueType::F64);
  } else if constexpr (std::is_same_v<E, bool>) {
    return arg.value_type(ValueType::Bool);
  } else if constexpr (std::is_enum_v<E>) {
    return arg.value_type(ValueType::Text);
  } else {
    static_assert(UserValue<E>, "a value type of the program's own needs a cli_parse_value beside it");
    return arg.value_parser(kValueParser<E>);
  }
}

}  // namespace detail

/// The argument `Id`, whose values are read as `T` (see above). `Always`: a value is always there to
/// read (the argument is required or has a default), so a read gives a `T`, not an optional.
template <support::FixedString Id, class T, bool Always = false>
class Handle {
 private:
  template <class V>
  constexpr Handle with(Arg (Arg::*setter)(V) const noexcept, std::type_identity_t<V> value) const noexcept {
    return Handle((arg_.*setter)(value));
  }

 public:
  using value_type = T;

  constexpr explicit Handle(Arg arg) noexcept : arg_(arg) {}

  static constexpr std::string_view id() noexcept { return Id.view(); }
  /// The argument as the command declares it.
  constexpr const Arg& arg() const noexcept { return arg_; }

  // Builder: the settings of `Arg` that leave what a read gives as it is.
  constexpr Handle long_name(std::string_view name) const noexcept { return with(&Arg::long_name, name); }
  constexpr Handle short_name(char letter) const noexcept { return with(&Arg::short_name, letter); }
  constexpr Handle value_name(std::string_view name) const noexcept { return with(&Arg::value_name, name); }
  constexpr Handle help(std::string_view text) const noexcept { return with(&Arg::help, text); }
  constexpr Handle conflicts_with(std::string_view id) const noexcept {
    return with(&Arg::conflicts_with, id);
  }
  constexpr Handle conflicts_with_all(std::span<const std::string_view> ids) const noexcept {
    return with(&Arg::conflicts_with_all, ids);
  }
  constexpr Handle global(bool yes = true) const noexcept { return with(&Arg::global, yes); }
  constexpr Handle hidden(bool yes = true) const noexcept { return with(&Arg::hidden, yes); }
  constexpr Handle env(std::string_view name) const noexcept { return with(&Arg::env, name); }
  constexpr Handle aliases(std::span<const std::string_view> names) const noexcept {
    return with(&Arg::aliases, names);
  }
  constexpr Handle visible_aliases(std::span<const std::string_view> names) const noexcept {
    return with(&Arg::visible_aliases, names);
  }
  constexpr Handle short_aliases(std::string_view letters) const noexcept {
    return with(&Arg::short_aliases, letters);
  }
  constexpr Handle range(std::int64_t min, std::int64_t max) const noexcept {
    return Handle(arg_.range(min, max));
  }
  constexpr Handle min_values(std::uint32_t count) const noexcept { return with(&Arg::min_values, count); }
  /// The names a text value must be one of (an enum's handle gets its table from `option`).
  constexpr Handle choices(std::span<const Choice> table) const noexcept {
    return with(&Arg::choices, table);
  }
  /// A positional list: every word after its first is one of its values, dashes included.
  constexpr Handle takes_rest_of_line() const noexcept { return Handle(arg_.takes_rest_of_line()); }

  // These make a value always there to read.
  constexpr Handle<Id, T, true> required() const noexcept { return Handle<Id, T, true>(arg_.required(true)); }
  constexpr Handle<Id, T, true> default_value(std::string_view text) const noexcept {
    return Handle<Id, T, true>(arg_.default_value(text));
  }

 private:
  Arg arg_;
};

/// A flag: false unless given (`--dry-run`).
template <support::FixedString Id>
constexpr Handle<Id, bool, true> flag() noexcept {
  return Handle<Id, bool, true>(
      Arg(Id.view()).long_name(support::kKebabCase<Id>.view()).action(Action::SetTrue));
}

/// A counting flag: how often it was given (`-vvv`), 0 unless given.
template <support::FixedString Id>
constexpr Handle<Id, Count, true> counter() noexcept {
  return Handle<Id, Count, true>(
      Arg(Id.view()).long_name(support::kKebabCase<Id>.view()).action(Action::Count));
}

/// An option with a value (`--jobs 4`); a `std::vector<T>` one may be repeated (`--tag a --tag b`).
template <support::FixedString Id, class T>
  requires(!std::is_enum_v<typename detail::ElementOf<T>::type>)
constexpr Handle<Id, T> option() noexcept {
  Arg arg = detail::typed_arg<T>(
      Arg(Id.view()).long_name(support::kKebabCase<Id>.view()).value_name(support::kUpperCase<Id>.view()));
  if constexpr (detail::kIsVector<T>) arg = arg.action(Action::Append);
  return Handle<Id, T>(arg);
}

/// An option whose value is one of `choices`, read as the enum `T` (or a `std::vector` of them).
template <support::FixedString Id, class T>
  requires std::is_enum_v<typename detail::ElementOf<T>::type>
constexpr Handle<Id, T> option(std::span<const Choice> choices) noexcept {
  Arg arg = Arg(Id.view())
                .long_name(support::kKebabCase<Id>.view())
                .value_name(support::kUpperCase<Id>.view())
                .choices(choices);
  if constexpr (detail::kIsVector<T>) arg = arg.action(Action::Append);
  return Handle<Id, T>(arg);
}

/// A positional argument, placed by its order among its command's positionals; a `std::vector<T>` one
/// takes one or more words.
template <support::FixedString Id, class T>
constexpr Handle<Id, T> positional() noexcept {
  Arg arg = Arg(Id.view()).value_name(support::kUpperCase<Id>.view());
  if constexpr (std::is_enum_v<typename detail::ElementOf<T>::type>) {
    static_assert(!std::is_enum_v<typename detail::ElementOf<T>::type>,
                  "give an enum positional its choices");
  } else {
    arg = detail::typed_arg<T>(arg);
  }
  if constexpr (detail::kIsVector<T>) arg = arg.action(Action::Append).one_or_more();
  return Handle<Id, T>(arg);
}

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

template <class... Handles>
class ArgsReader;

/// `H` is the handle of one of the arguments `Handles` (same id, same type).
template <class H, class... Handles>
concept ArgumentOf = (std::is_same_v<H, Handles> || ...);

/// The arguments of one command, declared by their handles: the table the command declares
/// (`table()`), and the typed reading of the matches a parse gives for that command (`read`).
template <class... Handles>
class Args {
 public:
  constexpr explicit Args(const Handles&... handles) noexcept : table_{handles.arg()...} {}

  /// The arguments, for `Command::args`. Borrowed from this object, which must outlive the command:
  /// declare both as constants.
  constexpr std::span<const Arg> table() const noexcept { return table_; }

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
  std::array<Arg, sizeof...(Handles)> table_;
};

template <class... Handles>
Args(const Handles&...) -> Args<Handles...>;

/// The matches of a command read by the handles of its arguments (made by `Args::read`); the values
/// are left in the matches, which must outlive this.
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
    if constexpr (std::is_same_v<T, Count>) {
      return matches_->get_one<std::uint32_t>(Id.view()).value_or(0);
    } else if constexpr (detail::kIsVector<T>) {
      return matches_->get_many<typename T::value_type>(Id.view());
    } else if constexpr (Always) {
      // A flag always stores a value; a required or defaulted one has one after a successful parse.
      return *matches_->get_one<T>(Id.view());
    } else {
      return Result(matches_->get_one<T>(Id.view()));
    }
  }

  /// Whether `handle`'s argument was given on the command line (rather than defaulted or absent).
  template <support::FixedString Id, class T, bool Always>
    requires ArgumentOf<Handle<Id, T, Always>, Handles...>
  bool given(const Handle<Id, T, Always>&) const {
    return matches_->value_source(Id.view()) == ValueSource::CommandLine;
  }

 private:
  const Matches* matches_;
};

}  // namespace cli_parse::cmdline
