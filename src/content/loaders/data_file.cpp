/*
 * Finds shipped data files, reads and parses them, and checks single numbers taken from them.
 * Nothing here reports failure by throwing on an unreadable file or a bad value: the readers
 * return nullopt, and readDataFile also adds a line to the caller's problems. The two number
 * checks return nullopt without a message, so the caller words the problem.
 */
#include "content/loaders/data_file.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>

#include "platform/app_folders.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/runtime.h"

namespace orrin {

std::filesystem::path packagedFile(const Runtime& rt, const std::filesystem::path& name) {
    if (const AppFolders* folders = rt.service<AppFolders>()) return folders->packaged / name;
    return std::filesystem::path(ORRIN_SOURCE_DATA_DIR) / name;
}

std::optional<std::string> readDataText(const std::filesystem::path& file) {
    std::string text;
    std::ifstream in(file, std::ios::binary);
    bool read = false;
    try {  // the stream buffer throws on a read error (a directory, say)
        text.assign(std::istreambuf_iterator<char>(in), {});
        // A file that did not open has its fail bit set, so both tests are false; an empty file
        // passes and gives an empty text.
        read = in.good() || in.eof();
    } catch (const std::exception&) {
    }
    if (!read) return std::nullopt;
    return text;
}

std::optional<nlohmann::json> readDataFile(const std::filesystem::path& file, DataProblems& problems) {
    const std::optional<std::string> text = readDataText(file);
    if (!text) {
        problems.push_back(file.string() + ": cannot read the file");
        return std::nullopt;
    }
    std::string error;
    std::optional<nlohmann::json> doc = json_text::tryParse(*text, error);
    if (!doc) problems.push_back(file.string() + ": " + error);
    return doc;
}

void logDataProblems(Log& log, std::string_view topic, const DataProblems& problems) {
    for (const std::string& line : problems) log.write(std::string(topic) + ": " + line);
}

std::optional<float> finiteIn(const nlohmann::json& value, double lo, double hi) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    // NaN needs the isfinite test, since both range comparisons are false for it.
    if (!std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<int> wholeIn(const nlohmann::json& value, long long lo, long long hi) {
    if (!value.is_number_integer()) return std::nullopt;
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        // A negative hi is refused before the cast, which would turn it into a huge unsigned limit
        // and let any value through.
        if (hi < 0 || v > static_cast<std::uint64_t>(hi) || (lo > 0 && v < static_cast<std::uint64_t>(lo)))
            return std::nullopt;
        // The bounds are wider than the result, so callers must pass a range that fits an int.
        return static_cast<int>(v);
    }
    const auto v = value.get<std::int64_t>();
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace orrin
