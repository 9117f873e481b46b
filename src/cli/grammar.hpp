#pragma once
// vesk's command grammar: one table per record, found by the record layer beside the record
// (cli_parse/record/fields.hpp).
//
// A row names the field and how it is given: CLI_PARSE_POSITIONAL (placed by its order among the
// positionals) or CLI_PARSE_OPTION (a long option, the field name in kebab case; every boolean is one,
// a flag). Ids, value names, requirements, value types and actions follow from the field; a list is
// said to take the rest of the line. Texts are vesk's own and are quoted exactly. The tables are read
// in src/cli alone (declaration.cpp; conversion.cpp and sets.cpp; record_text.cpp), each for one
// purpose.

#include <type_traits>

#include "cli/records.hpp"
#include "cli_parse/record/fields.hpp"

// The tables are laid out by hand, a row per field.
// clang-format off
namespace vesk::live {

using cli_parse::record::describe;

// --- live: lifecycle ---

constexpr auto cli_parse_record(std::type_identity<Start>) {
  return describe("start")
      .about("Start a live agent")
      .fields(CLI_PARSE_POSITIONAL(id),
              CLI_PARSE_OPTION(period));
}

constexpr auto cli_parse_record(std::type_identity<Stop>) {
  return describe("stop")
      .about("Stop a live agent or all live agents")
      .fields(CLI_PARSE_POSITIONAL(id),
              CLI_PARSE_OPTION(all));
}

constexpr auto cli_parse_record(std::type_identity<List>) {
  return describe("list")
      .about("List live agents. Default: shows only online agents. Use --all to include offline, --offline for "
             "offline-only, --here to filter by current repo")
      .fields(CLI_PARSE_OPTION(all)
                  .help("Include offline live agents alongside online ones"),
              CLI_PARSE_OPTION(offline)
                  .conflicts_with("all")
                  .help("Show only offline live agents (mutually exclusive with --all)"),
              CLI_PARSE_OPTION(here)
                  .help("Filter live agents by current-cwd repo-name overlap (project_history)"));
}

// --- live: psyche and context ---

constexpr auto cli_parse_record(std::type_identity<Commune>) {
  return describe("commune")
      .about("Send a communal update (reads message body from stdin)")
      .fields(CLI_PARSE_POSITIONAL(self_id));
}

constexpr auto cli_parse_record(std::type_identity<PulseWait>) {
  return describe("pulse-wait")
      .about("Wait for a pulse")
      .fields(CLI_PARSE_POSITIONAL(seconds).required());
}

constexpr auto cli_parse_record(std::type_identity<ListPsyches>) {
  return describe("list-psyches")
      .about("List psyche processes");
}

constexpr auto cli_parse_record(std::type_identity<ContextSave>) {
  return describe("context-save")
      .about("Save context for a live agent")
      .fields(CLI_PARSE_POSITIONAL(self_id),
              CLI_PARSE_POSITIONAL(summary).rest_of_line());
}

constexpr auto cli_parse_record(std::type_identity<PsycheDownload>) {
  return describe("psyche-download")
      .about("Download psyche state")
      .fields(CLI_PARSE_POSITIONAL(self_id));
}

constexpr auto cli_parse_record(std::type_identity<ClearPsyche>) {
  return describe("clear-psyche")
      .about("Clear psyche state")
      .fields(CLI_PARSE_POSITIONAL(self_id));
}

// --- live: lifecycle (continued) ---

constexpr auto cli_parse_record(std::type_identity<Revive>) {
  return describe("revive")
      .about("Revive a live agent")
      .fields(CLI_PARSE_POSITIONAL(id),
              CLI_PARSE_OPTION(period));
}

constexpr auto cli_parse_record(std::type_identity<BootSpine>) {
  return describe("boot-spine")
      .about("Start the Spine supervisor")
      .fields(CLI_PARSE_POSITIONAL(id));
}

constexpr auto cli_parse_record(std::type_identity<Signoff>) {
  return describe("signoff")
      .about("Graceful signoff with INIT_SIGNOFF")
      .fields(CLI_PARSE_POSITIONAL(id),
              CLI_PARSE_POSITIONAL(has_psyche),
              CLI_PARSE_OPTION(message)
                  .short_name('m')
                  .help("Optional final commune message bundled with signoff"));
}

constexpr auto cli_parse_record(std::type_identity<AmendSignoff>) {
  return describe("amend-signoff")
      .about("Amend Psyche context after signoff with additional notes")
      .fields(CLI_PARSE_POSITIONAL(self_id),
              CLI_PARSE_POSITIONAL(message).rest_of_line());
}

constexpr auto cli_parse_record(std::type_identity<Fork>) {
  return describe("fork")
      .about("Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
             "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are validated against "
             "id_validate regex")
      .fields(CLI_PARSE_POSITIONAL(src)
                  .help("Source agent ID — must have an existing context file in psyches/tracked/"),
              CLI_PARSE_POSITIONAL(new_id)
                  .help("New agent ID — must not already have an veskery perch"),
              CLI_PARSE_OPTION(period));
}

constexpr auto cli_parse_record(std::type_identity<PickSpec>) {
  return describe("pick-spec")
      .about("Build an AskUserQuestion-ready JSON spec for /kiv:live no-arg picker. Without --resolve, emits an "
             "`auto`/`pick`/`prompt-new` spec based on project-local repo history. With --resolve <name>, emits a "
             "`resolve` spec describing cross-repo collision state for that name")
      .fields(CLI_PARSE_OPTION(resolve)
                  .help("Resolve a user-typed agent name against project + veskery state. When set, output kind "
                        "is \"resolve\" instead of auto/pick/prompt-new"));
}

}  // namespace vesk::live

