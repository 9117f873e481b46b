/*
 * Describes commands as constexpr data: each specialization of kRecord chains builder calls that
 * return changed copies, and ends as a RecordDef whose tuple holds one entry per listed field. The
 * declaring code reads that tuple in order to build the arguments and the group, so a member
 * without a row gets no argument. Which subcommands exist, and in what order, comes from the
 * alternatives of the union's Variant, so a table here adds no command until its record is an
 * alternative there. A specialization has to be visible before the first use of kRecord for its
 * record, which would otherwise pick the Undescribed primary.
 */
#pragma once
// vesk's command grammar: one table per record, in declaration order.
//
// A row names the field and how it is given: CLI_POSITIONAL (placed by its order among the
// positionals) or CLI_OPTION (a long option, the field name in kebab case; every boolean is one, a
// flag). Ids, value names, requirements, value types and actions are derived from the field (see
// fields.hpp). Texts are vesk's own and are quoted exactly. The declarations they give are worked out
// by declaration.hpp, in one place (src/cli/declaration.cpp), and checked there once.

#include "cli_parse/cli/fields.hpp"
#include "cli_parse/cli/records.hpp"
#include "cli_parse/cmdline/command.hpp"

// One token serves as both the argument id and the member pointer, so the two cannot drift apart,
// and renaming the member changes the command line's names too. CLI_POSITIONAL(live::Fork, new_id)
// gives id "new_id" and value name "NEW_ID", with no long name.
#define CLI_POSITIONAL(Record, name) ::vesk::fields::positional<#name>(&Record::name)
// Differs from the positional form in the Given value, which makes arg() add a long name.
// CLI_OPTION(Send, reply_to) gives id "reply_to", value name "REPLY_TO" and long name "reply-to".
// The id keeps its underscore, and that is the spelling conflicts_with needs.
#define CLI_OPTION(Record, name) ::vesk::fields::option<#name>(&Record::name)
// Makes a SubcommandsField, which arg_of turns into an empty tuple. The row therefore counts in
// kFieldCount but not in kArgCount, and it sets kHasSubcommands, which makes declare nest the
// union's own commands and require one of them.
#define CLI_SUBCOMMANDS(Record, name) ::vesk::fields::subcommands<#name>(&Record::name)

