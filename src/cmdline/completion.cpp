#include "cli_parse/cmdline/completion.hpp"

#include <cstddef>
#include <vector>

namespace cmdline {
namespace {

// The built-ins the parser adds, described as the help describes them.
constexpr std::string_view kHelpAbout = "Print help";
constexpr std::string_view kVersionAbout = "Print version";
constexpr std::string_view kHelpCommandAbout = "Print this message or the help of the given subcommand(s)";

// How a value is completed. The letters are what the scripts store.
enum class ValueKind : char {
  Path = 'f',   // file names
  Bool = 'b',   // true or false
  Other = 't',  // nothing to offer
};

ValueKind kind_of(ValueType type) {
  switch (type) {
    case ValueType::Path:
      return ValueKind::Path;
    case ValueType::Bool:
      return ValueKind::Bool;
    case ValueType::Text:
    case ValueType::U64:
    case ValueType::U32:
      break;
  }
  return ValueKind::Other;
}

// What the last positional takes: one word, several in a row, or every later word.
enum class Tail : char { Single, Many, Rest };

struct Candidate {
  std::string word;
  std::string description;
};

// A word that enters a subcommand, and the node it enters.
struct Entry {
  std::string_view word;
  std::size_t node;
};

struct ValueOption {
  std::string spelling;  // "--timeout" or "-m"
  ValueKind kind;
  std::string_view value_name;
};

struct Positional {
  ValueKind kind;
  std::string_view value_name;
};

// One command of the tree, flattened into what a script needs to follow and complete its words.
struct Node {
  std::vector<Entry> entries;          // names first, then aliases: the parser's order of lookup
  std::vector<Candidate> subcommands;  // the visible ones, by name
  bool help_command = false;           // "help" is the built-in subcommand here
  std::vector<Candidate> options;      // every spelling offered after a dash, built-ins included
  std::vector<ValueOption> value_options;
  std::vector<Positional> positionals;  // up to the first that takes several values
  Tail tail = Tail::Single;
};

// Texts go on one line: the scripts keep one candidate per line.
std::string one_line(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return out;
}

std::string option_description(const Arg& arg) {
  if (!arg.takes_value()) return one_line(arg.help());
  std::string text = "<" + std::string(arg.value_name()) + ">";
  if (!arg.help().empty()) text += " " + one_line(arg.help());
  return text;
}

void describe_arguments(const Command& cmd, Node& node) {
  bool long_help = true, short_help = true, long_version = true, short_version = true;
  for (const Arg& a : cmd.args()) {
    if (a.is_positional()) {
      if (node.tail != Tail::Single) continue;  // a positional taking several values takes all the rest
      node.positionals.push_back({kind_of(a.value_type()), a.value_name()});
      if (a.is_rest_of_line()) {
        node.tail = Tail::Rest;
      } else if (a.is_multiple()) {
        node.tail = Tail::Many;
      }
      continue;
    }
    std::string spellings[2];
    if (!a.long_name().empty()) spellings[0] = "--" + std::string(a.long_name());
    if (a.short_name() != 0) spellings[1] = {'-', a.short_name()};
    for (std::string& s : spellings) {
      if (s.empty()) continue;
      node.options.push_back({s, option_description(a)});
      if (a.takes_value()) node.value_options.push_back({s, kind_of(a.value_type()), a.value_name()});
    }
    // A declared option shadows the built-in of the same spelling, as in the parser.
    if (a.long_name() == "help") long_help = false;
    if (a.short_name() == 'h') short_help = false;
    if (a.long_name() == "version") long_version = false;
    if (a.short_name() == 'V') short_version = false;
  }
  if (long_help) node.options.push_back({"--help", std::string(kHelpAbout)});
  if (short_help) node.options.push_back({"-h", std::string(kHelpAbout)});
  if (cmd.version().empty()) return;
  if (long_version) node.options.push_back({"--version", std::string(kVersionAbout)});
  if (short_version) node.options.push_back({"-V", std::string(kVersionAbout)});
}

// Appends `cmd` and, depth first, its subcommands to `nodes`; returns the index of `cmd`'s node.
std::size_t flatten(const Command& cmd, std::vector<Node>& nodes) {
  const std::size_t id = nodes.size();
  nodes.emplace_back();
  Node node;
  describe_arguments(cmd, node);
  std::vector<std::size_t> children;
  for (const Command& sub : cmd.subcommands()) {
    children.push_back(flatten(sub, nodes));
    node.entries.push_back({sub.name(), children.back()});
    if (!sub.is_hidden()) node.subcommands.push_back({std::string(sub.name()), one_line(sub.about())});
  }
  for (std::size_t i = 0; i < cmd.subcommands().size(); ++i)
    for (std::string_view alias : cmd.subcommands()[i].aliases())
      node.entries.push_back({alias, children[i]});
  node.help_command = cmd.has_subcommands() && cmd.find_subcommand("help") == nullptr;
  nodes[id] = std::move(node);
  return id;
}

// A name usable in function names: letters, digits and underscores.
std::string identifier(std::string_view name) {
  std::string out;
  for (char c : name) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    out += keep ? c : '_';
  }
  return out;
}

// Single quotes for bash and zsh: nothing inside is special but the quote itself.
std::string sh_quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  out += '\'';
  return out;
}

