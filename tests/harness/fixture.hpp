#pragma once
// A small registry with one case of each kind of behaviour, and registries built at run time. The
// harness runs them in-process through test_support::run_harness.

#include <cstdint>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/harness/case.hpp"

namespace harness_test {

/// The fixture cases, sorted by name.
std::span<const cli_parse::harness::CaseDescriptor> fixture();

/// One case whose name, output and failure hold quotes, backslashes, control characters, invalid
/// UTF-8 and markup: what every report must carry through intact or escaped.
std::span<const cli_parse::harness::CaseDescriptor> nasty();

/// The line in fixture.cpp where `fails_with_failure` calls `cli_parse::harness::fail`.
extern const std::uint_least32_t kFailsWithFailureLine;

/// Calls `name` from the fixture outside the harness and returns where its Failure was raised.
std::source_location raise_site(std::string_view name);
/// The same place as reports show it: "FILE:LINE:COL".
std::string raised_at(std::string_view name);

/// A registry built at run time: descriptors whose names point into `names`.
struct OwnedRegistry {
  std::vector<std::string> names;
  std::vector<cli_parse::harness::CaseDescriptor> cases;
};

/// `count` cases named c000, c001, ... that all call `function`.
OwnedRegistry make_registry(std::size_t count, void (*function)());

}  // namespace harness_test
