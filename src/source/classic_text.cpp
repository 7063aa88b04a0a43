/*
 * Splits the whole text into numbered lines and words once, in the constructor, so a forbidden
 * byte is refused before any value is handed out. nextLine and nextWord then move one shared
 * cursor forward, which lets a caller switch between them. The views point into the caller's text,
 * which must outlive this object and the lines and words it returns.
 */
#include "source/classic_text.hpp"

#include "model/errors.hpp"
#include "model/failure_report.hpp"
#include "source/classic_file.hpp"

namespace lrp::source {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

} // namespace

// name_ is set before the body runs, so refuse can already place an error.
ClassicText::ClassicText(std::string_view text, std::string name) : name_(std::move(name)) {
    if (text.starts_with("\xEF\xBB\xBF"))
        refuse(1, "starts with a byte-order mark; expected plain ASCII text (save the file "
                  "without the mark)");
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A final line end adds no empty line: "5\n3\n" gives two lines, as does "5\n3".
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // One CR goes before the checks below, so it neither counts towards the length nor passes
        // for a stray one; a second CR is refused.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.size() > kMaxClassicLineChars)
            refuse(number, "a line of more than " + std::to_string(kMaxClassicLineChars) +
                               " characters; expected a few numbers");
        if (line.find('\0') != std::string_view::npos)
            refuse(number, "a NUL byte; expected numbers separated by blanks");
        if (line.find('\r') != std::string_view::npos)
            refuse(number, "a CR that ends no line; expected LF or CR LF line ends");
        lines_.push_back({line, wordsOf(line), number});
    }
}

std::optional<Line> ClassicText::nextLine() {
    // line_ already points past the line nextWord was in, so clearing the flag is enough to drop
    // its remaining words.
    inLine_ = false;
    while (line_ < lines_.size()) {
        const Line& line = lines_[line_++];
        if (!line.words.empty()) return line;
    }
    return std::nullopt;
}

// Takes words from the entered line until they run out, then enters the next one. For the lines
// "10 20", "" and "30" it gives 10, 20, passes the empty line, and gives 30.
std::optional<Word> ClassicText::nextWord() {
    for (;;) {
        if (inLine_) {
            const Line& line = lines_[line_ - 1];
            if (word_ < line.words.size()) return Word{line.words[word_++], line.number};
        }
        if (line_ >= lines_.size()) return std::nullopt;
        ++line_;
        word_ = 0;
        inLine_ = true;
    }
}

void ClassicText::refuse(int line, const std::string& detail) const {
    throw withEnglish(
        [&] {
            NumberFormatError error;
            error.setPlace(name_, line);
            return error;
        }(),
        detail);
}

std::string foundText(const std::optional<Word>& word) {
    return word ? "found " + quotedExcerpt(word->text) : "found the end of the file";
}

std::string foundText(const std::optional<Line>& line) {
    return line ? "found " + quotedExcerpt(line->text) : "found the end of the file";
}

} // namespace lrp::source
