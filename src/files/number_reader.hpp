#pragma once
// Reads the three text files the way all of them are read: numbers separated
// by characters at or below the blank, code 26 ends the file, at the end of
// the file a number reads as 0. Streams the file through a fixed buffer, so
// memory stays bounded whatever its size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lrp {

// A number is the run of at most this many characters above the blank.
inline constexpr std::size_t kMaxNumberChars = 32;
// readLine keeps at most this many characters of a line; the rest is read
// and dropped, so a huge line cannot exhaust memory.
inline constexpr std::size_t kMaxLineKept = 65536;

class TextFileReader {
public:
    // Throws InputOutputError ("Fichier introuvable", ...) when it cannot open,
    // or when the path is no regular file (a folder, a device, a fifo). Every
    // error it throws names the file, and the line for what it read there.
    explicit TextFileReader(const std::string& path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Skips characters at or below the blank, then converts the next run of at
    // most 32 characters above it (see parseInteger); 0 at the end of the file.
    // The character that ended the run is left unread.
    int32_t readInteger();
    // The same for a reader that must not guess: nothing when the file ends
    // before a number, and NumberFormatError for a run of more than 32
    // characters, which readInteger would cut.
    std::optional<int32_t> readWholeInteger();
    // The rest of the current line, without its line end (LF or CR LF, and
    // with `crEndsLine` a CR alone too), and reading goes on at the next
    // line; "" at the end of the file.
    std::string readLine(std::size_t maxKept = kMaxLineKept, bool crEndsLine = false);
    // Goes on at the start of the next line.
    void skipLine();
    bool atEnd();
    // The line the reader stands on, from 1.
    int line() const { return line_; }
    // The file's size when it was opened.
    uint64_t size() const { return size_; }
    const std::string& path() const { return path_; }

private:
    int peek(); // the next byte, or -1 at the end of the file
    void advance() { ++pos_; }
    void skipBlanks();
    void fill();
    // The run of characters above the blank, at most kMaxNumberChars; `cut`
    // tells whether more of them follow.
    std::string_view readRun(char (&run)[kMaxNumberChars], bool& cut);
    int32_t converted(std::string_view run);

    std::string path_;
    int fd_ = -1;
    int line_ = 1;
    uint64_t size_ = 0;
    std::vector<unsigned char> buffer_;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool ended_ = false;
};

// Converts one run of characters: decimal with an optional sign, within the
// signed 32-bit range; or, after an optional sign, hexadecimal introduced by
// "$", "x", "X", "0x" or "0X", up to 32 bits taken as two's complement (so
// $FFFFFFFF is -1). Throws NumberFormatError for anything else.
int32_t parseInteger(std::string_view text);

} // namespace lrp
