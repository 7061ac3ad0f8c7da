#pragma once
// The ad layer in the state dump: every AdIDs field by its name, the order table by
// kind, whether the ad caller and the configuration reader exist, and the ad caller's
// readiness flags.
#include <nlohmann/json.hpp>

namespace orrin::app {

nlohmann::json adsJson();

}  // namespace orrin::app
