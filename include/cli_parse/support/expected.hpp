#pragma once
// A small value-or-error type: libstdc++ 12 has no <expected> in C++20 mode.
//
//   cli_parse::support::Expected<int, std::string> parse(std::string_view);
//   if (auto n = parse(w)) use(*n); else report(n.error());
//
// Accessing the wrong side is a programming error and asserts.

#include <cassert>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace cli_parse::support {

/// Wraps an error so that it converts into any `Expected<T, E>`.
template <class E>
class Unexpected {
 public:
  constexpr explicit Unexpected(E error) : error_(std::move(error)) {}
  constexpr const E& error() const& noexcept { return error_; }
  constexpr E& error() & noexcept { return error_; }
  constexpr E&& error() && noexcept { return std::move(error_); }

 private:
  E error_;
};

template <class E>
constexpr Unexpected<std::decay_t<E>> unexpected(E&& error) {
  return Unexpected<std::decay_t<E>>(std::forward<E>(error));
}

/// Stands for the value `make()` returns, made by that call where it is wanted: `Expected<T, E>(
/// made_by([] { return T{...}; }))` builds the `T` inside the `Expected`, where a `T` made first would
/// be moved in. (GCC makes it in place, as CWG 2327 proposes; other compilers may still move it.)
template <class F>
struct MadeBy {
  F make;
  constexpr operator std::invoke_result_t<F&>() { return make(); }  // NOLINT(google-explicit-constructor)
};
template <class F>
constexpr MadeBy<F> made_by(F make) {
  return MadeBy<F>{std::move(make)};
}

/// A value that builds a `T` and is not the `Self` that holds it.
template <class U, class T, class Self>
concept ValueFor = std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Self>;

/// Either a value of `T` or an error of `E`.
template <class T, class E>
class [[nodiscard]] Expected {
 public:
  using value_type = T;
  using error_type = E;

  /// A value; copies and moves of an `Expected` are not taken for one.
  template <ValueFor<T, Expected<T, E>> U = T>
  constexpr Expected(U&& value)  // NOLINT(bugprone-forwarding-reference-overload)
      : storage_(std::in_place_index<0>, std::forward<U>(value)) {}
  /// A value made in place from `args`.
  template <class... Args>
  constexpr explicit Expected(std::in_place_t, Args&&... args)
      : storage_(std::in_place_index<0>, std::forward<Args>(args)...) {}
  template <class G>
  constexpr Expected(Unexpected<G> error) : storage_(std::in_place_index<1>, std::move(error).error()) {}

  constexpr bool has_value() const noexcept { return storage_.index() == 0; }
  constexpr explicit operator bool() const noexcept { return has_value(); }

  constexpr T& value() & { return assert(has_value()), *std::get_if<0>(&storage_); }
  constexpr const T& value() const& { return assert(has_value()), *std::get_if<0>(&storage_); }
  constexpr T&& value() && { return assert(has_value()), std::move(*std::get_if<0>(&storage_)); }
  constexpr E& error() & { return assert(!has_value()), *std::get_if<1>(&storage_); }
  constexpr const E& error() const& { return assert(!has_value()), *std::get_if<1>(&storage_); }
  constexpr E&& error() && { return assert(!has_value()), std::move(*std::get_if<1>(&storage_)); }

  constexpr T& operator*() & { return value(); }
  constexpr const T& operator*() const& { return value(); }
  constexpr T&& operator*() && { return std::move(*this).value(); }
  constexpr T* operator->() { return &value(); }
  constexpr const T* operator->() const { return &value(); }

 private:
  std::variant<T, E> storage_;
};

/// `Expected<void, E>`: success carries nothing (and makes no `E`).
template <class E>
class [[nodiscard]] Expected<void, E> {
 public:
  using value_type = void;
  using error_type = E;

  // Provided rather than defaulted, so that `return {};` sets the flag alone instead of zeroing the
  // room of an error.
  constexpr Expected() noexcept {}  // NOLINT(modernize-use-equals-default)
  template <class G>
  constexpr Expected(Unexpected<G> error) : error_(std::in_place, std::move(error).error()) {}

  constexpr bool has_value() const noexcept { return !error_.has_value(); }
  constexpr explicit operator bool() const noexcept { return has_value(); }
  constexpr E& error() & { return assert(!has_value()), *error_; }
  constexpr const E& error() const& { return assert(!has_value()), *error_; }
  constexpr E&& error() && { return assert(!has_value()), std::move(*error_); }

 private:
  std::optional<E> error_;
};

}  // namespace cli_parse::support
