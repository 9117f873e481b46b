// The help vesk prints for its busiest commands, exactly, at a fixed width of 80 columns.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli_parse/cli/records.hpp"
#include "cli_parse/cmdline/error.hpp"

namespace {

// What `vesk <words>` prints for a help request, laid out for an 80-column terminal without colour.
std::string help_for(std::vector<std::string_view> words) {
  words.insert(words.begin(), "vesk");
  const auto result = cli::Cli::parse_words(words);
  EXPECT_FALSE(result.has_value());
  if (result.has_value()) return {};
  EXPECT_TRUE(result.error().is_success()) << result.error().text();
  return result.error().render({.width = 80, .color = false});
}

TEST(HelpText, Root) {
  EXPECT_EQ(help_for({"--help"}),
            "Carrier vesk messaging for Claude Code\n"
            "\n"
            "Usage: vesk [COMMAND]\n"
            "\n"
            "Commands:\n"
            "  setup                 Register a perch (listener inbox)\n"
            "  poll                  Poll for incoming messages\n"
            "  send                  Send a message to a target perch (fire-and-forget)\n"
            "  ring                  Send a message and wait for reply (alias: ask)\n"
            "  list                  List active perches. Default: shows only online perches.\n"
            "                        Use --all to include offline, --offline for\n"
            "                        offline-only, --here to filter by current repo (matched\n"
            "                        via info.json.project_history overlap)\n"
            "  whoami                Identify which active perch belongs to this session\n"
            "  stop                  Stop a perch or all perches\n"
            "  cleanup-session       Clean up a session\n"
            "  gsd-setup             Set up GSD workflow\n"
            "  reboot                Reboot an agent\n"
            "  session-resume        Resume a session\n"
            "  plugin-session-start  Plugin SessionStart hook handler (env var injection +\n"
            "                        session-resume)\n"
            "  live                  Live agent subcommands\n"
            "  new-alarm             Schedule a one-shot timed reminder (formerly the\n"
            "                        live-scoped timed-pulse subcommand; relocated under\n"
            "                        $VESK because the Self listener owns firing. See Phase\n"
            "                        18.7)\n"
            "  list-working          List active working perches\n"
            "  doctor                Run diagnostic checks on vesk/kiv health\n"
            "  help                  Print this message or the help of the given\n"
            "                        subcommand(s)\n"
            "\n"
            "Options:\n"
            "  -h, --help     Print help\n"
            "  -V, --version  Print version\n");
}

TEST(HelpText, Live) {
  EXPECT_EQ(help_for({"live", "--help"}),
            "Live agent subcommands\n"
            "\n"
            "Usage: vesk live <COMMAND>\n"
            "\n"
            "Commands:\n"
            "  start            Start a live agent\n"
            "  stop             Stop a live agent or all live agents\n"
            "  list             List live agents. Default: shows only online agents. Use\n"
            "                   --all to include offline, --offline for offline-only, --here\n"
            "                   to filter by current repo\n"
            "  commune          Send a communal update (reads message body from stdin)\n"
            "  pulse-wait       Wait for a pulse\n"
            "  list-psyches     List psyche processes\n"
            "  context-save     Save context for a live agent\n"
            "  psyche-download  Download psyche state\n"
            "  clear-psyche     Clear psyche state\n"
            "  revive           Revive a live agent\n"
            "  boot-spine       Start the Spine supervisor\n"
            "  signoff          Graceful signoff with INIT_SIGNOFF\n"
            "  amend-signoff    Amend Psyche context after signoff with additional notes\n"
            "  fork             Fork an existing live agent's psyche state to a new ID and\n"
            "                   start it. Copies {src}.md and {src}-memformat.xml from\n"
            "                   psyche_dir, then runs `live start <new_id>`. Both ids are\n"
            "                   validated against id_validate regex\n"
            "  pick-spec        Build an AskUserQuestion-ready JSON spec for /kiv:live no-arg\n"
            "                   picker. Without --resolve, emits an\n"
            "                   `auto`/`pick`/`prompt-new` spec based on project-local repo\n"
            "                   history. With --resolve <name>, emits a `resolve` spec\n"
            "                   describing cross-repo collision state for that name\n"
            "  help             Print this message or the help of the given subcommand(s)\n"
            "\n"
            "Options:\n"
            "  -h, --help  Print help\n");
}

TEST(HelpText, PollPutsTheDescriptionOfItsLongestOptionOnTheNextLine) {
  EXPECT_EQ(help_for({"help", "poll"}),
            "Poll for incoming messages\n"
            "\n"
            "Usage: vesk poll [OPTIONS] <ID> [MODE]\n"
            "\n"
            "Arguments:\n"
            "  <ID>\n"
            "  [MODE]  [default: listen]\n"
            "\n"
            "Options:\n"
            "      --setup\n"
            "      --live\n"
            "      --psyche\n"
            "      --timeout <TIMEOUT>        TCP accept timeout in milliseconds (default:\n"
            "                                 500) [default: 500]\n"
            "      --session-id <SESSION_ID>  Use this session ID instead of generating one\n"
            "                                 (accepts Claude Code UUID)\n"
            "      --pulse-interval <PULSE_INTERVAL>\n"
            "                                 Pulse interval in seconds. Emit PULSE_TRIGGER\n"
            "                                 and exit after this many seconds with no\n"
            "                                 message\n"
            "      --once                     Exit after delivering one event (legacy\n"
            "                                 one-shot mode for Bash fallback callers).\n"
            "                                 Default behavior is stream mode (long-running,\n"
            "                                 one <EVENT> line per delivery)\n"
            "  -h, --help                     Print help\n");
}

TEST(HelpText, NewAlarm) {
  EXPECT_EQ(help_for({"new-alarm", "-h"}),
            "Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse\n"
            "subcommand; relocated under $VESK because the Self listener owns firing. See\n"
            "Phase 18.7)\n"
            "\n"
            "Usage: vesk new-alarm [OPTIONS] <SELF_ID> <TIME_SPEC> [MESSAGE]...\n"
            "\n"
            "Arguments:\n"
            "  <SELF_ID>\n"
            "  <TIME_SPEC>\n"
            "  [MESSAGE]...\n"
            "\n"
            "Options:\n"
            "      --message-file <MESSAGE_FILE>  Optional path to a file whose contents are\n"
            "                                     used as the alarm body. Takes precedence\n"
            "                                     over stdin when set. Positional message\n"
            "                                     args still win over both (MSYS-safe\n"
            "                                     transports, D-14)\n"
            "  -h, --help                         Print help\n");
}

}  // namespace