// Single quotes for fish, where a backslash escapes a quote or another backslash.
std::string fish_quote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  out += '\'';
  return out;
}

// For _describe: "word:description", with colons in the word escaped.
std::string describe_entry(const Candidate& c) {
  std::string out;
  for (char ch : c.word) {
    if (ch == ':' || ch == '\\') out += '\\';
    out += ch;
  }
  if (!c.description.empty()) out += ":" + c.description;
  return out;
}

// A message for _message -r, which still expands '%' sequences.
std::string zsh_message(std::string_view text) {
  std::string out;
  for (char c : one_line(text)) {
    if (c == '%') out += '%';
    out += c;
  }
  return out;
}

// A value name as zsh's scripts store it: quoted for the shell, ready for `_message -r`.
std::string zsh_value_name(std::string_view value_name) { return sh_quote(zsh_message(value_name)); }

// The words `word` makes of `items`, separated by blanks.
template <class Item, class Word>
std::string join_words(const std::vector<Item>& items, Word word) {
  std::string out;
  for (const Item& item : items) {
    if (!out.empty()) out += ' ';
    out += word(item);
  }
  return out;
}

// The letter a script stores for a kind of value, as a word of its own.
std::string kind_letter(ValueKind kind) { return std::string(1, static_cast<char>(kind)); }

std::string tail_name(Tail tail) {
  switch (tail) {
    case Tail::Many:
      return "many";
    case Tail::Rest:
      return "rest";
    case Tail::Single:
      break;
  }
  return "single";
}

// `text` with every "{{fn}}" replaced by the scripts' function prefix, and its one "{{help}}", if any,
// by `help`: the built-in help subcommand as the script offers it.
std::string script_body(std::string_view text, std::string_view fn, std::string_view help = {}) {
  constexpr std::string_view kMark = "{{fn}}";
  std::string out;
  for (std::size_t at = text.find(kMark); at != std::string_view::npos; at = text.find(kMark)) {
    out.append(text.substr(0, at)).append(fn);
    text.remove_prefix(at + kMark.size());
  }
  out.append(text);
  constexpr std::string_view kHelpMark = "{{help}}";
  if (const std::size_t at = out.find(kHelpMark); at != std::string::npos)
    out.replace(at, kHelpMark.size(), help);
  return out;
}

// The line that opens every script (zsh's after its #compdef tag).
std::string generated_line(Shell shell, std::string_view program) {
  return "# " + std::string(shell_name(shell)) + " completion for " + one_line(program) +
         ", generated from its command declarations: regenerate it rather than edit it.\n";
}

// --- bash and zsh -------------------------------------------------------------------------------------

// How the pattern of a case arm is written: bash `0)`, zsh `(0)`.
enum class CaseStyle : char { Bare, Parenthesised };

// The start of a case arm matching `pattern`, indented as the data functions are.
std::string case_arm(CaseStyle style, std::string_view pattern) {
  const std::string open = style == CaseStyle::Parenthesised ? "(" : "";
  return "    " + open + std::string(pattern) + ")";
}

