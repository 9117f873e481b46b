# fish completion for @PROGRAM@. The candidates come from `@COMMAND@ __complete WORDS...`, which reads
# the words before the cursor with @PROGRAM@'s own parser and prints one candidate a line (a tab before its
# description), then ":DIRECTIVE" (a sum of: 1 offer nothing, 2 no space after the word, 4 no file
# names). Set @LOG_VARIABLE@ to a file name to have each request and its answer appended to it.
@HINTS@
# Without a candidate, a directive of 8 offers directory names in place of file names, 64 commands, 128
# host names and 256 user names.
@END@
@HINTS@

# The names the shell knows for the value in $token, as the directive $directive asks (8, 64, 128 or
# 256), also for the value after "--opt=".
function __@IDENTIFIER@_shell_names -a directive token
    set -l prefix (string match -r -- '^-[^=]*=' $token)
    set -l value (string sub -s (math (string length -- "$prefix") + 1) -- $token)
    set -l names
    if test (math "bitand($directive, 8)") -ne 0
        set names (__fish_complete_directories $value)
    else if test (math "bitand($directive, 64)") -ne 0
        set names (complete -C "$value" | string match -r -- '^[^\t]*')
    else if test (math "bitand($directive, 128)") -ne 0
        set names (__fish_print_hostnames)
    else
        set names (__fish_complete_users)
    end
    for name in $names
        printf '%s%s\n' "$prefix" $name
    end
end
@END@

function __@IDENTIFIER@_complete
    # The word under the cursor without its quotes and backslashes, as the words before it come from
    # `commandline -opc` (an opening quote left open too).
    set -l token (commandline -ct | string unescape)
    set -l out (@COMMAND@ __complete (commandline -opc) $token 2>/dev/null); or return
    set -q out[1]; or return
    set -l directive (string replace -r '^:' '' -- $out[-1])
    set -e out[-1]
    if set -q @LOG_VARIABLE@[1]
        printf '%s\n' "words: "(string join ' ' -- (commandline -opc) $token) $out ":$directive" >>$@LOG_VARIABLE@
    end
    test (math "bitand($directive, 1)") -ne 0; and return
    if set -q out[1]
        printf '%s\n' $out
@HINTS@
    else if test (math "bitand($directive, 456)") -ne 0
        __@IDENTIFIER@_shell_names $directive $token
@END@
    else if test (math "bitand($directive, 4)") -eq 0
        # File names, also for the value after "--opt=".
        set -l prefix (string match -r -- '^-[^=]*=' $token)
        for path in (__fish_complete_path (string sub -s (math (string length -- "$prefix") + 1) -- $token))
            printf '%s%s\n' "$prefix" $path
        end
    end
end

complete -c @PROGRAM@ -f -k -a '(__@IDENTIFIER@_complete)'
