#include "cmdline/lookup.hpp"

#include <cstring>

namespace cli_parse::cmdline::detail {

void NameIndex::reserve(std::size_t count) {
  std::size_t capacity = 16;
  while (capacity < 2 * count) capacity *= 2;
  entries_.resize(capacity);  // zeroed: every entry free
  mask_ = capacity - 1;
}

void NameIndex::add(std::string_view name, std::uint32_t place) {
  const auto size = static_cast<std::uint32_t>(name.size());
  const NameWords words(name);
  const std::uint64_t full = quick_hash(name, words);
  const auto hash = static_cast<std::uint32_t>(full);
  std::size_t i = full & mask_;
  while (entries_[i].place != 0) {
    const Entry& e = entries_[i];
    if (e.hash == hash && e.size == size && std::memcmp(e.text, name.data(), size) == 0) return;
    i = (i + 1) & mask_;
  }
  entries_[i] = Entry{name.data(), words, size, hash, place + 1};
}

ArgTableIndex::ArgTableIndex(std::span<const Arg> args) : data_(args.data()), size_(args.size()) {
  std::size_t longs = 0;
  for (const Arg& a : args) longs += 1 + a.aliases().size() + a.visible_aliases().size();
  longs_.reserve(longs);
  // The first argument with a name keeps it (the declaration checks leave each name to one).
  for (std::uint32_t i = 0; i < args.size(); ++i) {
    const Arg& a = args[i];
    if (!a.long_name().empty()) longs_.add(a.long_name(), i);
    for (std::string_view alias : a.aliases()) longs_.add(alias, i);
    for (std::string_view alias : a.visible_aliases()) longs_.add(alias, i);
    const auto letter = [&](char c) {
      std::uint32_t& place = shorts_[static_cast<unsigned char>(c)];
      if (place == 0) place = i + 1;
    };
    if (a.short_name() != 0) letter(a.short_name());
    for (const char c : a.short_aliases()) letter(c);
    if (a.is_positional()) positionals_.push_back(i);
    if (a.is_required() || !a.env().empty() || a.min_values() > 1 || a.splits_its_default())
      checked_.push_back(i);
  }
}

ArgTableIndex::~ArgTableIndex() { delete ids_; }

const NameIndex* ArgTableIndex::make_ids() const {
  auto* ids = new NameIndex;
  ids->reserve(size_);
  for (std::uint32_t i = 0; i < size_; ++i) ids->add(data_[i].id(), i);
  // Parses on several threads may share the tables (lookup_cache.hpp): the first made is kept.
  const NameIndex* expected = nullptr;
  if (__atomic_compare_exchange_n(&ids_, &expected, ids, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE))
    return ids;
  delete ids;
  return expected;
}

SubcommandTableIndex::SubcommandTableIndex(std::span<const Command> subcommands)
    : data_(subcommands.data()), size_(subcommands.size()) {
  std::size_t names = 0;
  for (const Command& s : subcommands) names += 1 + s.aliases().size();
  names_.reserve(names);
  // Names first, then aliases: a name wins over another's alias, as Command::find_subcommand has it.
  for (std::uint32_t i = 0; i < subcommands.size(); ++i) names_.add(subcommands[i].name(), i);
  for (std::uint32_t i = 0; i < subcommands.size(); ++i)
    for (std::string_view alias : subcommands[i].aliases()) names_.add(alias, i);
}

const ArgTableIndex* make_index(std::span<const Arg> table) {
  const ArgTableIndex* kept = table.front().table_cache().keep(new ArgTableIndex(table));
  return kept->is_of(table) ? kept : nullptr;
}
const SubcommandTableIndex* make_index(std::span<const Command> table) {
  const SubcommandTableIndex* kept = table.front().table_cache().keep(new SubcommandTableIndex(table));
  return kept->is_of(table) ? kept : nullptr;
}

void free_index(const ArgTableIndex* index) noexcept { delete index; }
void free_index(const SubcommandTableIndex* index) noexcept { delete index; }

}  // namespace cli_parse::cmdline::detail
