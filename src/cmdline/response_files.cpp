// Response files: `@FILE` read as the words it holds, split as GCC splits them (libiberty's buildargv):
// whitespace ends a word outside quotes; a backslash takes the next character as it is, inside quotes
// too; single and double quotes keep what they enclose, whitespace included.

#include "cmdline/response_files.hpp"

#include <filesystem>
#include <system_error>

#include "cli_parse/support/escape.hpp"
#include "cli_parse/support/io.hpp"
#include "cli_parse/support/path.hpp"
#include "cmdline/describe.hpp"
#include "cmdline/matches_writer.hpp"

namespace cli_parse::cmdline {
namespace detail {
namespace {

bool is_space(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Whether `word` names a response file: `@` and a name.
bool names_file(std::string_view word) noexcept { return word.size() > 1 && word[0] == '@'; }

// A word of a file, and the line it begins on.
struct FileWord {
  std::string text;
  std::size_t line;
};

// What the files being read are, from the outermost: each as named and as found (to see a loop), and
// where the next one is named.
struct Link {
  std::string name;
  std::string found;
};

class Expander {
 public:
  explicit Expander(ExpandedWords& out) : out_(out) {}

  // Takes one word of the command line, reading it in when it names a file.
  bool take(std::string_view word) {
    if (escaped_ || !names_file(word)) {
      escaped_ = escaped_ || word == "--";
      out_.words.push_back(word);
      return true;
    }
    return read(word.substr(1), {});
  }

  Error& error() { return *error_; }

 private:
  // Reads the file `name`, named at `where` ("a.rsp:3"; empty on the command line).
  bool read(std::string_view name, const std::string& where) {
    const std::string named_at = where.empty() ? std::string() : " (named at " + where + ")";
    if (chain_.size() == kResponseFileDepth) {
      return fail("response files are nested deeper than " + std::to_string(kResponseFileDepth) + ": " +
                  quote(name) + named_at);
    }
    std::error_code ignored;
    const std::filesystem::path found =
        std::filesystem::weakly_canonical(support::path_from_word(name), ignored);
    const std::string found_word = found.empty() ? std::string(name) : support::word_from_path(found);
    for (const Link& link : chain_) {
      if (link.found != found_word) continue;
      std::string loop;
      for (const Link& l : chain_) loop += support::display_word(l.name) + " → ";
      return fail("the response file " + quote(name) + " names itself" + named_at + ": " + loop +
                  support::display_word(name));
    }
    auto text = support::read_file(name, kResponseFileLimit);
    if (!text) {
      const std::string why = text.error().error == EFBIG
                                  ? "larger than " + std::to_string(kResponseFileLimit >> 20) + " MiB"
                                  : support::read_error_text(text.error());
      return fail("cannot read the response file " + quote(name) + named_at + ": " + why);
    }
    std::vector<FileWord> words;
    if (!split(name, *text, words)) return false;
    chain_.push_back(Link{std::string(name), found_word});
    for (FileWord& w : words) {
      if (!escaped_ && names_file(w.text)) {
        if (!read(std::string_view(w.text).substr(1),
                  support::display_word(name) + ":" + std::to_string(w.line)))
          return false;
        continue;
      }
      escaped_ = escaped_ || w.text == "--";
      out_.words.push_back(out_.read.emplace_back(std::move(w.text)));
    }
    chain_.pop_back();
    return true;
  }

  // The words of `text`, the file `name`.
  bool split(std::string_view name, std::string_view text, std::vector<FileWord>& words) {
    std::size_t line = 1;
    std::size_t at = 0;
    while (at < text.size()) {
      if (is_space(text[at])) {
        if (text[at++] == '\n') ++line;
        continue;
      }
      FileWord word{{}, line};
      bool single = false, dual = false, escape = false;
      std::size_t quote_line = line;
      for (; at < text.size(); ++at) {
        const char c = text[at];
        if (is_space(c) && !single && !dual && !escape) break;
        if (c == '\n') ++line;
        if (escape) {
          escape = false;
          word.text += c;
        } else if (c == '\\') {
          escape = true;
        } else if (single || dual) {
          if (c == (single ? '\'' : '"')) {
            single = dual = false;
          } else {
            word.text += c;
          }
        } else if (c == '\'' || c == '"') {
          (c == '\'' ? single : dual) = true;
          quote_line = line;
        } else {
          word.text += c;
        }
      }
      if (single || dual) {
        return fail(std::string("unterminated ") + (single ? "single" : "double") + " quote in " +
                    support::display_word(name) + ":" + std::to_string(quote_line));
      }
      words.push_back(std::move(word));
    }
    return true;
  }

  bool fail(std::string message) {
    error_.emplace(Error::raw(ErrorKind::InvalidFile, std::move(message)));
    return false;
  }

  ExpandedWords& out_;
  std::vector<Link> chain_;
  bool escaped_ = false;
  std::optional<Error> error_;
};

void destroy_words(void* words) noexcept { delete static_cast<ExpandedWords*>(words); }

// Whether the command line begins with a standalone command, whose words are taken as they are.
bool standalone_line(const Command& root, std::span<const std::string_view> words) {
  if (words.size() < 2) return false;
  const Command* sub = root.find_subcommand(words[1]);
  return sub != nullptr && sub->is_standalone();
}

support::Expected<Matches, Error> parse(const Command& root, std::span<const std::string_view> words,
                                        const Environment& environment) {
  const Command plain = without_response_files(root);
  if (standalone_line(root, words)) return plain.try_parse(words, environment);
  auto expanded = expand_response_files(words);
  if (!expanded) return support::unexpected(std::move(expanded.error()).format(root));
  if (*expanded == nullptr) return plain.try_parse(words, environment);
  const std::span<const std::string_view> read((*expanded)->words);
  auto result = plain.try_parse(read, environment);
  if (result) MatchesWriter(*result).own(expanded->release(), &destroy_words);
  return result;
}

ExpandedWords* expand(std::span<const std::string_view> words) {
  auto expanded = expand_response_files(words);
  if (!expanded) return nullptr;
  return expanded->release();
}

}  // namespace

support::Expected<std::unique_ptr<ExpandedWords>, Error> expand_response_files(
    std::span<const std::string_view> words) {
  bool any = false;
  for (std::size_t i = 1; i < words.size() && words[i] != "--"; ++i) any = any || names_file(words[i]);
  if (!any) return std::unique_ptr<ExpandedWords>();
  auto out = std::make_unique<ExpandedWords>();
  Expander expander(*out);
  out->words.push_back(words[0]);
  for (std::size_t i = 1; i < words.size(); ++i)
    if (!expander.take(words[i])) return support::unexpected(std::move(expander.error()));
  return out;
}

Command without_response_files(const Command& root) noexcept {
  Command copy(root);  // (a copy keeps the marks of what was checked)
  copy.response_files_ = nullptr;
  return copy;
}

extern const ResponseFiles kResponseFiles;
const ResponseFiles kResponseFiles{&parse, &expand, &destroy_words};

}  // namespace detail
}  // namespace cli_parse::cmdline
