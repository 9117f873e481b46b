#pragma once
// A pseudo-terminal for a child process: the program sees a terminal on the stream given it, and the
// test reads what it writes there (or types to it).
//
//   test_support::PseudoTerminal tty(50);            // a terminal 50 columns wide
//   ... hand tty.terminal() to the child as its standard output, then tty.close_terminal() ...
//   const std::string shown = tty.read_until_closed();

#include <chrono>
#include <string>
#include <string_view>

namespace test_support {

class PseudoTerminal {
 public:
  /// Opens a pair `columns` wide. With `raw`, output is not processed (a line feed stays a line feed),
  /// so what the program wrote is read back as it was. Throws std::runtime_error when the system
  /// gives none.
  explicit PseudoTerminal(unsigned short columns = 80, bool raw = true);
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  ~PseudoTerminal();

  /// The terminal's side, for the child (close-on-exec: hand it over with dup2); -1 once closed here.
  int terminal() const noexcept { return terminal_; }
  /// The test's side: what the child writes is read here, and what is written here the child reads.
  int controller() const noexcept { return controller_; }
  /// Closes this process's copy of the terminal's side, once the child has its own: reading then ends
  /// when the child closes it too.
  void close_terminal() noexcept;

  /// Writes `text` as if typed.
  void type(std::string_view text) const;
  /// What arrives within `wait` (or until the terminal side is closed everywhere).
  std::string read_for(std::chrono::milliseconds wait) const;
  /// Everything until the terminal's side is closed everywhere.
  std::string read_until_closed() const;

 private:
  int controller_ = -1;
  int terminal_ = -1;
};

}  // namespace test_support
