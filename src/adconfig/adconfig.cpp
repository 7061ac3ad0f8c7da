/*
 * Turns one command line into an exit code: it encrypts or decrypts a file with the pass phrase
 * from the packaged ad settings, prints what a configuration sets, or serves a folder until SIGINT
 * or SIGTERM. The check path decrypts first, then replays the XML once per stage through a
 * detached configuration reader. The results land mostly in static fields of AdIDs and the reader,
 * so the run state is reset around every stage.
 */
#include "adconfig/adconfig.h"

#include <csignal>
#include <fstream>
#include <ostream>
#include <sstream>

#include "adconfig/config_server.h"
#include "ads/ad_run_state.h"
#include "ads/reader_xml_controller.h"
#include "engine/ads/ad_settings_file.h"
#include "engine/crypto/string_cipher.h"
#include "engine/net/pugi_xml_reader.h"
#include "engine/store/data_dir.h"
#include "platform/runtime.h"

namespace orrin::adconfig {

namespace {

constexpr const char* kUsage =
    "Usage: orrin-adconfig encrypt FILE | decrypt FILE | check FILE | serve DIR --port N\n";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only the stage, checkAdmob, Account_UR and Game_UR come from r; the rest is read from statics
// the reader has just filled. It must therefore run after applyElement and before the next reset.
void printStage(std::ostream& out, const char* name, const ReaderXMLController& r) {
    out << "stage " << name << ":\n";
    for (const auto& [field, value] : AdIDs::textFields()) out << "  " << field << " = " << *value << '\n';
    for (const auto& [field, value] : AdIDs::flagFields()) out << "  " << field << " = " << (*value ? "true" : "false") << '\n';
    auto list = [&](const char* label, const std::vector<std::string>& items) {
        out << "  " << label << " =";
        for (const auto& i : items) out << ' ' << i;
        out << '\n';
    };
    list("Iconlist", AdIDs::Iconlist);
    list("FullInst_list", AdIDs::FullInst_list);
    out << "  Account_UR = " << r.Account_UR << "\n  Game_UR = " << r.Game_UR << '\n';
    // The game-level file sets the orders only when its own CheckAdmb passes.
    if (r.type_xml == XMLType::Global && !r.checkAdmob) {
        out << "  orders: not set (CheckAdmb absent or not true): the earlier files' orders stay\n";
        return;
    }
    for (int k = 0; k < 6; ++k) {
        out << "  order " << k << " (" << kAdOrderKinds[k].attribute << "):";
        for (const auto& n : ReaderXMLController::adorderhandler.names(k)) out << " [" << n << "]";
        out << '\n';
    }
}

int check(const std::string& plain, std::ostream& out) {
    Runtime rt;
    PugiXmlReader xml;
    rt.setService<XmlReader>(&xml);
    const XmlElement root = xml.parse(plain);
    static constexpr std::pair<XMLType, const char*> kStages[] = {
        {XMLType::local, "local"}, {XMLType::Acount, "account"}, {XMLType::Global, "game"}};
    for (const auto& [stage, name] : kStages) {
        // Each stage starts from process-start values, so its printout shows this file alone, with
        // nothing carried over from the stage before.
        ads::resetRunState();
        auto& reader = rt.createDetached<ReaderXMLController>();
        reader.type_xml = stage;  // checkAdmob starts false, as in a run
        for (const XmlElement& e : root.children)
            if (e.name == "ADDIDs") reader.applyElement(e);
        printStage(out, name, reader);
    }
    ads::resetRunState();
    return 0;
}

// A signal handler receives only the signal number, so it finds the server through this pointer;
// null means there is nothing to stop.
ConfigServer* running = nullptr;
void stopServer(int) {
    if (running) running->stop();
}

}  // namespace

// Returns 0 on success or requested help, 1 when an exception is caught and 2 for wrong usage.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? 2 : 0;
    }
    try {
        const std::string& command = args[0];
        if (command == "serve") {
            // Stays -1 when --port is not where it belongs, which fails the range test below; 0
            // passes and lets ConfigServer pick a free port.
            int port = -1;
            if (args.size() == 4 && args[2] == "--port") port = std::stoi(args[3]);
            if (args.size() != 4 || port < 0 || port > 65535) {
                err << kUsage;
                return 2;
            }
            ConfigServer server(args[1], port);
            // Printed after the bind, so port 0 shows the port really picked, and flushed because
            // run() blocks.
            out << "serving " << args[1] << " at " << server.address("") << '\n' << std::flush;
            running = &server;
            std::signal(SIGINT, stopServer);
            std::signal(SIGTERM, stopServer);
            server.run();
            running = nullptr;
            return 0;
        }
        if (args.size() != 2 || (command != "encrypt" && command != "decrypt" && command != "check")) {
            err << kUsage;
            return 2;
        }
        AdSettings settings = loadAdSettings(packagedDataDir() / "ads" / "ad_settings.json");
        const StringCipher cipher;
        const std::string text = readFile(args[1]);
        if (command == "encrypt") {
            out << cipher.encrypt(text, settings.passPhrase) << '\n';
            return 0;
        }
        const std::string plain = cipher.decrypt(text, settings.passPhrase);
        if (command == "decrypt") {
            // No newline is added, so the output is exactly the decrypted text.
            out << plain;
            return 0;
        }
        return check(plain, out);
    } catch (const std::exception& e) {
        err << "orrin-adconfig: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace orrin::adconfig
