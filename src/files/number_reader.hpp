#pragma once
// Reads the three text files the way all of them are read: numbers separated
// by characters at or below the blank, code 26 ends the file, at the end of
// the file a number reads as 0. Streams the file: memory stays bounded
// whatever its size.
#include <cstdint>
#include <cstdio>
#include <string>

namespace lrp {

class TextFileReader {
public:
    // Throws InputOutputError ("Fichier introuvable", ...) when it cannot open.
    explicit TextFileReader(const std::string& path);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Skips characters at or below the blank, then converts the next run of at
    // most 32 characters above it: decimal with an optional sign, or
    // hexadecimal after "$", "x", "X", "0x" or "0X". NumberFormatError otherwise.
    int32_t readInteger();
    // The rest of the current line, without its line end; "" at the end of the file.
    std::string readLine();
    // Goes on at the start of the next line.
    void skipLine() { readLine(); }
    bool atEnd();

private:
    int peek();
    int get();
    bool fill();

    std::FILE* file_ = nullptr;
    std::string path_;
    unsigned char buffer_[65536];
    size_t pos_ = 0;
    size_t len_ = 0;
    bool ended_ = false;
};

// The conversion alone, for one run of characters; exposed for the tests and fuzzers.
int32_t parseInteger(const std::string& text);

} // namespace lrp
