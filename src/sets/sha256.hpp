#pragma once
// SHA-256 as 64 lower-case hexadecimal digits: of bytes in memory, or fed
// piece by piece so that a file of any size is hashed in bounded memory.
#include <memory>
#include <string>
#include <string_view>

namespace lrp::sets {

std::string sha256Hex(std::string_view bytes);

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void add(std::string_view bytes);
    std::string hex(); // once, after the last add

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace lrp::sets
