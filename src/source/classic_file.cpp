/*
 * Parses a benchmark instance from text and refuses it at the first thing that does not fit, with
 * the line where it stands. readClassicFile checks the size, gathers the lines and calls
 * parseClassicText, which runs one ClassicReader. Its helpers all take their input from text_, so
 * the order of calls in read() is the file format. Counts, points and the vehicle capacity are
 * read line by line; everything after them word by word, so those lists may be broken across lines
 * anywhere.
 */
#include "source/classic_file.hpp"

#include "files/number_reader.hpp"
#include "model/errors.hpp"
#include "source/classic_text.hpp"

#include <charconv>
#include <climits>
#include <cmath>

namespace lrp::source {
namespace {

std::string wholeRange(long long low, long long high) {
    return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

class ClassicReader {
public:
    ClassicReader(std::string_view text, const std::string& name) : text_(text, name) {}

    ClassicInstance read() {
        ClassicInstance file;
        // The customer count comes before the depot count, although the depots' points come before
        // the customers'.
        const int customers = wholeAlone("the number of customers", 1, kMaxClassicCustomers);
        const int depots = wholeAlone("the number of depots", 1, kMaxClassicDepots);
        for (int d = 1; d <= depots; ++d)
            file.depots.push_back(point("depot " + std::to_string(d)));
        for (int c = 1; c <= customers; ++c)
            file.customers.push_back(point("customer " + std::to_string(c)));
        // The customer count goes along just for an error message. The capacity has to be known
        // before the demands, which are checked against it.
        file.vehicleCapacity = vehicleCapacity(customers);
        for (int d = 1; d <= depots; ++d)
            file.depotCapacities.push_back(
                wholeWord("the capacity of depot " + std::to_string(d), 0, INT_MAX).first);
        for (int c = 1; c <= customers; ++c)
            file.demands.push_back(demand(c, file.vehicleCapacity));
        for (int d = 1; d <= depots; ++d)
            file.openingCosts.push_back(cost("the opening cost of depot " + std::to_string(d)));
        file.routeCost = cost("the cost of a route");
        file.legCosts = flag();
        // Counts smaller than the real lists shift all later numbers, so words left over at the
        // end hint at a wrong count.
        if (const std::optional<Word> more = text_.nextWord())
            text_.refuse(more->line, "expected nothing after the cost flag, " + foundText(more) +
                                         " (do the lists hold more numbers than the counts "
                                         "announce?)");
        return file;
    }

private:
    // When the text has run out there is no word to point at, so the last line is named instead.
    int lineOf(const std::optional<Word>& word) const {
        return word ? word->line : text_.lastLine();
    }

    // The whole word must be digits with an optional minus: "12.0" stops at the point and is
    // refused, as is a number too large for long long.
    std::optional<long long> whole(std::string_view text) const {
        long long value = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    }

    std::optional<double> real(std::string_view text) const {
        double value = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        // "inf" and "nan" are read without failure, hence the test for a finite value.
        if (failure != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    int wholeAlone(const std::string& what, int low, int high) {
        const std::optional<Line> line = text_.nextLine();
        const std::string expected = "expected " + what + " (" + wholeRange(low, high) + ")";
        if (!line)
            text_.refuse(text_.lastLine(), expected + " alone on its line, " + foundText(line));
        // front() relies on nextLine returning lines with at least one word. The range is tested
        // on the long long, before the cast to int could lose anything.
        const std::optional<long long> value = whole(line->words.front());
        if (line->words.size() != 1 || !value || *value < low || *value > high)
            text_.refuse(line->number, expected + " alone on its line, " + foundText(line));
        return static_cast<int>(*value);
    }

    Point point(const std::string& who) {
        const std::optional<Line> line = text_.nextLine();
        const std::string expected =
            "expected the coordinates of " + who + ": x and y, two numbers";
        if (!line) text_.refuse(text_.lastLine(), expected + ", " + foundText(line));
        // The message says "found" itself, so substr(6) cuts the first six characters of
        // foundText's answer. A change to how that text begins must be matched here and below.
        if (line->words.size() != 2)
            text_.refuse(line->number,
                         expected + " on one line, found " + std::to_string(line->words.size()) +
                             (line->words.size() == 1 ? " number in " : " numbers in ") +
                             foundText(line).substr(6));
        Point p;
        // Pointers to both coordinates let one loop check and store x and y alike.
        double* axis[2] = {&p.x, &p.y};
        for (std::size_t i = 0; i < 2; ++i) {
            const std::optional<double> value = real(line->words[i]);
            // The message spells out the limits, so a change to kMaxClassicCoordinate must be made
            // there as well.
            if (!value || std::abs(*value) > kMaxClassicCoordinate)
                text_.refuse(line->number,
                             expected + " from -50000 to 50000, found " +
                                 foundText(Word{line->words[i], line->number}).substr(6));
            *axis[i] = *value;
        }
        return p;
    }

    int vehicleCapacity(int customers) {
        const std::optional<Line> line = text_.nextLine();
        const std::string expected =
            "expected the vehicle capacity (" + wholeRange(1, INT_MAX) + ") alone on its line";
        if (!line) text_.refuse(text_.lastLine(), expected + ", " + foundText(line));
        const std::optional<long long> value = whole(line->words.front());
        // Two numbers here are most likely one more customer point. With 2 customers announced and
        // 3 listed, the third point, say "10 20", lands on this line. Tested before the general
        // refusal, which would hide that hint.
        if (line->words.size() == 2 && real(line->words[0]) && real(line->words[1]))
            text_.refuse(line->number, expected + ", " + foundText(line) +
                                           ", a point: more coordinate lines than the " +
                                           std::to_string(customers) + " customers announced?");
        if (line->words.size() != 1 || !value || *value < 1 || *value > INT_MAX)
            text_.refuse(line->number, expected + ", " + foundText(line));
        return static_cast<int>(*value);
    }

    // The value and its line.
    std::pair<int, int> wholeWord(const std::string& what, long long low, long long high) {
        const std::optional<Word> word = text_.nextWord();
        const std::optional<long long> value = word ? whole(word->text) : std::nullopt;
        // Without a word, value is empty too, so this one test covers the end of the text,
        // unreadable words and values out of range. The callers' limits lie within int, so the
        // cast below loses nothing.
        if (!value || *value < low || *value > high)
            text_.refuse(lineOf(word), "expected " + what + " (" + wholeRange(low, high) + "), " +
                                           foundText(word));
        return {static_cast<int>(*value), word->line};
    }

    // A demand equal to the vehicle capacity is accepted. The line comes back from wholeWord so
    // that a demand that is too large can be reported where it stands.
    int demand(int customer, int vehicleCapacity) {
        const auto [value, line] =
            wholeWord("the demand of customer " + std::to_string(customer), 1, INT_MAX);
        if (value > vehicleCapacity)
            text_.refuse(line, "the demand " + std::to_string(value) + " of customer " +
                                   std::to_string(customer) + " exceeds the vehicle capacity " +
                                   std::to_string(vehicleCapacity) + ": no route can serve it");
        return value;
    }

    problem::Cents cost(const std::string& what) {
        const std::optional<Word> word = text_.nextWord();
        // A missing or unreadable word becomes -1, which falls under the same refusal as a
        // negative cost.
        const double value = (word ? real(word->text) : std::nullopt).value_or(-1);
        const std::string expected =
            "expected " + what + " (a number from 0 to 1e12, at most two decimals), ";
        if (value < 0 || value > kMaxClassicCost)
            text_.refuse(lineOf(word), expected + foundText(word));
        const double hundredths = value * 100;
        if (std::abs(hundredths - std::round(hundredths)) > 1e-6 * std::max(1.0, hundredths))
            text_.refuse(lineOf(word), expected + foundText(word));
        // Rounding matters: 0.29 * 100 gives 28.999999999999996 in a double, which a plain cast
        // would cut to 28 instead of 29.
        return std::llround(hundredths);
    }

    // The flag is compared as text, so "01" or "1.0" is refused. No return follows the last call,
    // so refuse must not come back.
    LegCosts flag() {
        const std::optional<Word> word = text_.nextWord();
        if (word && word->text == "0") return LegCosts::RoundedUp;
        if (word && word->text == "1") return LegCosts::Real;
        text_.refuse(lineOf(word), "expected the cost flag (0: legs rounded up to whole "
                                   "hundredths, 1: real legs), " +
                                       foundText(word));
    }

    ClassicText text_;
};

} // namespace

ClassicInstance parseClassicText(std::string_view text, const std::string& name) {
    return ClassicReader(text, name).read();
}

ClassicInstance readClassicFile(const std::string& path) {
    TextFileReader reader(path);
    // Tested before any line is read, so an oversized file is not loaded into memory first.
    if (reader.size() > kMaxClassicFileBytes)
        throw withEnglish(
            [&] {
                // Built in a lambda so that the path is already set when withEnglish receives the
                // error.
                NumberFormatError error;
                error.setPlace(path);
                return error;
            }(),
            "a file of " + std::to_string(reader.size()) +
                " bytes; a benchmark file holds a few kilobytes (at most " +
                std::to_string(kMaxClassicFileBytes) + " bytes are read)");
    std::string text;
    while (!reader.atEnd()) {
        text += reader.readLine(kMaxClassicLineChars + 1);
        // Each line gets a break, the last one too even if the file ends without one, so that
        // ClassicText can split them again.
        text += '\n';
    }
    // The path serves as the name of the text, as any other name would for a text that is not from
    // a file.
    return parseClassicText(text, path);
}

} // namespace lrp::source