namespace vesk {

using cli_parse::record::describe;

// --- listener and delivery ---

constexpr auto cli_parse_record(std::type_identity<Setup>) {
  return describe("setup")
      .about("Register a perch (listener inbox)")
      .fields(CLI_PARSE_POSITIONAL(id),
              CLI_PARSE_POSITIONAL(mode).default_value("listen"));
}

constexpr auto cli_parse_record(std::type_identity<Poll>) {
  return describe("poll")
      .about("Poll for incoming messages")
      .fields(CLI_PARSE_POSITIONAL(id),
              CLI_PARSE_POSITIONAL(mode).default_value("listen"),
              CLI_PARSE_OPTION(setup),
              CLI_PARSE_OPTION(live),
              CLI_PARSE_OPTION(psyche),
              CLI_PARSE_OPTION(timeout)
                  .help("TCP accept timeout in milliseconds (default: 500)")
                  .default_value("500"),
              CLI_PARSE_OPTION(session_id)
                  .help("Use this session ID instead of generating one (accepts Claude Code UUID)"),
              CLI_PARSE_OPTION(pulse_interval)
                  .help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no "
                        "message"),
              CLI_PARSE_OPTION(once)
                  .help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). "
                        "Default behavior is stream mode (long-running, one <EVENT> line per delivery)"));
}

