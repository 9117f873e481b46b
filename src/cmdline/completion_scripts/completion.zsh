#compdef @PROGRAM@
#
# zsh completion for @PROGRAM@. The candidates come from `@COMMAND@ __complete WORDS...`, which reads
# the words before the cursor with @PROGRAM@'s own parser and prints one candidate a line (a tab before its
# description), then ":DIRECTIVE" (a sum of: 1 offer nothing, 2 no space after the word, 4 no file
# names). Set @LOG_VARIABLE@ to a file name to have each request and its answer appended to it.
@HINTS@
# Without a candidate, a directive of 8 offers directory names in place of file names, 64 commands, 128
# host names and 256 user names.
@END@

_@PROGRAM@() {
  local out line value directive=0
  local -a candidates
  out=$(@COMMAND@ __complete "${(@Q)words[1,CURRENT-1]}" "${(Q)PREFIX}" 2>/dev/null) || return 1
  if [[ -n ${@LOG_VARIABLE@-} ]]; then
    print -r -- "words: ${words[1,CURRENT]}"$'\n'"$out" >>$@LOG_VARIABLE@
  fi
  for line in "${(@f)out}"; do
    case $line in
      :*) directive=${line#:} ;;
      *)
        # _describe reads "value:description": a colon of the value is escaped.
        value=${${line%%$'\t'*}//:/\\:}
        if [[ $line == *$'\t'* ]]; then
          candidates+=("$value:${line#*$'\t'}")
        else
          candidates+=("$value")
        fi
        ;;
    esac
  done

  (( directive & 1 )) && return 1
  if (( $#candidates )); then
    if (( directive & 2 )); then
      _describe -t values '@PROGRAM@' candidates -S ''
    else
      _describe -t values '@PROGRAM@' candidates
    fi
@HINTS@
  elif (( directive & 456 )); then
    # The names the shell knows, also for the value after "--opt=".
    [[ $PREFIX == -* ]] && compset -P '*='
    if (( directive & 8 )); then
      _directories
    elif (( directive & 64 )); then
      _command_names -e
    elif (( directive & 128 )); then
      _hosts
    else
      _users
    fi
@END@
  elif (( !(directive & 4) )); then
    # File names, also for the value after "--opt=".
    [[ $PREFIX == -* ]] && compset -P '*='
    _files
  fi
}

if [[ ${zsh_eval_context[-1]} == loadautofunc ]]; then
  _@PROGRAM@ "$@"
else
  compdef _@PROGRAM@ @PROGRAM@
fi
