#pragma once
// Improvements to a reference library's best-known table, taken in only
// through the checker: a plan replaces its instance's best-known when the
// checker finds it feasible on the library's own instance (the file the
// frozen manifest describes, by its SHA-256), both of its forms (route text
// and JSON) agree and cost the same, and it is cheaper than the best-known
// by a cent or more. A plan the route text cannot hold (more than 50 routes,
// a route of more than 441 nodes) is kept in its JSON form alone. The table and the plan files then
// change together, as one group; a plan that is not better changes nothing and says why.
#include "reference/best_known.hpp"

#include <string>
#include <vector>

namespace lrp::reference {

struct SubmitRequest {
    std::string library; // the built library's folder: its instance files
    std::string frozen;  // the folder of the library's frozen manifest.json
    std::string plans;   // the submitted plans, <instance stem>.txt and/or .json
    std::string table;   // best-known.csv; a table not there yet starts empty
    std::string store;   // where the best-known plans are kept
    std::string by;      // who submits (name, e-mail), for found_by
    std::string date;    // YYYY-MM-DD, the day the table records
};

struct PlanOutcome {
    std::string instance;
    bool accepted = false;
    std::string text; // what became of it, for one line of output
};

struct SubmitResult {
    std::vector<PlanOutcome> outcomes; // one per instance a plan was given for
    std::vector<std::string> written;  // the files replaced, table last
    // The files of a change a killed run left, finished before this one.
    std::vector<std::string> finished;
    int accepted() const;
};

// Throws InputOutputError when the library, the frozen manifest, the table
// or a target cannot be read or written (then nothing changed), when a
// library file given a plan is not the one the frozen manifest and the table
// describe, or when another run holds the table's folder (see
// tableFolderOf). A change a killed run left half done is finished first
// (table_group.hpp).
SubmitResult submitPlans(const SubmitRequest& request);

// The folder that holds a best-known table and its plans folder: a submit or
// a bound update locks it for its whole run, from reading the table to
// writing it, so that two runs never work on the same table at once.
std::string tableFolderOf(const std::string& table);

// The two forms' file names of a stored plan: "<stem>.txt", "<stem>.json".
std::string planTextName(const std::string& instance);
std::string planJsonName(const std::string& instance);

} // namespace lrp::reference
