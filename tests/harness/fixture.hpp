#pragma once
// A small registry with one case of each kind of behaviour, and a way to run the harness
// over a registry with string streams.

#include <cstdint>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "harness/case.hpp"

namespace harness_test {

/// The fixture cases, sorted by name.
std::span<const harness::CaseDescriptor> fixture();

/// The line in fixture.cpp where `fails_with_failure` calls `harness::fail`.
extern const std::uint_least32_t kFailsWithFailureLine;

/// Calls `name` from the fixture outside the harness and returns where its Failure was raised.
std::source_location raise_site(std::string_view name);

/// A registry built at run time: descriptors whose names point into `names`.
struct OwnedRegistry {
  std::vector<std::string> names;
  std::vector<harness::CaseDescriptor> cases;
};

/// `count` cases named c000, c001, ... that all call `function`.
OwnedRegistry make_registry(std::size_t count, void (*function)());

/// What one run of the harness produced.
struct RunOutput {
  int exit_code = 0;
  std::string out;
  std::string err;
};

/// Runs the harness over `registry` with `args` (the program name is added in front).
RunOutput run_harness(std::span<const harness::CaseDescriptor> registry, std::vector<std::string_view> args);

/// `text` with the run time of the result line replaced by "X.XXs".
std::string mask_time(const std::string& text);

/// The lines of `text`, without their line breaks.
std::vector<std::string> lines(std::string_view text);

/// Each "test NAME ... RESULT" line of a pretty report, as NAME -> RESULT, in order.
std::vector<std::pair<std::string, std::string>> pretty_results(std::string_view report);

}  // namespace harness_test