// What `__subcommand` does, the same in both shells.
constexpr std::string_view kSubcommandComment =
    "\n# Sets `next` to the node that word $2 enters from node $1: the name or alias of a subcommand,\n"
    "# hidden or not.\n";

// The arms of `__subcommand`: the names and aliases of each node's subcommands and the nodes they enter.
std::string subcommand_arms(const std::vector<Node>& nodes, CaseStyle style) {
  std::string out;
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].entries.empty()) continue;
    out += case_arm(style, std::to_string(n)) + " names=(" +
           join_words(nodes[n].entries, [](const Entry& e) { return sh_quote(e.word); }) + ") nodes=(" +
           join_words(nodes[n].entries, [](const Entry& e) { return std::to_string(e.node); }) + ") ;;\n";
  }
  return out;
}

// The function `__value_kind`: an arm for each option of each node that takes a value, setting `kind`
// (and with `value_names`, `value_name` too), and an arm that fails for the rest.
std::string value_kind_function(std::string_view fn, const std::vector<Node>& nodes, CaseStyle style,
                                bool value_names) {
  std::string out = std::string(fn) + "__value_kind() {\n  case $1:$2 in\n";
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    for (const ValueOption& v : nodes[n].value_options) {
      out += case_arm(style, sh_quote(std::to_string(n) + ":" + v.spelling)) + " kind=" + kind_letter(v.kind);
      if (value_names) out += " value_name=" + zsh_value_name(v.value_name);
      out += " ;;\n";
    }
  }
  return out + case_arm(style, "*") + " return 1 ;;\n  esac\n}\n";
}

// The arms of `__positional`: the kinds of each node's positionals and what its last one takes. With
// `value_names`, an arm sets their `names` too.
std::string positional_arms(const std::vector<Node>& nodes, CaseStyle style, bool value_names) {
  std::string out;
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const std::vector<Positional>& positionals = nodes[n].positionals;
    if (positionals.empty()) continue;
    out += case_arm(style, std::to_string(n)) + " kinds=(" +
           join_words(positionals, [](const Positional& p) { return kind_letter(p.kind); }) + ")";
    if (value_names)
      out += " names=(" +
             join_words(positionals, [](const Positional& p) { return zsh_value_name(p.value_name); }) + ")";
    out += " tail=" + tail_name(nodes[n].tail) + " ;;\n";
  }
  return out;
}

// --- bash ---------------------------------------------------------------------------------------------

// The word-walking part of the bash script; `{{fn}}` stands for the function prefix.
constexpr std::string_view kBashBody = R"(
# Adds to COMPREPLY the words after $1 that start with it.
{{fn}}__complete_words() {
  local prefix=$1 w
  shift
  for w in "$@"; do
    [[ $w == "$prefix"* ]] && COMPREPLY+=("$w")
  done
  return 0
}

# Adds to COMPREPLY the values of kind $1 that start with $2, each behind $3.
{{fn}}__complete_value() {
  local v
  case $1 in
    f)
      compopt -o filenames 2>/dev/null
      while IFS= read -r v; do COMPREPLY+=("$3$v"); done < <(compgen -f -- "$2")
      ;;
    b)
      for v in true false; do
        [[ $v == "$2"* ]] && COMPREPLY+=("$3$v")
      done
      ;;
  esac
  return 0
}

# After an option that takes the next word as its value: either that word is the one being completed,
# or it is skipped, unless it looks like an option (the parser would not take it as a value). Works on
# the caller's words, i, last and kind.
{{fn}}__takes_next() {
  if ((i + 1 == last)); then
    pending=$kind
  elif [[ ${words[i + 1]} != -?* ]]; then
    i=$((i + 1))
  fi
}

