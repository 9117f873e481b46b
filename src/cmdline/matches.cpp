/*
 * Moves, counts and looks up the values a parse stored. Values sit in slots inside a block that an
 * object either holds itself or only points to, so both move operations must keep that pointer
 * right. A slot holds the first run of an argument's values, and further runs go to one list
 * shared by all slots. Lookups by id scan the declared arguments, and a typed lookup also checks
 * the requested type and throws AccessError on a mismatch.
 */
#include "cli_parse/cmdline/matches.hpp"

#include <new>
#include <utility>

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

// The slot's counter and the shared list must grow together: given_count skips the list when the
// counter is zero.
void Matches::add_later(std::uint32_t slot, const detail::Run& run) {
  ++block_->slots[slot].later;
  block_->later.push_back(detail::LaterRun{slot, run});
}

// Counts values, not runs: a first run with 2 extra values and one later run with none give 3 + 1
// = 4. Defaulted, environment and taken values count as 0.
std::size_t Matches::given_count(std::uint32_t slot) const noexcept {
  const detail::Slot& first = block_->slots[slot];
  if (first.state != SlotState::CommandLine) return 0;
  std::size_t count = 1 + first.run.extra;
  if (first.later != 0) {
    for (const detail::LaterRun& r : block_->later)
      if (r.slot == slot) count += 1 + r.run.extra;
  }
  return count;
}

void Matches::expect_choices(std::uint32_t arg) const {
  if (!args_[arg].choices().empty()) return;
  throw AccessError("Mismatch between definition and access of `" + std::string(args_[arg].id()) +
                    "`. Could not downcast to an enum, need to downcast to text (it has no choices)");
}

std::uint32_t Matches::search(std::string_view id, ValueType requested, const ValueParser* parser) const {
  const auto args = args_;
  const auto count = static_cast<std::uint32_t>(args.size());
  for (std::uint32_t k = 0; k < count; ++k) {
    // Starts at the cursor and wraps once, so reads in declaration order match at the first try.
    // With 3 arguments and the cursor at 2, the order is 2, 0, 1.
    const std::uint32_t i = cursor_ + k < count ? cursor_ + k : cursor_ + k - count;
    if (args[i].id() != id) continue;
    const ValueType declared = args[i].stored_type();
    // Custom types share one ValueType, so they are told apart by the address of their parser.
    if (declared != requested || (requested == ValueType::Custom && args[i].value_parser() != parser)) {
      const auto name = [](ValueType type, const ValueParser* p) {
        return std::string(p != nullptr ? p->type_name : type_name(type));
      };
      throw AccessError("Mismatch between definition and access of `" + std::string(id) +
                        "`. Could not downcast to " + name(requested, parser) + ", need to downcast to " +
                        name(declared, args[i].value_parser()));
    }
    // May equal the argument count, in which case the next search wraps to 0.
    cursor_ = i + 1;
    return i;
  }
  throw AccessError("`" + std::string(id) + "` is not the id of an argument of `" +
                    std::string(command_name()) + "`");
}

bool Matches::contains(std::string_view id) const { return value_source(id).has_value(); }

// Unlike search, an undeclared id gives nullopt instead of throwing, and the cursor stays put.
std::optional<ValueSource> Matches::value_source(std::string_view id) const {
  const auto args = args_;
  for (std::uint32_t i = 0; i < args.size(); ++i) {
    if (args[i].id() != id) continue;
    switch (slot(i).state) {
      case SlotState::CommandLine:
        return ValueSource::CommandLine;
      case SlotState::Environment:
        return ValueSource::Environment;
      case SlotState::Default:
        return ValueSource::Default;
      case SlotState::Absent:
      // A taken value reads as absent, so contains turns false once it is taken out.
      case SlotState::Taken:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

template std::optional<std::vector<std::string>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::string_view>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::filesystem::path>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::uint64_t>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::uint32_t>> Matches::take_many(std::string_view);
template std::optional<std::vector<bool>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::int64_t>> Matches::take_many(std::string_view);
template std::optional<std::vector<std::int32_t>> Matches::take_many(std::string_view);
template std::optional<std::vector<double>> Matches::take_many(std::string_view);

}  // namespace cli_parse::cmdline
