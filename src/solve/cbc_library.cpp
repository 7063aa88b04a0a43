#include "solve/cbc_library.hpp"

#include "model/errors.hpp"

#include <dlfcn.h>
#include <string>

namespace lrp::solve {
namespace {

// Debian 12's coinor-libcbc3, which holds the C interface.
constexpr const char* kLibraryName = "libCbcSolver.so.3";

[[noreturn]] void failLoading(const std::string& what) {
    const char* reason = ::dlerror();
    const std::string said = reason != nullptr ? reason : "";
    // Only a library that is not there is setup's to mend; a library that is
    // there but cannot be mapped (a memory limit, `ulimit -v`) is not.
    const bool missing = said.find("No such file") != std::string::npos;
    const bool memory = said.find("failed to map segment") != std::string::npos ||
                        said.find("Cannot allocate memory") != std::string::npos;
    throw Error("the lower bound needs COIN-OR CBC (" + std::string(kLibraryName) + "): " + what +
                (said.empty() ? std::string() : ": " + said) +
                (missing  ? "; bash scripts/setup.sh installs it"
                 : memory ? " (not enough memory for it: is a limit such as ulimit -v set?)"
                          : ""));
}

template <typename Function> void bind(void* handle, Function& function, const char* name) {
    void* found = ::dlsym(handle, name);
    if (found == nullptr) failLoading(std::string("no function ") + name);
    function = reinterpret_cast<Function>(found);
}

CbcLibrary load() {
    // Never unloaded: the process may solve again at any time.
    void* handle = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) failLoading("cannot be loaded");
    CbcLibrary cbc;
    bind(handle, cbc.newModel, "Cbc_newModel");
    bind(handle, cbc.deleteModel, "Cbc_deleteModel");
    bind(handle, cbc.loadProblem, "Cbc_loadProblem");
    bind(handle, cbc.setInteger, "Cbc_setInteger");
    bind(handle, cbc.setLogLevel, "Cbc_setLogLevel");
    bind(handle, cbc.setMaximumNodes, "Cbc_setMaximumNodes");
    bind(handle, cbc.setMaximumSeconds, "Cbc_setMaximumSeconds");
    bind(handle, cbc.setAllowableGap, "Cbc_setAllowableGap");
    bind(handle, cbc.setAllowableFractionGap, "Cbc_setAllowableFractionGap");
    bind(handle, cbc.solve, "Cbc_solve");
    bind(handle, cbc.isAbandoned, "Cbc_isAbandoned");
    bind(handle, cbc.isProvenInfeasible, "Cbc_isProvenInfeasible");
    bind(handle, cbc.isProvenOptimal, "Cbc_isProvenOptimal");
    bind(handle, cbc.isSecondsLimitReached, "Cbc_isSecondsLimitReached");
    bind(handle, cbc.getBestPossibleObjValue, "Cbc_getBestPossibleObjValue");
    bind(handle, cbc.bestSolution, "Cbc_bestSolution");
    bind(handle, cbc.getColSolution, "Cbc_getColSolution");
    return cbc;
}

} // namespace

const CbcLibrary& cbcLibrary() {
    static const CbcLibrary library = load();
    return library;
}

} // namespace lrp::solve
