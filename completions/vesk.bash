# bash completion for vesk                                 -*- shell-script -*-
#
# The candidates come from `vesk-completions __completeNoDesc WORDS...`, which reads the words before
# the cursor with vesk's own parser and prints one candidate a line, then ":DIRECTIVE" (a sum of: 1
# offer nothing, 2 no space after the word, 4 no file names). Set VESK_COMPLETION_LOG to a file name to
# have each request and its answer appended to it.

_vesk() {
  local i word typed whole strip out line directive=0
  local -a words=() candidates=()
  # Readline splits "--opt=value" at "=": join the pieces again, so that the program reads the words
  # that vesk would get.
  for ((i = 0; i <= COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if ((${#words[@]} > 1)) && [[ ${words[-1]} == -* ]] &&
      [[ $word == "=" || ${COMP_WORDS[i - 1]} == "=" ]]; then
      words[-1]+=$word
    else
      words+=("$word")
    fi
  done
  # The part of the word that readline replaces: after "=" when it split there.
  typed=${COMP_WORDS[COMP_CWORD]}
  [[ $typed == "=" ]] && typed=""
  whole=${words[-1]}
  strip=${whole:0:${#whole}-${#typed}}

  out=$(vesk-completions __completeNoDesc "${words[@]}" 2>/dev/null) || return 0
  if [[ -n ${VESK_COMPLETION_LOG-} ]]; then
    printf 'words: %s\n%s\n' "${words[*]}" "$out" >>"$VESK_COMPLETION_LOG"
  fi
  while IFS= read -r line; do
    case $line in
      :*) directive=${line#:} ;;
      *) candidates+=("${line#"$strip"}") ;;
    esac
  done <<<"$out"

  ((directive & 1)) && return 0
  if ((${#candidates[@]})); then
    COMPREPLY=("${candidates[@]}")
  elif ((!(directive & 4))); then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$typed")
  fi
  if ((directive & 2)); then compopt -o nospace 2>/dev/null; fi
  return 0
}

complete -F _vesk vesk
