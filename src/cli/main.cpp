#include "cli/commands.hpp"

#include <iostream>

int main(int argc, char** argv) {
    return lrp::cli::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                         argv[0]);
}
