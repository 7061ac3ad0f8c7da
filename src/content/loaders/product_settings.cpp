#include "content/loaders/product_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app_folders.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace orrin {

ProductSettings loadProductSettings(const std::filesystem::path& file, Log& log) {
    ProductSettings settings;
    std::ifstream in(file);
    if (!in) {
        log.write("product settings: cannot read " + file.string() + "; using the built-in addresses");
        return settings;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        log.write("product settings: " + file.string() + " is not a JSON object; using the built-in addresses");
        return settings;
    }
    const auto take = [&](const char* field, std::string& into) {
        if (!doc.contains(field)) return;
        if (doc[field].is_string()) into = doc[field].get<std::string>();
        else log.write(std::string("product settings: \"") + field + "\" is not a text; using the built-in one");
    };
    take("privacy_policy", settings.privacyPolicy);
    take("game_store_page", settings.gameStorePage);
    take("publisher_store_page", settings.publisherStorePage);
    return settings;
}

ProductSettings productSettings(Runtime& rt) {
    const AppFolders* folders = rt.service<AppFolders>();
    const std::filesystem::path dir = folders ? folders->packaged : std::filesystem::path(ORRIN_SOURCE_DATA_DIR);
    return loadProductSettings(dir / "product.json", rt.log());
}

}  // namespace orrin
