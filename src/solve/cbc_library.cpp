/*
 * Opens the two solver libraries at run time and fills one table of function pointers for each,
 * through which callers reach the solver. Each accessor at the end keeps its table in a
 * function-local static, so the first call does the opening and all symbol lookups, and later
 * calls return the same table. A library or symbol that is not found becomes an Error; the static
 * then stays uninitialised, and the next call tries again.
 */
#include "solve/cbc_library.hpp"

#include "model/errors.hpp"

#include <dlfcn.h>
#include <string>

namespace lrp::solve {
namespace {

// Debian 12's coinor-libcbc3, which holds the C interface, and
// coinor-libclp1 (a dependency of it).
constexpr const char* kLibraryName = "libCbcSolver.so.3";
constexpr const char* kClpName = "libClp.so.1";

// dlerror returns the text of the latest failure and clears it, so this must run before any other
// dl call. A null result is treated as empty text.
[[noreturn]] void failLoading(const std::string& what, const char* library = kLibraryName) {
    const char* reason = ::dlerror();
    const std::string said = reason != nullptr ? reason : "";
    // Only a library that is not there is setup's to mend; a library that is
    // there but cannot be mapped (a memory limit, `ulimit -v`) is not.
    const bool missing = said.find("No such file") != std::string::npos;
    // The advice is picked by matching the loader's own wording. A text that matches neither test,
    // such as one about an undefined symbol, is passed on without advice.
    const bool memory = said.find("failed to map segment") != std::string::npos ||
                        said.find("Cannot allocate memory") != std::string::npos;
    throw Error("the lower bound needs COIN-OR CBC (" + std::string(library) + "): " + what +
                (said.empty() ? std::string() : ": " + said) +
                (missing  ? "; bash scripts/setup.sh installs it"
                 : memory ? " (not enough memory for it: is a limit such as ulimit -v set?)"
                          : ""));
}

// The pointer type is deduced from the field, which takes it from the library's header. dlsym
// knows only the name, so pairing a field with the wrong name compiles and fails only when called.
template <typename Function>
void bind(void* handle, Function& function, const char* name, const char* library = kLibraryName) {
    void* found = ::dlsym(handle, name);
    if (found == nullptr) failLoading(std::string("no function ") + name, library);
    function = reinterpret_cast<Function>(found);
}

// RTLD_NOW resolves every function while opening, so an incomplete library fails here and not in
// the middle of a solve. RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded
// later.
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

// Passes its own library name to each bind, since the default would make an error name CBC
// instead.
ClpLibrary loadClp() {
    void* handle = ::dlopen(kClpName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) failLoading("cannot be loaded", kClpName);
    ClpLibrary clp;
    bind(handle, clp.newModel, "Clp_newModel", kClpName);
    bind(handle, clp.deleteModel, "Clp_deleteModel", kClpName);
    bind(handle, clp.loadProblem, "Clp_loadProblem", kClpName);
    bind(handle, clp.setLogLevel, "Clp_setLogLevel", kClpName);
    bind(handle, clp.chgColumnLower, "Clp_chgColumnLower", kClpName);
    bind(handle, clp.chgColumnUpper, "Clp_chgColumnUpper", kClpName);
    bind(handle, clp.primal, "Clp_primal", kClpName);
    bind(handle, clp.dual, "Clp_dual", kClpName);
    bind(handle, clp.status, "Clp_status", kClpName);
    bind(handle, clp.objectiveValue, "Clp_objectiveValue", kClpName);
    bind(handle, clp.getColSolution, "Clp_getColSolution", kClpName);
    bind(handle, clp.addRows, "Clp_addRows", kClpName);
    bind(handle, clp.setDualObjectiveLimit, "Clp_setDualObjectiveLimit", kClpName);
    return clp;
}

} // namespace

const ClpLibrary& clpLibrary() {
    static const ClpLibrary library = loadClp();
    return library;
}

const CbcLibrary& cbcLibrary() {
    static const CbcLibrary library = load();
    return library;
}

} // namespace lrp::solve
