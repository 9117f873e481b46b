#pragma once
// What a program reads of the system it runs on, the same call everywhere.

#include <string>

namespace cli_parse::support {

/// This machine's host name ("localhost" when the system gives none), UTF-8.
std::string host_name();

}  // namespace cli_parse::support