// The tables are laid out by hand, a row per field.
// clang-format off
namespace vesk::fields {

// --- live: lifecycle ---

template <>
inline constexpr auto kRecord<live::Start> = record<live::Start>("Start", "start")
    .about("Start a live agent")
    .with_fields(CLI_POSITIONAL(live::Start, id),
                 CLI_OPTION(live::Start, period));

// The live:: qualifier selects the type: a plain Stop here would name the top-level record, which
// has its own table below with the same "Stop" and "stop". The table declares no conflict between
// id and --all, so code that receives the record has to settle what both together mean.
template <>
inline constexpr auto kRecord<live::Stop> = record<live::Stop>("Stop", "stop")
    .about("Stop a live agent or all live agents")
    .with_fields(CLI_POSITIONAL(live::Stop, id),
                 CLI_OPTION(live::Stop, all));

// conflicts_with takes an argument id, which is the field name "all", not the spelling "--all". It
// is a plain string, so the compiler will not catch it if the member is renamed. The conflict is
// written on the offline row alone, and here has none, so it can be combined with either.
template <>
inline constexpr auto kRecord<live::List> = record<live::List>("List", "list")
    .about("List live agents. Default: shows only online agents. Use --all to include offline, --offline for "
           "offline-only, --here to filter by current repo")
    .with_fields(CLI_OPTION(live::List, all)
                     .help("Include offline live agents alongside online ones"),
                 CLI_OPTION(live::List, offline)
                     .conflicts_with("all")
                     .help("Show only offline live agents (mutually exclusive with --all)"),
                 CLI_OPTION(live::List, here)
                     .help("Filter live agents by current-cwd repo-name overlap (project_history)"));

// --- live: psyche and context ---

template <>
inline constexpr auto kRecord<live::Commune> = record<live::Commune>("Commune", "commune")
    .about("Send a communal update (reads message body from stdin)")
    .with_fields(CLI_POSITIONAL(live::Commune, self_id));

// The subcommand name is written out by hand and is not derived from the record name, unlike the
// long names of options. The first string, "PulseWait", also becomes the name of the argument
// group in kGroups.
template <>
inline constexpr auto kRecord<live::PulseWait> = record<live::PulseWait>("PulseWait", "pulse-wait")
    .about("Wait for a pulse")
    .with_fields(CLI_POSITIONAL(live::PulseWait, seconds));

// Without with_fields the tuple stays empty, so kFieldCount is 0 and declare adds neither a group
// nor arguments to this command.
template <>
inline constexpr auto kRecord<live::ListPsyches> = record<live::ListPsyches>("ListPsyches", "list-psyches")
    .about("List psyche processes");

// Row order is the word order: the first positional word goes to self_id and the second to
// summary. Swapping the rows still compiles but changes what existing command lines mean.
template <>
inline constexpr auto kRecord<live::ContextSave> = record<live::ContextSave>("ContextSave", "context-save")
    .about("Save context for a live agent")
    .with_fields(CLI_POSITIONAL(live::ContextSave, self_id),
                 CLI_POSITIONAL(live::ContextSave, summary));

// kSubcommandName copies this name into an array of exactly 15 characters with no terminating NUL,
// so subcommand_name has to return it with an explicit length.
template <>
inline constexpr auto kRecord<live::PsycheDownload> = record<live::PsycheDownload>("PsycheDownload", "psyche-download")
    .about("Download psyche state")
    .with_fields(CLI_POSITIONAL(live::PsycheDownload, self_id));

// Looks the same as its neighbour but cannot be shared, since the table is looked up by record
// type. Without it kRecord would yield Undescribed, which has no kFieldCount, and declare would
// not compile for this record.
template <>
inline constexpr auto kRecord<live::ClearPsyche> = record<live::ClearPsyche>("ClearPsyche", "clear-psyche")
    .about("Clear psyche state")
    .with_fields(CLI_POSITIONAL(live::ClearPsyche, self_id));

// --- live: lifecycle (continued) ---

template <>
inline constexpr auto kRecord<live::Revive> = record<live::Revive>("Revive", "revive")
    .about("Revive a live agent")
    .with_fields(CLI_POSITIONAL(live::Revive, id),
                 CLI_OPTION(live::Revive, period));

// With a single row, kFieldCount and kArgCount are both 1, so declare adds one argument and a
// group "BootSpine" whose one member is "id".
template <>
inline constexpr auto kRecord<live::BootSpine> = record<live::BootSpine>("BootSpine", "boot-spine")
    .about("Start the Spine supervisor")
    .with_fields(CLI_POSITIONAL(live::BootSpine, id));

// short_name adds -m beside --message; a short_letter of 0, the default, means no short option.
// The message row takes no place among the positionals, so id stays first and has_psyche second
// wherever the option row stands.
template <>
inline constexpr auto kRecord<live::Signoff> = record<live::Signoff>("Signoff", "signoff")
    .about("Graceful signoff with INIT_SIGNOFF")
    .with_fields(CLI_POSITIONAL(live::Signoff, id),
                 CLI_POSITIONAL(live::Signoff, has_psyche),
                 CLI_OPTION(live::Signoff, message)
                     .short_name('m')
                     .help("Optional final commune message bundled with signoff"));

// Here message is a positional, while live::Signoff takes a member of that name as an option. The
// row decides this, not the name, so amend-signoff has no --message and expects the text as its
// second word.
template <>
inline constexpr auto kRecord<live::AmendSignoff> = record<live::AmendSignoff>("AmendSignoff", "amend-signoff")
    .about("Amend Psyche context after signoff with additional notes")
    .with_fields(CLI_POSITIONAL(live::AmendSignoff, self_id),
                 CLI_POSITIONAL(live::AmendSignoff, message));

// The conditions on both ids appear in the help and about texts only; arg() passes them on as text
// and makes no parser check from them. The source id comes before the new one, so exchanging these
// rows would reverse the direction of the copy for existing callers.
template <>
inline constexpr auto kRecord<live::Fork> = record<live::Fork>("Fork", "fork")
    .about("Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
           "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are validated against "
           "id_validate regex")
    .with_fields(CLI_POSITIONAL(live::Fork, src)
                     .help("Source agent ID — must have an existing context file in psyches/tracked/"),
                 CLI_POSITIONAL(live::Fork, new_id)
                     .help("New agent ID — must not already have an veskery perch"),
                 CLI_OPTION(live::Fork, period));

// The escaped quotes and the backquotes are part of the text shown to the user. Adjacent literals
// join with nothing between them, so each piece has to carry its own space at the break.
template <>
inline constexpr auto kRecord<live::PickSpec> = record<live::PickSpec>("PickSpec", "pick-spec")
    .about("Build an AskUserQuestion-ready JSON spec for /kiv:live no-arg picker. Without --resolve, emits an "
           "`auto`/`pick`/`prompt-new` spec based on project-local repo history. With --resolve <name>, emits a "
           "`resolve` spec describing cross-repo collision state for that name")
    .with_fields(CLI_OPTION(live::PickSpec, resolve)
                     .help("Resolve a user-typed agent name against project + veskery state. When set, output kind "
                           "is \"resolve\" instead of auto/pick/prompt-new"));

// --- listener and delivery ---

template <>
inline constexpr auto kRecord<Setup> = record<Setup>("Setup", "setup")
    .about("Register a perch (listener inbox)")
    .with_fields(CLI_POSITIONAL(Setup, id),
                 CLI_POSITIONAL(Setup, mode).default_value("listen"));

// default_value stores text, even for timeout, and sets has_default, so a type that declares a
// requirement gets required(false). With `poll a`, id is "a", mode falls back to "listen" and
// timeout to "500". The help for timeout repeats 500 by hand, so both places have to change
// together.
template <>
inline constexpr auto kRecord<Poll> = record<Poll>("Poll", "poll")
    .about("Poll for incoming messages")
    .with_fields(CLI_POSITIONAL(Poll, id),
                 CLI_POSITIONAL(Poll, mode).default_value("listen"),
                 CLI_OPTION(Poll, setup),
                 CLI_OPTION(Poll, live),
                 CLI_OPTION(Poll, psyche),
                 CLI_OPTION(Poll, timeout)
                     .help("TCP accept timeout in milliseconds (default: 500)")
                     .default_value("500"),
                 CLI_OPTION(Poll, session_id)
                     .help("Use this session ID instead of generating one (accepts Claude Code UUID)"),
                 CLI_OPTION(Poll, pulse_interval)
                     .help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no "
                           "message"),
                 CLI_OPTION(Poll, once)
                     .help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). "
                           "Default behavior is stream mode (long-running, one <EVENT> line per delivery)"));

