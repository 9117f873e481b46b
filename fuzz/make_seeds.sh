#!/usr/bin/env bash
# Rewrites fuzz/corpus/ from the command lines below: one file per line, its words joined by NUL (the
# fuzz target's word separator), without the program name. The first block are the conformance
# command lines; the rest are shapes at the edges of the grammar.
set -euo pipefail
cd "$(dirname "$0")"
rm -rf corpus
mkdir corpus
n=0
seed() {  # seed NAME WORD...
  local name=$1
  shift
  n=$((n + 1))
  local file
  file=$(printf 'corpus/%02d-%s' "$n" "$name")
  if (($# > 0)); then
    printf '%s' "$1" >"$file"
    shift
    for w in "$@"; do printf '\0%s' "$w" >>"$file"; done
  else
    : >"$file"
  fi
}

# The conformance command lines.
seed setup setup testid
seed setup-mode setup testid wait
seed poll poll myid
seed poll-flags poll myid listen --setup --live --psyche
seed poll-session poll myid --session-id abc-123-uuid
seed send send target from
seed send-no-from send target
seed send-reply-to send target --reply-to myid
seed send-deferred send target from --deferred
seed deliver deliver target from
seed ring ring target from
seed ring-no-from ring target
seed ask ask target from
seed reply reply sender myid
seed doctor doctor
seed doctor-fix doctor --fix
seed list list
seed stop stop myid
seed stop-all stop --all
seed cleanup cleanup-session
seed cleanup-id cleanup-session sess123
seed gsd-setup gsd-setup
seed reboot reboot myid
seed reboot-no-id reboot
seed stash stash myid
seed stash-psyche stash myid has_psyche
seed session-resume session-resume
seed live-start live start waffle
seed live-start-period live start waffle --period 600
seed live-stop live stop myid
seed live-stop-all live stop --all
seed live-list live list
seed live-commune live commune selfid
seed live-commune-no-id live commune
seed live-amend-signoff live amend-signoff dunmo extra work done
seed live-pulse-wait live pulse-wait 120
seed live-list-psyches live list-psyches
seed live-context-save live context-save selfid summary text
seed live-psyche-download live psyche-download selfid
seed live-clear-psyche live clear-psyche selfid
seed live-revive live revive myid
seed live-revive-period live revive myid --period 300
seed unknown foobar

# Edges: nothing, help and version, inline values, escapes, numbers, lists, hidden commands.
seed empty
seed empty-id setup ""
seed empty-subcommand "" setup
seed help help
seed help-live-start help live start
seed help-unknown help nosuch
seed help-flag live start --help
seed version --version
seed short-help-cluster -hV
seed escape-only --
seed dash setup -
seed inline-value poll myid --timeout=0 --pulse-interval=18446744073709551615
seed inline-empty poll myid --timeout=
seed overflow poll myid --timeout 18446744073709551616
seed u32-edge _psyche-wrapper self 1 4294967295 session
seed u32-overflow _psyche-wrapper self 1 4294967296 session
seed flag-value doctor --fix=true
seed repeated live start w --period 1 --period 2
seed conflict list --all --offline
seed short-message live signoff id yes -mbye
seed short-message-eq live signoff id -m=bye
seed new-alarm new-alarm self 10m --message-file /tmp/x hello -- --world
seed new-alarm-escaped new-alarm self 10m -- -x -y
seed echo-commune _echo-commune --force --forward-to-self uuid self psyche
seed fork live fork src new --period 5
seed pick-spec live pick-spec --resolve name
seed invalid-utf8 setup $'\xff\xfe'
seed invalid-utf8-path new-alarm s 1 --message-file $'\xff'
seed control-chars setup $'\x1b[31mred\x07'
seed c1-control $'\xc2\x9b31m'
seed triple-dash setup ---x
seed dash-eq setup -=
seed long-eq setup --=x

# Inputs the fuzzer once failed on, kept so that every run replays them.
seed found-c1-control-in-error $'\x9dp\xc2\x846a' "" $'\x97'
