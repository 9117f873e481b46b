#include "cli_parse/cmdline/matches.hpp"

#include <new>
#include <utility>

#include "cli_parse/cmdline/value_check.hpp"

namespace cli_parse::cmdline {

using detail::SlotState;

Matches::Matches(Matches&& other) noexcept
    : block_(other.block_),
      args_(other.args_),
      level_(other.level_),
      first_slot_(other.first_slot_),
      subcommand_taken_(other.subcommand_taken_),
      cursor_(other.cursor_) {
  if (other.owns_block()) {
    // The copied pointer still refers to storage inside the other object, so the block is moved
    // here and the pointer redirected.
    new (&own_) detail::Block(std::move(other.own_));
    block_ = &own_;
  }
}

Matches& Matches::operator=(Matches&& other) noexcept {
  // Without this check, self-assignment could destroy the block and then move from it.
  if (this == &other) return *this;
  // Must come before the placement new below, which reuses the same storage.
  if (owns_block()) own_.~Block();
  block_ = other.block_;
  if (other.owns_block()) {
    new (&own_) detail::Block(std::move(other.own_));
    block_ = &own_;
  }
  args_ = other.args_;
  level_ = other.level_;
  first_slot_ = other.first_slot_;
  subcommand_taken_ = other.subcommand_taken_;
  cursor_ = other.cursor_;
  return *this;
}

std::size_t Matches::search(std::string_view id) const {
  const auto count = static_cast<std::uint32_t>(args_.size());
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint32_t i = cursor_ + k < count ? cursor_ + k : cursor_ + k - count;
    if (args_[i].id() != id) continue;
    cursor_ = i + 1;
    return i;
  }
  throw AccessError("`" + std::string(id) + "` is not the id of an argument of `" +
                    std::string(command_name()) + "`");
}

void Matches::no_place(std::size_t place) const {
  throw AccessError("`" + std::string(command_name()) + "` declares " + std::to_string(args_.size()) +
                    " arguments, none at place " + std::to_string(place));
}

bool Matches::contains(std::string_view id) const { return value_source(id).has_value(); }

std::optional<ValueSource> Matches::value_source(std::string_view id) const {
  for (std::size_t i = 0; i < args_.size(); ++i)
    if (args_[i].id() == id) return value_source_at(i);
  return std::nullopt;
}

std::optional<ValueSource> Matches::value_source_at(std::size_t place) const {
  if (place >= args_.size()) return std::nullopt;
  switch (state(place)) {
    case SlotState::CommandLine:
      return ValueSource::CommandLine;
    case SlotState::Environment:
      return ValueSource::Environment;
    case SlotState::Default:
      return ValueSource::Default;
    case SlotState::File:
      return ValueSource::File;
    case SlotState::Absent:
      if (absent_reads(args_[place])) return ValueSource::Default;
      return std::nullopt;
    case SlotState::Taken:
      return std::nullopt;
  }
  return std::nullopt;
}

namespace detail {

std::uint64_t Objects::adopt(void* object, void (*destroy)(void* object) noexcept) {
  try {
    if (items_ == nullptr) items_ = new std::vector<Item>();
    items_->push_back(Item{object, destroy});
  } catch (...) {
    destroy(object);
    throw;
  }
  return items_->size() - 1;
}

void* Objects::find(void (*destroy)(void* object) noexcept) const noexcept {
  if (items_ != nullptr)
    for (const Item& item : *items_)
      if (item.destroy == destroy) return item.object;
  return nullptr;
}

void Objects::free() noexcept {
  for (const Item& item : *items_) item.destroy(item.object);
  delete items_;
  items_ = nullptr;
}

std::uint64_t default_number(Block& block, const Arg& arg) {
  ParsedValue parsed;
  (void)check_value(arg, arg.default_value(), parsed);  // a default that does not parse was refused
  if (parsed.object == nullptr) return parsed.number;
  return block.objects.adopt(parsed.object, arg.value_type().destroy);
}

void mismatch(const Arg& arg, const ValueType& requested) {
  const std::string id(arg.id());
  if (requested.storage == ValueStorage::Choice && arg.choices().empty() &&
      arg.storage() == ValueStorage::Text && arg.takes_value()) {
    throw AccessError("Mismatch between definition and access of `" + id +
                      "`. Could not downcast to an enum, need to downcast to text (it has no choices)");
  }
  const std::string_view declared = arg.is_count()  ? std::string_view("u32")
                                    : arg.is_flag() ? std::string_view("bool")
                                                    : arg.value_type().name;
  throw AccessError("Mismatch between definition and access of `" + id + "`. Could not downcast to " +
                    std::string(requested.name) + ", need to downcast to " + std::string(declared));
}

}  // namespace detail

template std::optional<std::vector<std::string>> Matches::take_many_at(std::size_t);
template std::optional<std::vector<std::string_view>> Matches::take_many_at(std::size_t);
template std::optional<std::vector<std::filesystem::path>> Matches::take_many_at(std::size_t);
template std::optional<std::vector<std::uint64_t>> Matches::take_many_at(std::size_t);
template std::optional<std::vector<std::uint32_t>> Matches::take_many_at(std::size_t);
template std::optional<std::vector<std::int64_t>> Matches::take_many_at(std::size_t);
template std::optional<std::vector<std::int32_t>> Matches::take_many_at(std::size_t);
template std::optional<std::vector<double>> Matches::take_many_at(std::size_t);

}  // namespace cli_parse::cmdline
