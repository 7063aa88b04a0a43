/*
 * Turns a regular file into 32-bit integers and lines of text through one fixed buffer. Reading
 * rests on peek, which refills the buffer through fill once it is used up and gives -1 at the end;
 * the methods that consume bytes move pos_ themselves and count each LF in line_. The number
 * readers gather a run with readRun and pass it to parseInteger by way of converted, which adds
 * the file and line to a failure. Number and line calls share one position, so they must follow
 * the order of the file.
 */
#include "files/number_reader.hpp"

#include "files/io_errors.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lrp {

namespace {

constexpr std::size_t kBufferSize = 65536;
constexpr int kBlank = 32;
constexpr int kEndOfFileMark = 26;

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at the start of `text` (0 for none).
std::size_t hexPrefixLength(std::string_view text) {
    if (text.empty()) return 0;
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') return 1;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 2;
    return 0;
}

uint32_t parseHexDigits(std::string_view digits) {
    if (digits.empty()) throw NumberFormatError();
    uint64_t value = 0;
    for (char c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0) throw NumberFormatError();
        value = value * 16 + static_cast<uint64_t>(d);
        // Checked after each digit, so value is below 2^32 before the next multiplication and the
        // 64-bit product cannot wrap, however many digits follow.
        if (value > 0xFFFFFFFFull) throw NumberFormatError();
    }
    return static_cast<uint32_t>(value);
}

// The magnitude, at most `limit`.
uint64_t parseDecimalDigits(std::string_view digits, uint64_t limit) {
    if (digits.empty()) throw NumberFormatError();
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') throw NumberFormatError();
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > limit) throw NumberFormatError();
    }
    return value;
}

} // namespace

int32_t parseInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // With the sign already removed, "-$10" gives the bits 0x10 and then 0xFFFFFFF0, which is -16.
    // A prefix without digits after it throws.
    if (const std::size_t prefix = hexPrefixLength(text)) {
        const uint32_t bits = parseHexDigits(text.substr(prefix));
        // A sign before a hexadecimal number negates its 32-bit pattern.
        return static_cast<int32_t>(negative ? 0u - bits : bits);
    }
    // The negative range is one larger: "-2147483648" is accepted, "2147483648" throws at its last
    // digit. A sign alone leaves no digits and throws too.
    const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    const uint64_t magnitude = parseDecimalDigits(text, limit);
    return static_cast<int32_t>(negative ? 0ull - magnitude : magnitude);
}