// alias_name holds one name, so a second alias() call would replace "deliver" rather than add to
// it. declare passes the alias by its address inside this table, which works because the table is
// a constant with static storage.
template <>
inline constexpr auto kRecord<Send> = record<Send>("Send", "send")
    .about("Send a message to a target perch (fire-and-forget)")
    .alias("deliver")
    .with_fields(CLI_POSITIONAL(Send, target),
                 CLI_POSITIONAL(Send, from),
                 CLI_OPTION(Send, reply_to)
                     .help("Reply to a sender (formerly standalone reply command)"),
                 CLI_OPTION(Send, deferred)
                     .help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"));

// The alias is also spelled out in the about text, so changing one means changing the other.
// Target and sender come in the same order as for Send.
template <>
inline constexpr auto kRecord<Ring> = record<Ring>("Ring", "ring")
    .about("Send a message and wait for reply (alias: ask)")
    .alias("ask")
    .with_fields(CLI_POSITIONAL(Ring, target),
                 CLI_POSITIONAL(Ring, from));

// hide() sets a flag and removes nothing: declare still gives the command its group and both
// arguments before it marks it hidden, so existing callers can still use it.
template <>
inline constexpr auto kRecord<Reply> = record<Reply>("Reply", "reply")
    .about("Deprecated: use `send --reply-to` instead")
    .hide()
    .with_fields(CLI_POSITIONAL(Reply, sender),
                 CLI_POSITIONAL(Reply, my_id));

// --- perch and session housekeeping ---

template <>
inline constexpr auto kRecord<List> = record<List>("List", "list")
    .about("List active perches. Default: shows only online perches. Use --all to include offline, --offline for "
           "offline-only, --here to filter by current repo (matched via info.json.project_history overlap)")
    .with_fields(CLI_OPTION(List, all)
                     .help("Include offline perches alongside online ones"),
                 CLI_OPTION(List, offline)
                     .conflicts_with("all")
                     .help("Show only offline perches (mutually exclusive with --all)"),
                 CLI_OPTION(List, here)
                     .help("Filter perches by current-cwd repo-name overlap (project_history)"));

// The type stays RecordDef<Whoami> because with_fields, which returns a type with the field types
// added, is not called. This is why the tables are declared auto: their types differ from record
// to record.
template <>
inline constexpr auto kRecord<Whoami> = record<Whoami>("Whoami", "whoami")
    .about("Identify which active perch belongs to this session");

// Has the same rows as live::Stop but is a separate table, so a change to one does not reach the
// other.
template <>
inline constexpr auto kRecord<Stop> = record<Stop>("Stop", "stop")
    .about("Stop a perch or all perches")
    .with_fields(CLI_POSITIONAL(Stop, id),
                 CLI_OPTION(Stop, all));

// The session id is a bare word here, whereas Poll takes it as --session-id.
template <>
inline constexpr auto kRecord<CleanupSession> = record<CleanupSession>("CleanupSession", "cleanup-session")
    .about("Clean up a session")
    .with_fields(CLI_POSITIONAL(CleanupSession, session_id));

template <>
inline constexpr auto kRecord<GsdSetup> = record<GsdSetup>("GsdSetup", "gsd-setup")
    .about("Set up GSD workflow");

template <>
inline constexpr auto kRecord<Reboot> = record<Reboot>("Reboot", "reboot")
    .about("Reboot an agent")
    .with_fields(CLI_POSITIONAL(Reboot, id));

// Unlike live::Signoff it has no message row, so neither -m nor --message is declared for this
// form.
template <>
inline constexpr auto kRecord<Signoff> = record<Signoff>("Signoff", "signoff")
    .about("Deprecated: use `live signoff` instead")
    .hide()
    .with_fields(CLI_POSITIONAL(Signoff, id),
                 CLI_POSITIONAL(Signoff, has_psyche));

// A record of its own rather than an alias of Signoff, so it keeps its own type, about text and
// group name even though the rows match.
template <>
inline constexpr auto kRecord<Stash> = record<Stash>("Stash", "stash")
    .about("Deprecated: use signoff instead")
    .hide()
    .with_fields(CLI_POSITIONAL(Stash, id),
                 CLI_POSITIONAL(Stash, has_psyche));

template <>
inline constexpr auto kRecord<SessionResume> = record<SessionResume>("SessionResume", "session-resume")
    .about("Resume a session");

template <>
inline constexpr auto kRecord<PluginSessionStart> = record<PluginSessionStart>("PluginSessionStart",
                                                                                 "plugin-session-start")
    .about("Plugin SessionStart hook handler (env var injection + session-resume)");

// The value name is SELF_ID, derived from the member, so renaming the member would also change
// what the help calls this word.
template <>
inline constexpr auto kRecord<ListWorking> = record<ListWorking>("ListWorking", "list-working")
    .about("List active working perches")
    .with_fields(CLI_POSITIONAL(ListWorking, self_id));

// The switch is a long option with no short letter, so --fix has to be written out.
template <>
inline constexpr auto kRecord<Doctor> = record<Doctor>("Doctor", "doctor")
    .about("Run diagnostic checks on vesk/kiv health")
    .with_fields(CLI_OPTION(Doctor, fix)
                     .help("Auto-fix issues (clean stale perches, registry entries)"));

// --- live ---

template <>
inline constexpr auto kRecord<Live> = record<Live>("Live", "live")
    .about("Live agent subcommands")
    .with_fields(CLI_SUBCOMMANDS(Live, command));

// --- alarm, hook and wrapper ---

template <>
inline constexpr auto kRecord<NewAlarm> = record<NewAlarm>("NewAlarm", "new-alarm")
    .about("Schedule a one-shot timed reminder (formerly the live-scoped timed-pulse subcommand; relocated under "
           "$VESK because the Self listener owns firing. See Phase 18.7)")
    .with_fields(CLI_POSITIONAL(NewAlarm, self_id),
                 CLI_POSITIONAL(NewAlarm, time_spec),
                 CLI_OPTION(NewAlarm, message_file)
                     .help("Optional path to a file whose contents are used as the alarm body. Takes precedence "
                           "over stdin when set. Positional message args still win over both (MSYS-safe "
                           "transports, D-14)"),
                 CLI_POSITIONAL(NewAlarm, message));

// The demand that the value match the changelog block is help text, not a parser check; a
// different version would still be accepted as a word.
template <>
inline constexpr auto kRecord<VersionRemind> = record<VersionRemind>("VersionRemind", "version-remind")
    .about("DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 due to infinite-loop "
           "risk (sentinel rollback → next Stop fires immediately → loop). Subcommand retained for any in-flight "
           "invocations from older block payloads; do NOT advertise. Future cleanup: full removal in a later "
           "milestone")
    .hide()
    .with_fields(CLI_POSITIONAL(VersionRemind, old)
                     .help("The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the "
                           "`old` value from the <kiv-version-changelog> block Claude received — the subcommand "
                           "has no way to infer it otherwise"));

// No rows, because the about text says the input arrives as JSON on stdin. about() and hide() each
// change one member of a copy, so their order does not matter.
template <>
inline constexpr auto kRecord<HookSubagentStart> = record<HookSubagentStart>("HookSubagentStart",
                                                                               "hook-subagent-start")
    .about("Hidden: SubagentStart hook handler (reads stdin JSON)")
    .hide();

template <>
inline constexpr auto kRecord<HookSubagentStop> = record<HookSubagentStop>("HookSubagentStop", "hook-subagent-stop")
    .about("Hidden: SubagentStop hook handler (reads stdin JSON)")
    .hide();

// The leading underscore is part of the name a caller has to type. The four words are told apart
// by position alone: `_psyche-wrapper a 5 1 s` gives self_id "a", period "5", gen "1" and
// session_name "s". Period is an option in Start, Revive and Fork but a bare word here, so
// whatever spawns this command must keep the order.
template <>
inline constexpr auto kRecord<PsycheWrapper> = record<PsycheWrapper>("PsycheWrapper", "_psyche-wrapper")
    .about("Hidden: Psyche wrapper loop (spawned by live start)")
    .hide()
    .with_fields(CLI_POSITIONAL(PsycheWrapper, self_id),
                 CLI_POSITIONAL(PsycheWrapper, period),
                 CLI_POSITIONAL(PsycheWrapper, gen),
                 CLI_POSITIONAL(PsycheWrapper, session_name));

// Takes the same two ids in the same order as TouchWrapper; reordering one table alone would leave
// the pair inconsistent for their callers.
template <>
inline constexpr auto kRecord<SpineWrapper> = record<SpineWrapper>("SpineWrapper", "_spine-wrapper")
    .about("Hidden: Spine wrapper loop (spawned by boot-spine)")
    .hide()
    .with_fields(CLI_POSITIONAL(SpineWrapper, spine_id),
                 CLI_POSITIONAL(SpineWrapper, touch_id));

template <>
inline constexpr auto kRecord<TouchWrapper> = record<TouchWrapper>("TouchWrapper", "_touch-wrapper")
    .about("Hidden: Touch health-check loop (spawned by Spine wrapper)")
    .hide()
    .with_fields(CLI_POSITIONAL(TouchWrapper, spine_id),
                 CLI_POSITIONAL(TouchWrapper, touch_id));

template <>
inline constexpr auto kRecord<HookCheck> = record<HookCheck>("HookCheck", "hook-check")
    .about("Hidden: PreToolUse hook handler (reads stdin JSON)")
    .hide();

// The bar in the about text is an ordinary character of the string and has no meaning to the
// grammar.
template <>
inline constexpr auto kRecord<HookIdle> = record<HookIdle>("HookIdle", "hook-idle")
    .about("Hidden: Notification|idle_prompt hook handler (reads stdin JSON)")
    .hide();

// Like the other hook handlers it declares no arguments, so an extra word after the name has no
// argument to land in.
template <>
inline constexpr auto kRecord<HookPrompt> = record<HookPrompt>("HookPrompt", "hook-prompt")
    .about("Hidden: UserPromptSubmit hook handler (reads stdin JSON)")
    .hide();

// The options come first in the table, but positions are counted among positionals alone:
// session_uuid is the third row and still the first bare word. In `_echo-commune --force u s p`, u
// is session_uuid, s is self_id and p is psyche_id. forward_to_self is given as --forward-to-self.
template <>
inline constexpr auto kRecord<EchoCommune> = record<EchoCommune>("EchoCommune", "_echo-commune")
    .about("Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)")
    .hide()
    .with_fields(CLI_OPTION(EchoCommune, force)
                     .help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
                           "`VESK_ECHO_COMMUNE` recursion guard and the `--no-session-persistence` invariant "
                           "unconditionally. Defaults to false so the existing Stop-hook and cadence callers stay "
                           "backward compatible"),
                 CLI_OPTION(EchoCommune, forward_to_self)
                     .help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT "
                           "type=\"echo_commune\" ...>` envelope to Self's inbox in addition to the existing "
                           "Psyche-bundle delivery. Defaults to false so cadence + Stop-hook fires stay Psyche-only"),
                 CLI_POSITIONAL(EchoCommune, session_uuid),
                 CLI_POSITIONAL(EchoCommune, self_id),
                 CLI_POSITIONAL(EchoCommune, psyche_id));

}  // namespace vesk::fields
// clang-format on

#undef CLI_POSITIONAL
#undef CLI_OPTION
#undef CLI_SUBCOMMANDS
