#include "cmdline/matches.hpp"

#include "cmdline/value.hpp"

namespace cmdline {
namespace {

template <class T>
constexpr ValueType type_of() {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) return ValueType::Text;
  if constexpr (std::is_same_v<T, std::filesystem::path>) return ValueType::Path;
  if constexpr (std::is_same_v<T, std::uint64_t>) return ValueType::U64;
  if constexpr (std::is_same_v<T, std::uint32_t>) return ValueType::U32;
  if constexpr (std::is_same_v<T, bool>) return ValueType::Bool;
}

// `number` is the parsed form of `text` when the parser already has it; later values of a
// multi-valued argument are parsed again here (they were checked when the command line was parsed).
template <class T>
T convert(std::string_view text, const std::uint64_t* number) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    return text;
  } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
    return std::filesystem::path(text);
  } else if constexpr (std::is_same_v<T, bool>) {
    return number ? *number != 0 : parse_bool(text).value_or(false);
  } else {
    return static_cast<T>(number ? *number : parse_unsigned(text, UINT64_MAX).value_or(0));
  }
}

}  // namespace

Matches::Matches(Matches&&) noexcept = default;
Matches& Matches::operator=(Matches&&) noexcept = default;
Matches::~Matches() = default;

std::optional<std::string_view> Matches::subcommand_name() const noexcept {
  if (!subcommand_) return std::nullopt;
  return subcommand_name_;
}

std::optional<SubcommandMatches> Matches::take_subcommand() noexcept {
  if (!subcommand_) return std::nullopt;
  std::optional<SubcommandMatches> taken(std::in_place,
                                         SubcommandMatches{subcommand_name_, std::move(*subcommand_)});
  subcommand_.reset();
  subcommand_name_ = {};
  return taken;
}

std::uint32_t Matches::index_of(std::string_view id, ValueType requested) const {
  const auto count = static_cast<std::uint32_t>(args_.size());
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint32_t i = cursor_ + k < count ? cursor_ + k : cursor_ + k - count;
    const std::string_view declared_id = args_[i].id();
    // Ids usually come from the same table as the declaration: equal pointers settle it at once.
    if (declared_id.data() != id.data() || declared_id.size() != id.size()) {
      if (declared_id != id) continue;
    }
    const ValueType declared = args_[i].stored_type();
    if (declared != requested) {
      throw AccessError("Mismatch between definition and access of `" + std::string(id) +
                        "`. Could not downcast to " + std::string(type_name(requested)) +
                        ", need to downcast to " + std::string(type_name(declared)));
    }
    cursor_ = i + 1;
    return i;
  }
  throw AccessError("`" + std::string(id) + "` is not the id of an argument of `" + std::string(command_name_) +
                    "`");
}

detail::Entry* Matches::find_entry(std::uint32_t arg) noexcept {
  for (detail::Entry& e : entries_)
    if (e.arg == arg) return &e;
  return nullptr;
}

const detail::Entry* Matches::find_entry(std::uint32_t arg) const noexcept {
  for (const detail::Entry& e : entries_)
    if (e.arg == arg) return &e;
  return nullptr;
}

std::optional<std::string_view> Matches::implied_value(std::uint32_t arg) const noexcept {
  if (implied_taken(arg)) return std::nullopt;
  const Arg& a = args_[arg];
  if (a.is_flag()) return "false";
  if (a.has_default()) return a.default_value();
  return std::nullopt;
}

bool Matches::implied_taken(std::uint32_t arg) const noexcept {
  const std::size_t word = arg / 64;
  return word < implied_taken_.size() && ((implied_taken_[word] >> (arg % 64)) & 1U) != 0;
}

void Matches::mark_implied_taken(std::uint32_t arg) {
  const std::size_t word = arg / 64;
  while (implied_taken_.size() <= word) implied_taken_.push_back(0);
  implied_taken_[word] |= std::uint64_t{1} << (arg % 64);
}

bool Matches::contains(std::string_view id) const { return value_source(id).has_value(); }

std::optional<ValueSource> Matches::value_source(std::string_view id) const {
  for (std::uint32_t i = 0; i < args_.size(); ++i) {
    if (args_[i].id() != id) continue;
    if (const detail::Entry* e = find_entry(i)) {
      if (e->taken) return std::nullopt;
      return ValueSource::CommandLine;
    }
    if (implied_value(i)) return ValueSource::Default;
    return std::nullopt;
  }
  return std::nullopt;
}

template <Value T>
std::optional<T> Matches::take_one(std::string_view id) {
  const std::uint32_t arg = index_of(id, type_of<T>());
  detail::Entry* first = find_entry(arg);
  if (!first) {
    const auto implied = implied_value(arg);
    if (!implied) return std::nullopt;
    mark_implied_taken(arg);
    return convert<T>(*implied, nullptr);
  }
  if (first->taken) return std::nullopt;
  std::optional<T> value(convert<T>(first->first, &first->number));
  for (detail::Entry& e : entries_)
    if (e.arg == arg) e.taken = true;
  return value;
}

template <Value T>
std::optional<std::vector<T>> Matches::take_many(std::string_view id) {
  const std::uint32_t arg = index_of(id, type_of<T>());
  std::size_t count = 0;
  bool found = false;
  for (const detail::Entry& e : entries_) {
    if (e.arg != arg) continue;
    found = true;
    if (!e.taken) count += 1 + e.extra;
  }
  if (!found) {
    const auto implied = implied_value(arg);
    if (!implied) return std::nullopt;
    mark_implied_taken(arg);
    return std::vector<T>{convert<T>(*implied, nullptr)};
  }
  if (count == 0) return std::nullopt;

  std::optional<std::vector<T>> values(std::in_place);
  values->reserve(count);
  for (detail::Entry& e : entries_) {
    if (e.arg != arg || e.taken) continue;
    values->push_back(convert<T>(e.first, &e.number));
    for (std::uint32_t k = 0; k < e.extra; ++k) values->push_back(convert<T>(e.more[k], nullptr));
    e.taken = true;
  }
  return values;
}

template std::optional<std::string> Matches::take_one(std::string_view);
template std::optional<std::string_view> Matches::take_one(std::string_view);
template std::optional<std::filesystem::path> Matches::take_one(std::string_view);
template std::optional<std::uint64_t> Matches::take_one(std::string_view);
template std::optional<std::uint32_t> Matches::take_one(std::string_view);
template std::optional<bool> Matches::take_one(std::string_view);
template std::optional<std::vector<std::string>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::string_view>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::filesystem::path>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::uint64_t>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::uint32_t>> Matches::take_many(std::string_view);
template std::optional<std::vector<bool>> Matches::take_many(std::string_view);

}  // namespace cmdline
