// lrpcity-cli: the only place that knows the process's own streams.
#include "cli/commands.hpp"
#include "picture/headless_gui.hpp"

#include <iostream>

int main(int argc, char** argv) {
    qInstallMessageHandler(lrp::pictures::dropRuntimeFolderNotice);
    return lrp::cli::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                         argv[0]);
}
