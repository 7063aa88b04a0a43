/*
 * Settles the format of a file, loads it with that format's reader and builds the routing problem
 * from the result. Only the member of the chosen format, classic or city, is loaded; the other
 * keeps its default.
 */
#include "source/instance_source.hpp"

#include "source/classic_problem.hpp"

namespace lrp::source {

SourceInstance loadSource(const std::string& path, const SourceRequest& request) {
    SourceInstance instance;
    instance.format = request.format.value_or(detectFormat(path));
    if (instance.format == InstanceFormat::Classic) {
        instance.classic = readClassicFile(path);
        instance.problem = classicProblem(*instance.classic);
        return instance;
    }
    instance.city = loadInstanceFile(path, request.sliders, request.bodyCheck);
    instance.problem = problem::buildProblem(*instance.city.store);
    return instance;
}

} // namespace lrp::source
