#pragma once
// The product's own settings (data/product.json): the web pages the main menu opens.
// A missing or malformed file, or a field that is not a text, is reported (see
// data_file.h) and the built-in value (the same as the shipped file's) is used.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "content/loaders/data_file.h"

namespace orrin {

class Runtime;

struct ProductSettings {
    std::string privacyPolicy = "https://orrin-games.example/privacy-policy";
    std::string gameStorePage = "market://details?id=com.orringames.sniperhunt";
    std::string publisherStorePage = "market://search?q=pub:OrrinGames";
};

ProductSettings readProductSettings(const nlohmann::json& doc, DataProblems& problems);
ProductSettings loadProductSettings(const std::filesystem::path& file, DataProblems& problems);
// The packaged file of this run (its data folder, else the source tree's), its
// problems logged.
ProductSettings productSettings(Runtime& rt);

}  // namespace orrin