{{fn}}() {
  local -a words=() subcommands=() options=()
  local w cur letters next kind prefix pending='' node=0 helping=0 escaped=0 rest=0 npos=0 help_command=0
  local i k joined=0 last
  # Readline splits "--name=value" at the '='; such words are put back together.
  for ((i = 0; i <= COMP_CWORD; i++)); do
    w=${COMP_WORDS[i]-}
    last=$((${#words[@]} - 1))
    if ((joined)); then
      words[last]+=$w
      joined=0
    elif [[ $w == = && last -gt 0 && ${words[last]} == -?* && ${words[last]} != *=* ]]; then
      words[last]+='='
      joined=1
    else
      words+=("$w")
    fi
  done
  last=$((${#words[@]} - 1))
  cur=${words[last]}

  # Follow the words before the cursor as the parser reads them.
  for ((i = 1; i < last; i++)); do
    w=${words[i]}
    ((rest)) && continue
    if ((helping)); then
      if ((node >= 0)) && {{fn}}__subcommand "$node" "$w"; then node=$next; else node=-1; fi
      continue
    fi
    if ((!escaped)); then
      case $w in
        --)
          escaped=1
          continue
          ;;
        --*=*) continue ;;
        --?*)
          {{fn}}__value_kind "$node" "$w" && {{fn}}__takes_next
          continue
          ;;
        -?*)
          # A cluster of short options: the first that takes a value takes the rest of the word, or
          # the next word when it is the last letter.
          letters=${w#-}
          for ((k = 0; k < ${#letters}; k++)); do
            if {{fn}}__value_kind "$node" "-${letters:k:1}"; then
              ((k == ${#letters} - 1)) && {{fn}}__takes_next
              break
            fi
          done
          continue
          ;;
      esac
      if ((npos == 0)) && {{fn}}__subcommand "$node" "$w"; then
        node=$next
        continue
      fi
      {{fn}}__offers "$node"
      if ((npos == 0 && help_command)) && [[ $w == help ]]; then
        helping=1
        continue
      fi
    fi
    {{fn}}__positional "$node" "$npos"
    npos=$((npos + 1))
  done

  COMPREPLY=()
  ((node >= 0)) || return 0
  if [[ -n $pending ]]; then
    {{fn}}__complete_value "$pending" "$cur" ''
    return 0
  fi
  subcommands=() options=() help_command=0
  {{fn}}__offers "$node"
  if ((helping)); then
    {{fn}}__complete_words "$cur" "${subcommands[@]}"
    return 0
  fi
  if ((!escaped && !rest)); then
    case $cur in
      --?*=*)
        if {{fn}}__value_kind "$node" "${cur%%=*}"; then
          # Only the value is replaced when readline split the word at the '='.
          prefix=''
          [[ ${COMP_WORDS[COMP_CWORD]-} == "$cur" ]] && prefix=${cur%%=*}=
          {{fn}}__complete_value "$kind" "${cur#*=}" "$prefix"
        fi
        return 0
        ;;
      -*)
        {{fn}}__complete_words "$cur" "${options[@]}"
        return 0
        ;;
    esac
    if ((npos == 0)); then
      {{fn}}__complete_words "$cur" "${subcommands[@]}"
      ((help_command)) && {{fn}}__complete_words "$cur" help
    fi
  fi
  {{fn}}__positional "$node" "$npos" && {{fn}}__complete_value "$kind" "$cur" ''
  return 0
}
)";

void write_bash(std::string& out, const std::vector<Node>& nodes, std::string_view program,
                const std::string& fn) {
  out += generated_line(Shell::Bash, program);

  out += kSubcommandComment;
  out += fn + "__subcommand() {\n  local -a names=() nodes=()\n  case $1 in\n";
  out += subcommand_arms(nodes, CaseStyle::Bare);
  out += R"(  esac
  local k
  for k in "${!names[@]}"; do
    if [[ ${names[k]} == "$2" ]]; then
      next=${nodes[k]}
      return 0
    fi
  done
  return 1
}
)";

  out +=
      "\n# Sets `kind` when option $2 of node $1 takes a value: f for a path, b for a boolean, t for\n"
      "# anything else.\n";
  out += value_kind_function(fn, nodes, CaseStyle::Bare, false);

  out +=
      "\n# Sets `kind` for the positional that the word at index $2 of node $1 fills, and `rest` when that\n"
      "# positional takes every later word; fails when no positional is left.\n";
  out += fn + "__positional() {\n  local -a kinds=()\n  local tail=single\n  case $1 in\n";
  out += positional_arms(nodes, CaseStyle::Bare, false);
  out += R"(  esac
  local n=${#kinds[@]}
  if (($2 < n)); then
    kind=${kinds[$2]}
  elif ((n > 0)) && [[ $tail != single ]]; then
    kind=${kinds[n - 1]}
  else
    return 1
  fi
  [[ $tail == rest ]] && (($2 >= n - 1)) && rest=1
  return 0
}
)";

  out +=
      "\n# Sets `subcommands` to the visible subcommands of node $1, `help_command` to 1 when `help` is the\n"
      "# built-in subcommand there, and `options` to its option spellings.\n";
  out += fn + "__offers() {\n  case $1 in\n";
  const auto word = [](const Candidate& c) { return sh_quote(c.word); };
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    out += case_arm(CaseStyle::Bare, std::to_string(n)) + " subcommands=(" +
           join_words(nodes[n].subcommands, word) + ") help_command=" + (nodes[n].help_command ? "1" : "0") +
           " options=(" + join_words(nodes[n].options, word) + ") ;;\n";
  }
  out += "  esac\n}\n";

  out += script_body(kBashBody, fn);
  out += "\ncomplete -F " + fn + " " + sh_quote(program) + "\n";
}

// --- zsh ----------------------------------------------------------------------------------------------

constexpr std::string_view kZshBody = R"(
# Completes a value of kind $1 whose name is $2.
{{fn}}__complete_value() {
  case $1 in
    (f) _files ;;
    (b) compadd -- true false ;;
    (*) _message -r "<$2>" ;;
  esac
}

# After an option that takes the next word as its value: either that word is the one being completed,
# or it is skipped, unless it looks like an option (the parser would not take it as a value). Works on
# the caller's i, kind and value_name.
{{fn}}__takes_next() {
  if (( i + 1 == CURRENT )); then
    pending=$kind pending_name=$value_name
  elif [[ $words[i+1] != -?* ]]; then
    i=$(( i + 1 ))
  fi
}

{{fn}}() {
  local -a subcommands options
  local w letters next kind value_name pending='' pending_name='' node=0 helping=0 escaped=0 rest=0
  local npos=0 help_command=0 i k

  # Follow the words before the cursor as the parser reads them.
  for (( i = 2; i < CURRENT; i++ )); do
    w=$words[i]
    (( rest )) && continue
    if (( helping )); then
      if (( node >= 0 )) && {{fn}}__subcommand $node $w; then node=$next; else node=-1; fi
      continue
    fi
    if (( ! escaped )); then
      case $w in
        (--)
          escaped=1
          continue
          ;;
        (--*=*) continue ;;
        (--?*)
          {{fn}}__value_kind $node $w && {{fn}}__takes_next
          continue
          ;;
        (-?*)
          # A cluster of short options: the first that takes a value takes the rest of the word, or
          # the next word when it is the last letter.
          letters=${w#-}
          for (( k = 1; k <= $#letters; k++ )); do
            if {{fn}}__value_kind $node "-$letters[k]"; then
              (( k == $#letters )) && {{fn}}__takes_next
              break
            fi
          done
          continue
          ;;
      esac
      if (( npos == 0 )) && {{fn}}__subcommand $node $w; then
        node=$next
        continue
      fi
      {{fn}}__offers $node
      if (( npos == 0 && help_command )) && [[ $w == help ]]; then
        helping=1
        continue
      fi
    fi
    {{fn}}__positional $node $npos
    npos=$(( npos + 1 ))
  done

  (( node >= 0 )) || return 1
  if [[ -n $pending ]]; then
    {{fn}}__complete_value $pending $pending_name
    return
  fi
  subcommands=() options=() help_command=0
  {{fn}}__offers $node
  if (( helping )); then
    (( $#subcommands )) && _describe -t commands 'subcommand' subcommands
    return
  fi
  if (( ! escaped && ! rest )); then
    if [[ $PREFIX == --?*=* ]]; then
      if {{fn}}__value_kind $node ${PREFIX%%=*}; then
        compset -P '*='
        {{fn}}__complete_value $kind $value_name
      fi
      return
    fi
    if [[ $PREFIX == -* ]]; then
      _describe -t options 'option' options
      return
    fi
    if (( npos == 0 )); then
      (( help_command )) && subcommands+=({{help}})
      (( $#subcommands )) && _describe -t commands 'subcommand' subcommands
    fi
  fi
  if {{fn}}__positional $node $npos; then
    {{fn}}__complete_value $kind $value_name
  fi
}
)";

void write_zsh(std::string& out, const std::vector<Node>& nodes, std::string_view program,
               const std::string& fn) {
  out += "#compdef " + one_line(program) + "\n";
  out += generated_line(Shell::Zsh, program);

  out += kSubcommandComment;
  out += fn + "__subcommand() {\n  local -a names nodes\n  case $1 in\n";
  out += subcommand_arms(nodes, CaseStyle::Parenthesised);
  out += R"(  esac
  local k=${names[(ie)$2]}
  (( k <= $#names )) || return 1
  next=$nodes[k]
}
)";

  out +=
      "\n# Sets `kind` and `value_name` when option $2 of node $1 takes a value: f for a path, b for a\n"
      "# boolean, t for anything else.\n";
  out += value_kind_function(fn, nodes, CaseStyle::Parenthesised, true);

  out +=
      "\n# Sets `kind` and `value_name` for the positional that the word at index $2 of node $1 fills, and\n"
      "# `rest` when that positional takes every later word; fails when no positional is left.\n";
  out += fn + "__positional() {\n  local -a kinds names\n  local tail=single\n  case $1 in\n";
  out += positional_arms(nodes, CaseStyle::Parenthesised, true);
  out += R"(  esac
  local n=$#kinds at=$(( $2 + 1 ))
  if (( at > n )); then
    [[ $tail != single ]] && (( n > 0 )) || return 1
    at=$n
  fi
  kind=$kinds[at] value_name=$names[at]
  [[ $tail == rest ]] && (( at == n )) && rest=1
  return 0
}
)";

  out +=
      "\n# Sets `subcommands` to the visible subcommands of node $1 and `options` to its option spellings,\n"
      "# as _describe takes them, and `help_command` to 1 when `help` is the built-in subcommand there.\n";
  out += fn + "__offers() {\n  case $1 in\n";
  const auto entry = [](const Candidate& c) { return sh_quote(describe_entry(c)); };
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    out += case_arm(CaseStyle::Parenthesised, std::to_string(n)) + "\n      subcommands=(" +
           join_words(nodes[n].subcommands, entry) + ")\n      options=(" +
           join_words(nodes[n].options, entry) +
           ")\n      help_command=" + (nodes[n].help_command ? "1" : "0") + "\n      ;;\n";
  }
  out += "  esac\n}\n";

  out += script_body(kZshBody, fn, entry({"help", std::string(kHelpCommandAbout)}));
  out += "\n# Autoloaded from $fpath the file is the body of " + fn +
         "; sourced, it registers the completion.\n"
         "if [[ $funcstack[1] == " +
         fn + " ]]; then\n  " + fn + " \"$@\"\nelse\n  compdef " + fn + " " + sh_quote(program) + "\nfi\n";
}

// --- fish ---------------------------------------------------------------------------------------------

constexpr std::string_view kFishBody = R"(
# Prints the values of kind $kind that complete $value, each behind $prefix.
function {{fn}}_complete_value --argument-names kind prefix value
    switch $kind
        case f
            for path in (__fish_complete_path $value)
                echo $prefix$path
            end
        case b
            printf '%s\n' $prefix'true' $prefix'false'
    end
end

function {{fn}}_complete
    set -l words (commandline -opc)
    set -l cur (commandline -ct)
    set -l node 0
    set -l helping 0
    set -l escaped 0
    set -l rest 0
    set -l npos 0
    set -l pending
    set -l found
    set -l n (count $words)

    # Follow the words before the cursor as the parser reads them.
    set -l i 2
    while test $i -le $n
        set -l w $words[$i]
        set i (math $i + 1)
        test $rest = 1; and continue
        if test $helping = 1
            set node ({{fn}}_subcommand $node $w); or set node -1
            continue
        end
        if test $escaped = 0
            # An option that takes its value from the next word: `takes_next` names it.
            set -l takes_next
            switch $w
                case --
                    set escaped 1
                    continue
                case '--*=*'
                    continue
                case '--?*'
                    set found ({{fn}}_value_kind $node $w); and set takes_next $found
                case '-?*'
                    # A cluster of short options: the first that takes a value takes the rest of the
                    # word, or the next word when it is the last letter.
                    set -l letters (string split '' -- (string sub --start 2 -- $w))
                    for k in (seq (count $letters))
                        if set found ({{fn}}_value_kind $node -$letters[$k])
                            test $k -eq (count $letters); and set takes_next $found
                            break
                        end
                    end
            end
            if set -q takes_next[1]
                # Either the next word is the one being completed, or it is skipped, unless it looks
                # like an option (the parser would not take it as a value).
                if test $i -gt $n
                    set pending $takes_next
                else if not string match -q -- '-?*' $words[$i]
                    set i (math $i + 1)
                end
                continue
            end
            string match -q -- '-?*' $w; and continue
            if test $npos = 0; and set -l next ({{fn}}_subcommand $node $w)
                set node $next
                continue
            end
            if test $npos = 0; and test $w = help; and {{fn}}_help_command $node
                set helping 1
                continue
            end
        end
        if set found ({{fn}}_positional $node $npos); and test $found[2] = rest
            set rest 1
        end
        set npos (math $npos + 1)
    end

    test $node -ge 0; or return
    if set -q pending[1]
        {{fn}}_complete_value $pending[1] '' $cur
        return
    end
    if test $helping = 1
        {{fn}}_subcommands $node
        return
    end
    if test $escaped = 0 -a $rest = 0
        switch $cur
            case '--?*=*'
                set -l option (string replace -r -- '=.*' '' $cur)
                if set found ({{fn}}_value_kind $node $option)
                    {{fn}}_complete_value $found[1] "$option=" (string replace -r -- '^[^=]*=' '' $cur)
                end
                return
            case '-*'
                {{fn}}_options $node
                return
        end
        if test $npos = 0
            {{fn}}_subcommands $node
            {{fn}}_help_command $node; and printf '%s\t%s\n' help {{help}}
        end
    end
    if set found ({{fn}}_positional $node $npos)
        {{fn}}_complete_value $found[1] '' $cur
    end
end
)";

// The printf of fish candidates, "word<TAB>description" a line, or nothing for no candidates.
std::string fish_candidates(const std::vector<Candidate>& candidates) {
  if (candidates.empty()) return {};
  std::string out = "            printf '%s\\t%s\\n'";
  for (const Candidate& c : candidates)
    out += " \\\n                " + fish_quote(c.word) + " " + fish_quote(c.description);
  return out + "\n";
}

void write_fish(std::string& out, const std::vector<Node>& nodes, std::string_view program,
                const std::string& fn) {
  out += generated_line(Shell::Fish, program);

  out +=
      "\n# Prints the node that $word enters from node $node: the name or alias of a subcommand, hidden or\n"
      "# not.\n";
  out += "function " + fn +
         "_subcommand --argument-names node word\n    set -l names\n    set -l nodes\n"
         "    switch $node\n";
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].entries.empty()) continue;
    const std::vector<Entry>& entries = nodes[n].entries;
    out += "        case " + std::to_string(n) + "\n            set names " +
           join_words(entries, [](const Entry& e) { return fish_quote(e.word); }) +
           "\n            set nodes " +
           join_words(entries, [](const Entry& e) { return std::to_string(e.node); }) + "\n";
  }
  out += R"(    end
    set -l k (contains --index -- $word $names); or return 1
    echo $nodes[$k]
end
)";

  out +=
      "\n# Prints how option $spelling of node $node takes a value: its kind (f for a path, b for a "
      "boolean,\n"
      "# t for anything else) and its value name; fails for flags and undeclared options.\n";
  out += "function " + fn +
         "_value_kind --argument-names node spelling\n    set -l spellings\n"
         "    set -l kinds\n    set -l names\n    switch $node\n";
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].value_options.empty()) continue;
    const std::vector<ValueOption>& options = nodes[n].value_options;
    out += "        case " + std::to_string(n) + "\n            set spellings " +
           join_words(options, [](const ValueOption& v) { return fish_quote(v.spelling); }) +
           "\n            set kinds " +
           join_words(options, [](const ValueOption& v) { return kind_letter(v.kind); }) +
           "\n            set names " +
           join_words(options, [](const ValueOption& v) { return fish_quote(v.value_name); }) + "\n";
  }
  out += R"(    end
    set -l k (contains --index -- $spelling $spellings); or return 1
    printf '%s\n' $kinds[$k] $names[$k]
