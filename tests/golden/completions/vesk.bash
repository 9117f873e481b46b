# bash completion for vesk                                 -*- shell-script -*-
#
# The candidates come from `vesk-completions __completeNoDesc WORDS...`, which reads the words before
# the cursor with vesk's own parser and prints one candidate a line, then ":DIRECTIVE" (a sum of: 1
# offer nothing, 2 no space after the word, 4 no file names). Set VESK_COMPLETION_LOG to a file name to
# have each request and its answer appended to it.

# Splits $1 into words as the shell would pass them to a command, appending them to the caller's
# `words`: at blanks that are not quoted, with quotes and backslashes taken away. The last word is
# always appended, empty after a trailing blank.
_vesk_words() {
  local text=$1 c quote="" word="" started=0
  local -i i
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    if [[ $quote == "'" ]]; then
      if [[ $c == "'" ]]; then quote=""; else word+=$c; fi
    elif [[ $quote == '"' ]]; then
      if [[ $c == '"' ]]; then
        quote=""
      elif [[ $c == "\\" && ${text:i+1:1} == [\"\\\$\`] ]]; then
        word+=${text:i+1:1}
        ((++i))
      else
        word+=$c
      fi
    elif [[ $c == [\"\'] ]]; then
      quote=$c started=1
    elif [[ $c == "\\" ]]; then
      [[ ${text:i+1:1} == $'\n' ]] || word+=${text:i+1:1} started=1
      ((++i))
    elif [[ $c == [[:space:]] ]]; then
      ((started)) && words+=("$word")
      word="" started=0
    else
      word+=$c started=1
    fi
  done
  words+=("$word")
}

_vesk() {
  local typed whole strip out line directive=0
  local -a words=() candidates=()
  # The part of the word under the cursor that readline replaces ($2: after the last of
  # COMP_WORDBREAKS, such as ":", "=" or "@", and after an opening quote), unquoted.
  _vesk_words "${2-}"
  typed=${words[-1]}
  # The words up to the cursor, rebuilt from the line: COMP_WORDS is split at COMP_WORDBREAKS as well
  # and keeps the quotes, so it is not what vesk would get.
  words=()
  _vesk_words "${COMP_LINE:0:COMP_POINT}"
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
