#include "cli_parse/cmdline/matches.hpp"

namespace cmdline {

Matches::Matches(Matches&&) noexcept = default;
Matches& Matches::operator=(Matches&&) noexcept = default;
Matches::~Matches() = default;

namespace detail {

// The chosen subcommand of `parent`, with empty matches of its own, made where it is converted to.
struct FreshSubcommand {
  const Matches& parent;
  operator SubcommandMatches() const noexcept {  // NOLINT(google-explicit-constructor)
    const Level& level = parent.below_[0];
    SubcommandMatches sub;  // default-initialised: the inline storage is not zeroed
    sub.name = level.name();
    sub.matches.command_name_ = level.name();
    sub.matches.args_ = level.args();
    return sub;
  }
};

}  // namespace detail

std::optional<SubcommandMatches> Matches::take_subcommand() {
  // Both results are built where they are returned; a named optional declared up front would be
  // zeroed whole (hundreds of bytes) before anything else.
  if (below_.empty()) return std::nullopt;
  return take_chosen_subcommand();
}

std::optional<SubcommandMatches> Matches::take_chosen_subcommand() {
  std::optional<SubcommandMatches> taken(std::in_place, detail::FreshSubcommand{*this});
  // The subcommand's matches get the entries and levels below this command; this command keeps its
  // own entries and no longer has a subcommand.
  Matches& sub = taken->matches;
  for (std::uint32_t i = own_end_; i < entries_.size(); ++i) sub.entries_.push_back(entries_[i]);
  sub.own_end_ = below_[0].end - own_end_;
  for (std::size_t k = 1; k < below_.size(); ++k) {
    detail::Level deeper = below_[k];
    deeper.end -= own_end_;
    sub.below_.push_back(deeper);
  }
  below_.clear();
  return taken;
}

std::uint32_t Matches::search(std::string_view id, ValueType requested) const {
  const auto count = static_cast<std::uint32_t>(args_.size());
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint32_t i = cursor_ + k < count ? cursor_ + k : cursor_ + k - count;
    if (args_[i].id() != id) continue;
    const ValueType declared = args_[i].stored_type();
    if (declared != requested) {
      throw AccessError("Mismatch between definition and access of `" + std::string(id) +
                        "`. Could not downcast to " + std::string(type_name(requested)) +
                        ", need to downcast to " + std::string(type_name(declared)));
    }
    cursor_ = i + 1;
    return i;
  }
  throw AccessError("`" + std::string(id) + "` is not the id of an argument of `" +
                    std::string(command_name_) + "`");
}

void Matches::mark_implied_taken_beyond_64(std::uint32_t arg) {
  if (!implied_taken_more_) {
    // Zeroed words for every argument past the first 64.
    implied_taken_more_ = std::make_unique<std::uint64_t[]>((args_.size() - 1) / 64);
  }
  implied_taken_more_[arg / 64 - 1] |= std::uint64_t{1} << (arg % 64);
}

bool Matches::contains(std::string_view id) const { return value_source(id).has_value(); }

std::optional<ValueSource> Matches::value_source(std::string_view id) const {
  for (std::uint32_t i = 0; i < args_.size(); ++i) {
    if (args_[i].id() != id) continue;
    if (const detail::Entry* e = find_entry(i)) {
      if (e->taken) return std::nullopt;
      return ValueSource::CommandLine;
    }
    if (implied_taken(i)) return std::nullopt;
    if (args_[i].is_flag() || args_[i].has_default()) return ValueSource::Default;
    return std::nullopt;
  }
  return std::nullopt;
}

template <Value T>
std::optional<std::vector<T>> Matches::take_many(std::string_view id) {
  const std::uint32_t arg = index_of(id, detail::type_of<T>());
  const auto own = std::span<detail::Entry>(entries_.begin(), own_end_);
  std::size_t count = 0;
  bool found = false;
  for (const detail::Entry& e : own) {
    if (e.arg != arg) continue;
    found = true;
    if (!e.taken) count += 1 + e.extra;
  }
  if (!found) {
    if (implied_taken(arg)) return std::nullopt;
    const Arg& a = args_[arg];
    if (!a.is_flag() && !a.has_default()) return std::nullopt;
    mark_implied_taken(arg);
    return std::vector<T>{detail::convert<T>(a.is_flag() ? "false" : a.default_value(), nullptr)};
  }
  if (count == 0) return std::nullopt;

  std::optional<std::vector<T>> values(std::in_place);
  values->reserve(count);
  for (detail::Entry& e : own) {
    if (e.arg != arg || e.taken) continue;
    values->push_back(detail::convert<T>(e.first(), &e.number));
    for (std::uint32_t k = 0; k < e.extra; ++k) values->push_back(detail::convert<T>(e.more[k], nullptr));
    e.taken = true;
  }
  return values;
}

template std::optional<std::vector<std::string>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::string_view>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::filesystem::path>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::uint64_t>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::uint32_t>> Matches::take_many(std::string_view);
template std::optional<std::vector<bool>> Matches::take_many(std::string_view);

}  // namespace cmdline
