/*
 * Runs one action on the stored settings and turns its outcome into an exit code. The arguments,
 * and the value of a set, are checked before the data folder is looked up, so a usage error never
 * opens the store. list and get print and return, while set and reset go on to flush the store and
 * ask whether everything was saved. Results go to out; errors and the store's log lines go to err,
 * so the output can be piped.
 */
#include "app/prefs_command.h"

#include <cmath>
#include <optional>
#include <ostream>

#include "app/exit_codes.h"
#include "app/numbers.h"
#include "app/usage_error.h"
#include "app/value_format.h"
#include "engine/store/data_dir.h"
#include "engine/store/sqlite_prefs.h"

namespace orrin::app {

namespace {

constexpr const char* kUsage = "usage: orrin prefs [--data-dir DIR] list | get KEY | set KEY VALUE | reset";

struct PrefsArgs {
    std::optional<std::filesystem::path> dataDir;
    std::vector<std::string> action;  // the action and its operands
};

// What it returns has a known action with exactly its number of operands, so the caller can index
// action[1] and action[2] without checking the size.
PrefsArgs parsePrefsArgs(const std::vector<std::string>& args) {
    PrefsArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--data-dir") {
            if (i + 1 == args.size()) throw UsageError("--data-dir needs a folder");
            parsed.dataDir = args[++i];
        } else if (a.starts_with("--data-dir=")) {
            // 11 is the length of "--data-dir=".
            parsed.dataDir = a.substr(11);
        } else if (a.starts_with("-") && parsed.action.empty()) {
            // Only text before the action is refused for its leading minus; after it, "set KEY -5"
            // must get through as an operand.
            throw UsageError("unknown option \"" + a + "\"");
        } else {
            parsed.action.push_back(a);
        }
    }
    if (parsed.action.empty()) throw UsageError("no action given");
    static const std::vector<std::pair<std::string, std::size_t>> kOperands{
        {"list", 0}, {"get", 1}, {"set", 2}, {"reset", 0}};
    for (const auto& [name, operands] : kOperands)
        if (parsed.action.front() == name) {
            // The action itself is counted too: "set KEY 5" has size 3 for 2 operands.
            if (parsed.action.size() != operands + 1)
                throw UsageError(name + " takes " + std::to_string(operands) + " operand" + (operands == 1 ? "" : "s") +
                                 ", got " + std::to_string(parsed.action.size() - 1));
            return parsed;
        }
    throw UsageError("unknown action \"" + parsed.action.front() + "\"");
}

// An integer when the whole text is one, else a finite float; nullopt otherwise.
std::optional<Prefs::Entry> parseValue(const std::string& key, const std::string& text) {
    // The integer is tried first because "5" would parse as a float as well and be stored as the
    // wrong kind.
    if (const auto i = parseNumber<int>(text)) return MemoryPrefs::intEntry(key, *i);
    // Without this stop, 3000000000 would fall through to the float below and be stored rounded.
    if (parseNumber<long long>(text)) return std::nullopt;  // a whole number, but too large for a key
    if (const auto f = parseNumber<float>(text); f && std::isfinite(*f)) return MemoryPrefs::floatEntry(key, *f);
    return std::nullopt;
}

// The result points into entries, so it is valid only while that vector lives and stays unchanged;
// null means the key is absent.
const Prefs::Entry* findEntry(const std::vector<Prefs::Entry>& entries, const std::string& key) {
    for (const Prefs::Entry& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args.front() == "--help" || args.front() == "-h")) {
        out << kUsage << '\n';
        return kExitOk;
    }
    PrefsArgs parsed;
    try {
        parsed = parsePrefsArgs(args);
    } catch (const UsageError& e) {
        err << "orrin prefs: " << e.what() << '\n' << kUsage << '\n';
        return kExitUsage;
    }
    const std::string& action = parsed.action.front();
    std::optional<Prefs::Entry> value;
    if (action == "set") {
        // Done before the store is opened, so a bad value exits with the usage code and leaves the
        // data folder alone.
        value = parseValue(parsed.action[1], parsed.action[2]);
        if (!value) {
            err << "orrin prefs: set: \"" << parsed.action[2] << "\" is neither an integer nor a number\n";
            return kExitUsage;
        }
    }

    std::filesystem::path dir;
    try {
        dir = userDataDir(parsed.dataDir);
    } catch (const std::filesystem::filesystem_error& e) {
        err << "orrin prefs: cannot use the data folder: " << e.what() << '\n';
        return kExitFailed;
    }
    // Declared before prefs, so it is destroyed after it and the store can log for its whole life.
    Log log;
    log.addHook([&err](std::string_view line) { err << line << '\n'; });
    SqlitePrefsOptions options;
    options.syncEachWrite = true;  // exit 0 says the value is on the disk
    SqlitePrefs prefs(dir / "prefs.db", log, options);
    // A store that can only be read (a full or read-only disk, a lock held too long)
    // still lists; a set or reset then reports below that it did not land.
    if (!prefs.readable()) {
        err << "orrin prefs: cannot open " << prefs.file().string()
            << (action == "set" || action == "reset" ? "; nothing was stored" : "") << '\n';
        return kExitFailed;
    }

    if (action == "list") {
        for (const Prefs::Entry& e : prefs.entries()) out << e.key << " = " << formatPref(e) << '\n';
    } else if (action == "get") {
        // Kept in a local because findEntry returns a pointer into it.
        const auto entries = prefs.entries();
        const Prefs::Entry* e = findEntry(entries, parsed.action[1]);
        // An absent key still exits with 0, so a script can't tell it from a stored 0.
        out << (e ? formatPref(*e) : "0") << '\n';
    } else if (action == "set") {
        // value is set here, since a set without a usable value has already returned.
        if (value->isFloat) prefs.setFloat(value->key, value->floatValue);
        else prefs.setInt(value->key, value->intValue);
    } else {
        // Only reset is left: parsePrefsArgs lets no other action through.
        prefs.deleteAll();
    }
    if (action == "list" || action == "get") return kExitOk;
    // Must come before allSaved, which decides the exit code, so that the answer covers the write
    // just made.
    prefs.flush();
    if (!prefs.allSaved()) {
        // The store said why in the lines above; this says what it means for the user.
        err << "orrin prefs: " << action << ": "
            << (action == "set" ? "\"" + parsed.action[1] + "\" was not stored" : std::string("the store was not reset"))
            << " in " << prefs.file().string() << '\n';
        prefs.dropUnsaved();
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace orrin::app
