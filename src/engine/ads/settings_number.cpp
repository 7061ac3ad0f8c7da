/*
 * Range-checks a JSON number before storing it: within() judges the value, take() stores or logs
 * it, and the two takeNumber() overloads lend that template to double and unsigned long.
 */
#include "engine/ads/settings_number.h"

#include <cmath>
#include <sstream>

#include "platform/log.h"

namespace orrin {

namespace {

// Fifteen digits print a cap such as 268435456 in full; the stream's usual six would give
// 2.68435e+08.
std::string shown(double v) {
    std::ostringstream s;
    s.precision(15);
    s << v;
    return s.str();
}

bool within(const nlohmann::json& v, const NumberRange& r) {
    if (!v.is_number()) return false;
    const double x = v.get<double>();
    if (!std::isfinite(x) || x > r.max || x < r.min || (!r.minIncluded && x == r.min)) return false;
    // A number written as 5.0 counts as whole, 5.5 does not.
    return !r.whole || (!v.is_number_float() || std::floor(x) == x);
}

std::string rangeText(const NumberRange& r) {
    return std::string(r.whole ? "a whole number " : "a number ") + (r.minIncluded ? "from " : "above ") + shown(r.min) +
           (r.minIncluded ? " to " : " and at most ") + shown(r.max);
}

template <class T>
bool take(const nlohmann::json& j, const char* key, T& into, const NumberRange& range, const std::string& file,
          Log* log) {
    // A root that is no object is treated like an absent key: no log line.
    if (!j.is_object() || !j.contains(key)) return false;
    const nlohmann::json& v = j.at(key);
    if (within(v, range)) {
        // Converting a negative or too large double to unsigned long would be undefined, so the
        // range has to exclude both.
        into = static_cast<T>(v.get<double>());
        return true;
    }
    // Only a number is shown: any other value could be of any size.
    const std::string value = v.is_number() ? v.dump() : std::string("(not a number)");
    if (log)
        log->write(file + ": " + key + " " + value + " refused (must be " + rangeText(range) + "), " +
                   shown(static_cast<double>(into)) + " kept");
    return false;
}

}  // namespace

bool takeNumber(const nlohmann::json& j, const char* key, double& into, const NumberRange& range,
                const std::string& file, Log* log) {
    return take(j, key, into, range, file, log);
}

bool takeNumber(const nlohmann::json& j, const char* key, unsigned long& into, const NumberRange& range,
                const std::string& file, Log* log) {
    return take(j, key, into, range, file, log);
}

}  // namespace orrin