constexpr auto cli_parse_record(std::type_identity<Send>) {
  return describe("send")
      .about("Send a message to a target perch (fire-and-forget)")
      .aliases("deliver")
      .fields(CLI_PARSE_POSITIONAL(target),
              CLI_PARSE_POSITIONAL(from),
              CLI_PARSE_OPTION(reply_to)
                  .help("Reply to a sender (formerly standalone reply command)"),
              CLI_PARSE_OPTION(deferred)
                  .help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"));
}

constexpr auto cli_parse_record(std::type_identity<Ring>) {
  return describe("ring")
      .about("Send a message and wait for reply (alias: ask)")
      .aliases("ask")
      .fields(CLI_PARSE_POSITIONAL(target),
              CLI_PARSE_POSITIONAL(from));
}

constexpr auto cli_parse_record(std::type_identity<Reply>) {
  return describe("reply")
      .about("Deprecated: use `send --reply-to` instead")
      .hidden()
      .fields(CLI_PARSE_POSITIONAL(sender),
              CLI_PARSE_POSITIONAL(my_id));
}

// --- perch and session housekeeping ---

constexpr auto cli_parse_record(std::type_identity<List>) {
  return describe("list")
      .about("List active perches. Default: shows only online perches. Use --all to include offline, --offline for "
             "offline-only, --here to filter by current repo (matched via info.json.project_history overlap)")
      .fields(CLI_PARSE_OPTION(all)
                  .help("Include offline perches alongside online ones"),
              CLI_PARSE_OPTION(offline)
                  .conflicts_with("all")
                  .help("Show only offline perches (mutually exclusive with --all)"),
              CLI_PARSE_OPTION(here)
                  .help("Filter perches by current-cwd repo-name overlap (project_history)"));
}

constexpr auto cli_parse_record(std::type_identity<Whoami>) {
  return describe("whoami")
      .about("Identify which active perch belongs to this session");
}

constexpr auto cli_parse_record(std::type_identity<Stop>) {
  return describe("stop")
      .about("Stop a perch or all perches")
      .fields(CLI_PARSE_POSITIONAL(id),
              CLI_PARSE_OPTION(all));
}

constexpr auto cli_parse_record(std::type_identity<CleanupSession>) {
  return describe("cleanup-session")
      .about("Clean up a session")
      .fields(CLI_PARSE_POSITIONAL(session_id));
}

constexpr auto cli_parse_record(std::type_identity<GsdSetup>) {
  return describe("gsd-setup")
      .about("Set up GSD workflow");
}

constexpr auto cli_parse_record(std::type_identity<Reboot>) {
  return describe("reboot")
      .about("Reboot an agent")
      .fields(CLI_PARSE_POSITIONAL(id));
}

constexpr auto cli_parse_record(std::type_identity<Signoff>) {
  return describe("signoff")
      .about("Deprecated: use `live signoff` instead")
      .hidden()
      .fields(CLI_PARSE_POSITIONAL(id),
              CLI_PARSE_POSITIONAL(has_psyche));
}

constexpr auto cli_parse_record(std::type_identity<Stash>) {
  return describe("stash")
      .about("Deprecated: use signoff instead")
      .hidden()
      .fields(CLI_PARSE_POSITIONAL(id),
              CLI_PARSE_POSITIONAL(has_psyche));
}

constexpr auto cli_parse_record(std::type_identity<SessionResume>) {
  return describe("session-resume")
      .about("Resume a session");
}

constexpr auto cli_parse_record(std::type_identity<PluginSessionStart>) {
  return describe("plugin-session-start")
      .about("Plugin SessionStart hook handler (env var injection + session-resume)");
}

constexpr auto cli_parse_record(std::type_identity<ListWorking>) {
  return describe("list-working")
      .about("List active working perches")
      .fields(CLI_PARSE_POSITIONAL(self_id));
}

constexpr auto cli_parse_record(std::type_identity<Doctor>) {
  return describe("doctor")
      .about("Run diagnostic checks on vesk/kiv health")
      .fields(CLI_PARSE_OPTION(fix)
                  .help("Auto-fix issues (clean stale perches, registry entries)"));
}

// --- live ---

constexpr auto cli_parse_record(std::type_identity<Live>) {
  return describe("live")
      .about("Live agent subcommands")
      .fields(CLI_PARSE_SUBCOMMANDS(command));
}

// --- alarm, hook and wrapper ---

constexpr auto cli_parse_record(std::type_identity<NewAlarm>) {
  return describe("new-alarm")
      .about("Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse subcommand; relocated under "
             "$VESK because the Self listener owns firing. See Phase 18.7)")
      .fields(CLI_PARSE_POSITIONAL(self_id),
              CLI_PARSE_POSITIONAL(time_spec),
              CLI_PARSE_OPTION(message_file)
                  .help("Optional path to a file whose contents are used as the alarm body. Takes precedence "
                        "over stdin when set. Positional message args still win over both (MSYS-safe "
                        "transports, D-14)"),
              CLI_PARSE_POSITIONAL(message).rest_of_line());
}

constexpr auto cli_parse_record(std::type_identity<VersionRemind>) {
  return describe("version-remind")
      .about("DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 due to infinite-loop "
             "risk (sentinel rollback → next Stop fires immediately → loop). Subcommand retained for any in-flight "
             "invocations from older block payloads; do NOT advertise. Future cleanup: full removal in a later "
             "milestone")
      .hidden()
      .fields(CLI_PARSE_POSITIONAL(old)
                  .help("The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the "
                        "`old` value from the <kiv-version-changelog> block Claude received — the subcommand "
                        "has no way to infer it otherwise"));
}

constexpr auto cli_parse_record(std::type_identity<HookSubagentStart>) {
  return describe("hook-subagent-start")
      .about("Hidden: SubagentStart hook handler (reads stdin JSON)")
      .hidden();
}

constexpr auto cli_parse_record(std::type_identity<HookSubagentStop>) {
  return describe("hook-subagent-stop")
      .about("Hidden: SubagentStop hook handler (reads stdin JSON)")
      .hidden();
}

constexpr auto cli_parse_record(std::type_identity<PsycheWrapper>) {
  return describe("_psyche-wrapper")
      .about("Hidden: Psyche wrapper loop (spawned by live start)")
      .hidden()
      .fields(CLI_PARSE_POSITIONAL(self_id),
              CLI_PARSE_POSITIONAL(period).required(),
              CLI_PARSE_POSITIONAL(gen).required(),
              CLI_PARSE_POSITIONAL(session_name));
}

constexpr auto cli_parse_record(std::type_identity<SpineWrapper>) {
  return describe("_spine-wrapper")
      .about("Hidden: Spine wrapper loop (spawned by boot-spine)")
      .hidden()
      .fields(CLI_PARSE_POSITIONAL(spine_id),
              CLI_PARSE_POSITIONAL(touch_id));
}

constexpr auto cli_parse_record(std::type_identity<TouchWrapper>) {
  return describe("_touch-wrapper")
      .about("Hidden: Touch health-check loop (spawned by Spine wrapper)")
      .hidden()
      .fields(CLI_PARSE_POSITIONAL(spine_id),
              CLI_PARSE_POSITIONAL(touch_id));
}

constexpr auto cli_parse_record(std::type_identity<HookCheck>) {
  return describe("hook-check")
      .about("Hidden: PreToolUse hook handler (reads stdin JSON)")
      .hidden();
}

constexpr auto cli_parse_record(std::type_identity<HookIdle>) {
  return describe("hook-idle")
      .about("Hidden: Notification|idle_prompt hook handler (reads stdin JSON)")
      .hidden();
}

constexpr auto cli_parse_record(std::type_identity<HookPrompt>) {
  return describe("hook-prompt")
      .about("Hidden: UserPromptSubmit hook handler (reads stdin JSON)")
      .hidden();
}

constexpr auto cli_parse_record(std::type_identity<EchoCommune>) {
  return describe("_echo-commune")
      .about("Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)")
      .hidden()
      .fields(CLI_PARSE_OPTION(force)
                  .help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
                        "`VESK_ECHO_COMMUNE` recursion guard and the `--no-session-persistence` invariant "
                        "unconditionally. Defaults to false so the existing Stop-hook and cadence callers stay "
                        "backward compatible"),
              CLI_PARSE_OPTION(forward_to_self)
                  .help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
                        "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the existing "
                        "Psyche-bundle delivery. Defaults to false so cadence + Stop-hook fires stay Psyche-only"),
              CLI_PARSE_POSITIONAL(session_uuid),
              CLI_PARSE_POSITIONAL(self_id),
              CLI_PARSE_POSITIONAL(psyche_id));
}

// --- the root ---

constexpr auto cli_parse_record(std::type_identity<Cli>) {
  return describe("vesk")
      .about("Carrier vesk messaging for Claude Code")
      .version("1.10.14")
      .help_if_empty()
      .fields(CLI_PARSE_SUBCOMMANDS(command));
}

}  // namespace vesk
// clang-format on
