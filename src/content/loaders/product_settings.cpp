/*
 * Reads the addresses from a JSON document over a ProductSettings that already holds the built-in
 * ones. Each field is replaced on its own, so the result is complete whatever the document
 * contains. The file loader passes the same reader on, and productSettings() adds the choice of
 * file and the logging.
 */
#include "content/loaders/product_settings.h"

#include <nlohmann/json.hpp>

#include "platform/json_text.h"
#include "platform/runtime.h"

namespace orrin {

ProductSettings readProductSettings(const nlohmann::json& doc, DataProblems& problems) {
    ProductSettings settings;
    if (!doc.is_object()) {
        problems.push_back("not a JSON object; using the built-in addresses");
        return settings;
    }
    // An absent field keeps its built-in value without a report; one of the wrong type keeps it
    // too, but adds a line.
    const auto take = [&](const char* field, std::string& into) {
        const auto it = doc.find(field);
        if (it == doc.end()) return;
        if (it->is_string()) into = it->get<std::string>();
        else problems.push_back(std::string("\"") + field + "\" is not a text, found " + json_text::shown(*it) +
                                "; using the built-in one");
    };
    take("privacy_policy", settings.privacyPolicy);
    take("game_store_page", settings.gameStorePage);
    take("publisher_store_page", settings.publisherStorePage);
    return settings;
}

ProductSettings loadProductSettings(const std::filesystem::path& file, DataProblems& problems) {
    return loadDataFile(file, problems, "using the built-in addresses", ProductSettings{}, readProductSettings);
}

ProductSettings productSettings(Runtime& rt) {
    DataProblems problems;
    ProductSettings settings = loadProductSettings(packagedFile(rt, "product.json"), problems);
    logDataProblems(rt.log(), "product settings", problems);
    return settings;
}

}  // namespace orrin
