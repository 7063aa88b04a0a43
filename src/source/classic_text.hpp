#pragma once
// The text of a classic benchmark file as lines of words, each with its line
// number, for a reader that takes some values a line at a time (counts,
// coordinates) and the rest as a stream of numbers in any layout.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lrp::source {

struct Word {
    std::string_view text;
    int line = 0; // from 1
};

struct Line {
    std::string_view text; // without its line end
    std::vector<std::string_view> words;
    int number = 0; // from 1
};

class ClassicText {
public:
    // Refuses (NumberFormatError naming `name` and the line) a byte-order
    // mark, a NUL byte, a CR that ends no line (LF and CR LF do) and a line
    // longer than kMaxClassicLineChars. Keeps views into `text`.
    ClassicText(std::string_view text, std::string name);

    // The next line holding a word, whole; nothing at the end of the text.
    // Words of the current line not yet taken are skipped.
    std::optional<Line> nextLine();
    // The next word, on the current line or after it; nothing at the end.
    std::optional<Word> nextWord();
    // The line a refusal at the end of the text names: the last one.
    int lastLine() const { return static_cast<int>(lines_.size()); }

    // Throws NumberFormatError placed at `name`, `line`, with `detail`.
    [[noreturn]] void refuse(int line, const std::string& detail) const;

private:
    std::string name_;
    std::vector<Line> lines_;
    std::size_t line_ = 0; // the next line to look at
    std::size_t word_ = 0; // the next word of lines_[line_ - 1] for nextWord
    bool inLine_ = false;  // nextWord has words of lines_[line_ - 1] left
};

// "found "abc"" with the word quoted and escaped, or "found the end of the
// file": the end of every refusal.
std::string foundText(const std::optional<Word>& word);
std::string foundText(const std::optional<Line>& line);

} // namespace lrp::source