end
)";

  out +=
      "\n# Prints the kind of the positional that the word at $index (from 0) of node $node fills, and\n"
      "# \"rest\" when it takes every later word, else \"one\"; fails when no positional is left.\n";
  out += "function " + fn +
         "_positional --argument-names node index\n    set -l kinds\n"
         "    set -l tail single\n    switch $node\n";
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].positionals.empty()) continue;
    out += "        case " + std::to_string(n) + "\n            set kinds " +
           join_words(nodes[n].positionals, [](const Positional& p) { return kind_letter(p.kind); }) +
           "\n            set tail " + tail_name(nodes[n].tail) + "\n";
  }
  out += R"(    end
    set -l count (count $kinds)
    set -l at (math $index + 1)
    if test $at -gt $count
        test $tail != single -a $count -gt 0; or return 1
        set at $count
    end
    echo $kinds[$at]
    if test $tail = rest -a $at -eq $count
        echo rest
    else
        echo one
    end
end
)";

  out += "\n# Prints the visible subcommands of node $node, a \"name<TAB>description\" line each.\n";
  out += "function " + fn + "_subcommands --argument-names node\n    switch $node\n";
  for (std::size_t n = 0; n < nodes.size(); ++n) {
    if (nodes[n].subcommands.empty()) continue;
    out += "        case " + std::to_string(n) + "\n" + fish_candidates(nodes[n].subcommands);
  }
  out += "    end\nend\n";

  out += "\n# Prints the options of node $node, a \"spelling<TAB>description\" line each.\n";
  out += "function " + fn + "_options --argument-names node\n    switch $node\n";
  for (std::size_t n = 0; n < nodes.size(); ++n)
    out += "        case " + std::to_string(n) + "\n" + fish_candidates(nodes[n].options);
  out += "    end\nend\n";

  out += "\n# Whether `help` is the built-in subcommand of node $node.\n";
  out += "function " + fn + "_help_command --argument-names node\n    contains -- $node";
  for (std::size_t n = 0; n < nodes.size(); ++n)
    if (nodes[n].help_command) out += " " + std::to_string(n);
  out += "\nend\n";

  out += script_body(kFishBody, fn, fish_quote(kHelpCommandAbout));
  out += "\ncomplete --command " + fish_quote(program) + " --no-files --keep-order --arguments '(" + fn +
         "_complete)'\n";
}

}  // namespace

std::string_view shell_name(Shell shell) noexcept {
  switch (shell) {
    case Shell::Bash:
      return "bash";
    case Shell::Zsh:
      return "zsh";
    case Shell::Fish:
      return "fish";
  }
  return "bash";
}

std::optional<Shell> parse_shell(std::string_view name) noexcept {
  for (Shell s : kShells)
    if (shell_name(s) == name) return s;
  return std::nullopt;
}

std::string completion_script(const Command& root, Shell shell) {
  std::vector<Node> nodes;
  flatten(root, nodes);
  const std::string fn = "_" + identifier(root.name());
  std::string out;
  switch (shell) {
    case Shell::Bash:
      write_bash(out, nodes, root.name(), fn);
      break;
    case Shell::Zsh:
      write_zsh(out, nodes, root.name(), fn);
      break;
    case Shell::Fish:
      write_fish(out, nodes, root.name(), "_" + fn);
      break;
  }
  return out;
}

}  // namespace cmdline
