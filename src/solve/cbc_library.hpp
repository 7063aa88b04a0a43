#pragma once
// COIN-OR CBC, loaded when the first relaxation is solved rather than linked:
// linking it loads ten libraries (CBC, CLP, LAPACK, gfortran...) into every
// run of the programs, about 8 ms of start-up for the many commands that
// never solve one (generate, export, render, evaluate).
#include <Cbc_C_Interface.h>
#include <Clp_C_Interface.h>

namespace lrp::solve {

// The C interface's functions the relaxation uses.
struct CbcLibrary {
    decltype(&Cbc_newModel) newModel = nullptr;
    decltype(&Cbc_deleteModel) deleteModel = nullptr;
    decltype(&Cbc_loadProblem) loadProblem = nullptr;
    decltype(&Cbc_setInteger) setInteger = nullptr;
    decltype(&Cbc_setLogLevel) setLogLevel = nullptr;
    decltype(&Cbc_setMaximumNodes) setMaximumNodes = nullptr;
    decltype(&Cbc_setMaximumSeconds) setMaximumSeconds = nullptr;
    decltype(&Cbc_setAllowableGap) setAllowableGap = nullptr;
    decltype(&Cbc_setAllowableFractionGap) setAllowableFractionGap = nullptr;
    decltype(&Cbc_solve) solve = nullptr;
    decltype(&Cbc_isAbandoned) isAbandoned = nullptr;
    decltype(&Cbc_isProvenInfeasible) isProvenInfeasible = nullptr;
    decltype(&Cbc_isProvenOptimal) isProvenOptimal = nullptr;
    decltype(&Cbc_isSecondsLimitReached) isSecondsLimitReached = nullptr;
    decltype(&Cbc_getBestPossibleObjValue) getBestPossibleObjValue = nullptr;
    decltype(&Cbc_bestSolution) bestSolution = nullptr;
    decltype(&Cbc_getColSolution) getColSolution = nullptr;
};

// The linear solver under CBC (CLP, which CBC loads anyway): the small
// relaxations are solved by a branch-and-bound of our own over it.
struct ClpLibrary {
    decltype(&Clp_newModel) newModel = nullptr;
    decltype(&Clp_deleteModel) deleteModel = nullptr;
    decltype(&Clp_loadProblem) loadProblem = nullptr;
    decltype(&Clp_setLogLevel) setLogLevel = nullptr;
    decltype(&Clp_chgColumnLower) chgColumnLower = nullptr;
    decltype(&Clp_chgColumnUpper) chgColumnUpper = nullptr;
    decltype(&Clp_primal) primal = nullptr;
    decltype(&Clp_dual) dual = nullptr;
    decltype(&Clp_status) status = nullptr;
    decltype(&Clp_objectiveValue) objectiveValue = nullptr;
    decltype(&Clp_getColSolution) getColSolution = nullptr;
    decltype(&Clp_addRows) addRows = nullptr;
    decltype(&Clp_setDualObjectiveLimit) setDualObjectiveLimit = nullptr;
};

// Loaded once per process, on the first call. Throws Error naming the
// library when it is missing (bash scripts/setup.sh installs it).
const CbcLibrary& cbcLibrary();
const ClpLibrary& clpLibrary();

} // namespace lrp::solve
