/*
 * Looks for the same plan in its other form beside the chosen file and compares the two, ending in
 * an empty text or one warning line. The neighbour's path comes from swapping the extension, and
 * sameRoutes decides once it has been read. An Error thrown while checking or reading it goes into
 * the warning instead of reaching the caller.
 */
#include "experiment/solution_forms.hpp"

#include "evaluate/solution_reading.hpp"
#include "files/file_names.hpp"
#include "model/errors.hpp"
#include "model/failure_report.hpp"

#include <sys/stat.h>

namespace lrp::experiment {
namespace {

// The same routes, driven the same way from the same depots (a route text
// without depot numbers names the first node's).
bool sameRoutes(const problem::Solution& a, const problem::Solution& b) {
    // Routes are compared by position, so the same routes in another order count as different.
    if (a.routes.size() != b.routes.size()) return false;
    for (std::size_t r = 0; r < a.routes.size(); ++r) {
        const problem::Route& x = a.routes[r];
        const problem::Route& y = b.routes[r];
        if (x.nodes != y.nodes || (x.depot != 0 && y.depot != 0 && x.depot != y.depot))
            return false;
    }
    return true;
}

} // namespace

std::string otherFormWarning(const std::string& chosenPath, const problem::Solution& chosen,
                             const std::string& used, sets::Links links) {
    const std::string other =
        replaceExtension(chosenPath, evaluate::isJsonSolutionPath(chosenPath) ? ".txt" : ".json");
    struct stat status {};
    // lstat does not follow links, so a link whose target is gone still counts as present.
    if (other == chosenPath || ::lstat(other.c_str(), &status) != 0) return "";
    const std::string said = chosenPath + " and " + systemFileName(other);
    try {
        if (links == sets::Links::Refuse) sets::checkFolderFile(other);
        if (sameRoutes(chosen, evaluate::readSolution(other).solution)) return "";
        return said + " hold different routes; " + systemFileName(chosenPath) + " is " + used;
    } catch (const Error& error) {
        return said + " differ: " + placedEnglishText(error) + "; " + systemFileName(chosenPath) +
               " is " + used;
    }
}

} // namespace lrp::experiment
