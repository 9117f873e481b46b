# elvish completion for vesk. The candidates come from `vesk-completions __complete WORDS...`, which reads
# the words before the cursor with vesk's own parser and prints one candidate a line (a tab before its
# description), then ":DIRECTIVE" (a sum of: 1 offer nothing, 2 no space after the word, 4 no file
# names). Set VESK_COMPLETION_LOG to a file name to have each request and its answer appended to it.
#
# Saved as vesk.elv in a directory of modules (~/.config/elvish/lib, or share/elvish/lib of a
# prefix), it is loaded by `use vesk` in rc.elv.

set edit:completion:arg-completer['vesk'] = {|@words|
  use re
  use str
  # Nothing when the program cannot be run or fails.
  var out = []
  try {
    set out = [(e:vesk-completions __complete $@words 2>/dev/null)]
  } catch {
  }
  var directive = 1
  if (> (count $out) 0) {
    set directive = (str:trim-prefix $out[-1] ':')
    set out = $out[..-1]
    if (!=s $E:VESK_COMPLETION_LOG '') {
      print 'words: '(str:join ' ' $words)"\n" >> $E:VESK_COMPLETION_LOG
      for line $out {
        print $line"\n" >> $E:VESK_COMPLETION_LOG
      }
      print ':'$directive"\n" >> $E:VESK_COMPLETION_LOG
    }
  }
  # A blank after the word taken, unless the directive says otherwise.
  var suffix = ' '
  if (>= (% $directive 4) 2) {
    set suffix = ''
  }
  if (== (% $directive 2) 1) {
    # The words do not parse: nothing.
  } elif (> (count $out) 0) {
    for line $out {
      var parts = [(str:split &max=2 "\t" $line)]
      var display = $parts[0]
      if (== (count $parts) 2) {
        set display = $parts[0]' ('$parts[1]')'
      }
      edit:complex-candidate $parts[0] &display=$display &code-suffix=$suffix
    }
  } elif (< (% $directive 8) 4) {
    # File names, also for the value after "--opt=".
    var typed = $words[-1]
    var prefix = ''
    if (re:match '^-[^=]*=' $typed) {
      set prefix = (re:find '^-[^=]*=' $typed)[text]
    }
    for file [(edit:complete-filename (str:trim-prefix $typed $prefix))] {
      edit:complex-candidate $prefix$file[stem] &display=$prefix$file[stem] &code-suffix=$file[code-suffix]
    }
  }
}
