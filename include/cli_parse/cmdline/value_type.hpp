#pragma once
// The descriptor of each value type, made from its `value_traits` (value_traits.hpp): what an argument
// points to, so that the parser reads every type through one plain function.
//
//   cli_parse::cmdline::Arg("timeout").long_name("timeout").value_type<std::chrono::seconds>()
//   cli_parse::cmdline::value_type_of<std::uint32_t>().name   // "u32"

#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "cli_parse/cmdline/value_traits.hpp"

namespace cli_parse::cmdline {

/// A type the parser reads values of: one with `value_traits`.
template <class T>
concept Value = requires {
  { value_traits<T>::name } -> std::convertible_to<std::string_view>;
};

namespace detail {

/// The type whose descriptor `T`'s values are declared with (text's, for `std::string_view`).
template <class T>
struct DeclaredAs {
  using type = T;
};
template <class T>
requires requires { typename value_traits<T>::declared_as; }
struct DeclaredAs<T> {
  using type = typename value_traits<T>::declared_as;
};

/// How the matches keep a `T` (ValueStorage): as the trait says, else as bytes when it fits in 64 bits
/// and may be copied so, else on the heap.
template <class T>
constexpr ValueStorage storage_of() noexcept {
  if constexpr (requires { value_traits<T>::storage; }) {
    return value_traits<T>::storage;
  } else if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= 8 && alignof(T) <= 8) {
    return ValueStorage::Bits;
  } else {
    return ValueStorage::Object;
  }
}

/// A value kept as its bytes, in the 64 bits of a parsed value, and back.
template <class T>
constexpr std::uint64_t to_bits(const T& value) noexcept {
  const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t{bytes[i]} << (8 * i);
  return bits;
}
template <class T>
constexpr T from_bits(std::uint64_t bits) noexcept {
  std::array<unsigned char, sizeof(T)> bytes{};
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  return std::bit_cast<T>(bytes);
}

/// The trait's parse, in either form.
template <class T>
bool parse_with_reason(std::string_view word, T& value, std::string& why) {
  if constexpr (requires { value_traits<T>::parse(word, value, why); }) {
    return static_cast<bool>(value_traits<T>::parse(word, value, why));
  } else {
    return static_cast<bool>(value_traits<T>::parse(word, value));
  }
}

template <class T>
bool parse_erased(std::string_view word, ParsedValue& out, std::string& why) {
  T value{};
  if (!parse_with_reason(word, value, why)) return false;
  if constexpr (storage_of<T>() == ValueStorage::Object) {
    out.object = new T(std::move(value));
  } else if constexpr (is_whole(storage_of<T>())) {
    out.number = static_cast<std::uint64_t>(value);
  } else {
    out.number = to_bits(value);
  }
  return true;
}

template <class T>
constexpr bool check_erased(std::string_view word) {
  if constexpr (requires { value_traits<T>::check(word); }) {
    return value_traits<T>::check(word);
  } else {
    T value{};
    return static_cast<bool>(value_traits<T>::parse(word, value));
  }
}

template <class T>
void expected_erased(const ValueType&, std::string& out, const Range* range) {
  value_traits<T>::expected(out, range);
}

template <class T>
void destroy_erased(void* object) noexcept {
  delete static_cast<T*>(object);
}

template <class T>
constexpr ValueType make_value_type() noexcept {
  using Traits = value_traits<T>;
  constexpr ValueStorage kStorage = storage_of<T>();
  ValueType type;
  type.name = Traits::name;
  type.storage = kStorage;
  if constexpr (requires { Traits::min; }) {
    type.min = Traits::min;
    type.max = Traits::max;
    type.is_signed = Traits::min < 0;
  }
  if constexpr (requires { Traits::is_signed; }) type.is_signed = Traits::is_signed;
  // (Text, paths, whole numbers and choices the library reads itself, at compile time too.)
  if constexpr (kStorage == ValueStorage::Bits || kStorage == ValueStorage::Object) {
    if constexpr (requires { Traits::erased_parse; }) {
      type.parse = Traits::erased_parse;
    } else {
      type.parse = &parse_erased<T>;
    }
    if constexpr (requires(std::string_view w) { Traits::check(w); }) {
      type.check_constant = &check_erased<T>;
    } else if constexpr (requires { requires Traits::constant_parse; }) {
      type.check_constant = &check_erased<T>;
    } else {
      type.checked_at_compile_time = false;
    }
  }
  if constexpr (requires { Traits::erased_expected; }) {
    type.expected = Traits::erased_expected;
  } else if constexpr (requires(std::string & o, const Range* r) { Traits::expected(o, r); }) {
    type.expected = &expected_erased<T>;
  } else if constexpr (requires { std::string_view(Traits::expected); }) {
    type.expected_text = Traits::expected;
  }
  if constexpr (requires { Traits::choices; }) type.choices = Traits::choices;
  if constexpr (requires { Traits::candidates; }) type.candidates = Traits::candidates;
  if constexpr (requires { Traits::completes_paths; }) type.completes_paths = Traits::completes_paths;
  if constexpr (kStorage == ValueStorage::Object) type.destroy = &destroy_erased<T>;
  return type;
}

}  // namespace detail

/// The descriptor of `T`'s values, one object per type.
template <Value T>
inline constexpr ValueType kValueType = detail::make_value_type<T>();

/// The descriptor `T`'s values are declared with (text's for `std::string_view`).
template <Value T>
constexpr const ValueType& value_type_of() noexcept {
  return kValueType<typename detail::DeclaredAs<T>::type>;
}

}  // namespace cli_parse::cmdline
