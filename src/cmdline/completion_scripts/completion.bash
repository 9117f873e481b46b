# bash completion for @PROGRAM@                                 -*- shell-script -*-
#
# The candidates come from `@COMMAND@ __completeNoDesc WORDS...`, which reads the words before
# the cursor with @PROGRAM@'s own parser and prints one candidate a line, then ":DIRECTIVE" (a sum of: 1
# offer nothing, 2 no space after the word, 4 no file names). Set @LOG_VARIABLE@ to a file name to
# have each request and its answer appended to it.
@HINTS@
# Without a candidate, a directive of 8 offers directory names in place of file names, 64 commands, 128
# host names and 256 user names.
@END@

# Splits $1 into words as the shell would pass them to a command, appending them to the caller's
# `words`: at blanks that are not quoted, with quotes and backslashes taken away. The last word is
# always appended, empty after a trailing blank.
_@IDENTIFIER@_words() {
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

_@IDENTIFIER@() {
  local typed whole strip out line directive=0
  local -a words=() candidates=()
  # The part of the word under the cursor that readline replaces ($2: after the last of
  # COMP_WORDBREAKS, such as ":", "=" or "@", and after an opening quote), unquoted.
  _@IDENTIFIER@_words "${2-}"
  typed=${words[-1]}
  # The words up to the cursor, rebuilt from the line: COMP_WORDS is split at COMP_WORDBREAKS as well
  # and keeps the quotes, so it is not what @PROGRAM@ would get.
  words=()
  _@IDENTIFIER@_words "${COMP_LINE:0:COMP_POINT}"
  whole=${words[-1]}
  strip=${whole:0:${#whole}-${#typed}}

  out=$(@COMMAND@ __completeNoDesc "${words[@]}" 2>/dev/null) || return 0
  if [[ -n ${@LOG_VARIABLE@-} ]]; then
    printf 'words: %s\n%s\n' "${words[*]}" "$out" >>"$@LOG_VARIABLE@"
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
@HINTS@
  elif ((directive & 8)); then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -d -- "$typed")
  elif ((directive & 64)); then
    mapfile -t COMPREPLY < <(compgen -c -- "$typed" | sort -u)
  elif ((directive & 128)); then
    mapfile -t COMPREPLY < <(compgen -A hostname -- "$typed")
  elif ((directive & 256)); then
    mapfile -t COMPREPLY < <(compgen -u -- "$typed")
@END@
  elif ((!(directive & 4))); then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$typed")
  fi
  if ((directive & 2)); then compopt -o nospace 2>/dev/null; fi
  return 0
}

complete -F _@IDENTIFIER@ @PROGRAM@