TextFileReader::TextFileReader(const std::string& path) : path_(path), buffer_(kBufferSize) {
    // Opened without waiting, so that a fifo cannot hold the program before
    // it is turned away below.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) throw readError(errno, path);
    struct stat info {};
    // The destructor does not run when a constructor throws, so each failure below closes fd_
    // itself; errno is copied first because close may change it.
    int error = 0;
    if (::fstat(fd_, &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        // Only a regular file ends: a folder, a device (/dev/zero never
        // ends), a fifo or a terminal is refused like a folder.
        ::close(fd_);
        throw notRegularFileError(info.st_mode, path, false);
    } else if (::fcntl(fd_, F_SETFL, 0) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::close(fd_);
        throw readError(error, path);
    }
    size_ = static_cast<uint64_t>(info.st_size);
}

TextFileReader::~TextFileReader() {
    // Closing a file opened for reading loses nothing, so its result is moot.
    ::close(fd_);
}

// Overwrites the buffer from its start, so it may be called only when pos_ has reached len_;
// unread bytes would be lost otherwise.
void TextFileReader::fill() {
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw readError(errno, path_);
    pos_ = 0;
    len_ = static_cast<std::size_t>(got);
    if (got == 0) ended_ = true;
}

int TextFileReader::peek() {
    if (ended_) return -1;
    if (pos_ == len_) {
        fill();
        if (ended_) return -1;
    }
    // The buffer holds unsigned bytes, so 128 to 255 stay positive and cannot be taken for the -1
    // of the end.
    const int c = buffer_[pos_];
    if (c == kEndOfFileMark) {
        ended_ = true;
        return -1;
    }
    return c;
}

bool TextFileReader::atEnd() {
    return peek() < 0;
}

void TextFileReader::skipBlanks() {
    // Scans the buffer directly: a file may hold megabytes of blanks.
    for (;;) {
        const int c = peek();
        if (c < 0 || c > kBlank) return;
        if (c == '\n') ++line_;
        ++pos_;
        // Code 26 lies below the blank, so it is excluded by name; the scan stops on it and the
        // next peek ends the file there.
        while (pos_ < len_ && buffer_[pos_] <= kBlank && buffer_[pos_] != kEndOfFileMark) {
            if (buffer_[pos_] == '\n') ++line_;
            ++pos_;
        }
    }
}

// The view returned points into the caller's `run`, which must outlive it.
std::string_view TextFileReader::readRun(char (&run)[kMaxNumberChars], bool& cut) {
    skipBlanks();
    std::size_t length = 0;
    while (length < kMaxNumberChars) {
        const int c = peek();
        if (c <= kBlank) break; // also the end of the file (-1)
        run[length++] = static_cast<char>(c);
        advance();
    }
    // A run of exactly 32 characters followed by a blank or the end is not cut.
    cut = length == kMaxNumberChars && peek() > kBlank;
    return {run, length};
}

int32_t TextFileReader::converted(std::string_view run) {
    try {
        return parseInteger(run);
    } catch (NumberFormatError& error) {
        // The character that ended the run is still unread, so line_ is the line of the number
        // even when a LF follows it.
        error.setPlace(path_, line_);
        error.setDetail("expected a whole number (a signed 32-bit integer), found " +
                        quotedExcerpt(run));
        throw;
    }
}

int32_t TextFileReader::readInteger() {
    char run[kMaxNumberChars];
    bool cut = false;
    const std::string_view text = readRun(run, cut);
    if (text.empty()) return 0;
    return converted(text);
}

std::optional<int32_t> TextFileReader::readWholeInteger() {
    char run[kMaxNumberChars];
    bool cut = false;
    const std::string_view text = readRun(run, cut);
    if (text.empty()) return std::nullopt;
    // Tested before converting, because the kept part may be a valid number: 32 zeros and a 5
    // would read as 0.
    if (cut) {
        NumberFormatError error;
        error.setPlace(path_, line_);
        error.setDetail("expected a whole number (a signed 32-bit integer), found a word of more "
                        "than 32 characters starting " +
                        quotedExcerpt(text, 12));
        throw error;
    }
    return converted(text);
}

std::string TextFileReader::readLine(std::size_t maxKept, bool crEndsLine) {
    std::string line;
    bool pendingReturn = false; // a CR is text unless a LF follows it
    auto keep = [&](char c) {
        if (line.size() < maxKept) line.push_back(c);
    };
    for (int c = peek(); c >= 0; c = peek()) {
        // Returns before advance, so the character after the lone CR stays unread and begins the
        // next line.
        if (pendingReturn && crEndsLine && c != '\n') {
            ++line_;
            return line;
        }
        advance();
        if (c == '\n') {
            ++line_;
            return line;
        }
        // The CR held back was text after all: without crEndsLine, "a", CR, CR, LF gives "a" and
        // one CR.
        if (pendingReturn) keep('\r');
        pendingReturn = c == '\r';
        if (!pendingReturn) keep(static_cast<char>(c));
    }
    if (pendingReturn && crEndsLine) ++line_; // that CR ended the line
    if (pendingReturn && !crEndsLine) keep('\r');
    return line;
}

// Only a LF ends the line here; a CR alone is skipped like other text.
void TextFileReader::skipLine() {
    for (int c = peek(); c >= 0; c = peek()) {
        advance();
        if (c == '\n') {
            ++line_;
            return;
        }
    }
}

} // namespace lrp
