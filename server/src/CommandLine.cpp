/*
 * Turns the program's arguments into a ServerOptions, or into a message saying what is wrong with
 * them. The first argument may name the command; without one it is serve. The loop then reads
 * options and their values from left to right, with Fits refusing those of another command, and
 * Number and SplitListen checking the values. What a command requires is checked only after the
 * loop, when all arguments have been seen. The first fault ends the parse, and no options are
 * returned with it.
 */
#include "CommandLine.h"

#include <algorithm>
#include <map>

namespace tess::scores {

namespace {

bool SplitListen(const std::string& value, ServerOptions& options) {
    // The last colon is the separator, because an IPv6 address has colons of its own: "[::1]:8787"
    // gives the host "::1" and the port 8787. A value starting with its only colon has no host and
    // is refused.
    const auto colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string host = value.substr(0, colon);
    const std::string port = value.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // The host is tested again since "[]" is empty once its brackets are gone. Five digits at most
    // keep the number below 100000, so the int cannot overflow before the range check.
    if (host.empty() || port.empty() || port.size() > 5) return false;
    int number = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number > 65535) return false;
    // The options are written only when both parts are good, so a refused value leaves them as
    // they were.
    options.host = host;
    options.port = number;
    return true;
}

// Takes decimal digits only, so signs, spaces and fractions are refused, while leading zeros pass:
// "007" is 7. Nine digits reach 999999999 at most, which fits even a 32-bit long. Both bounds are
// included.
std::optional<long> Number(const std::string& value, long minimum, long maximum) {
    if (value.empty() || value.size() > 9) return std::nullopt;
    long number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number < minimum || number > maximum) return std::nullopt;
    return number;
}

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {{"serve", Command::Serve},
                                                            {"export", Command::Export},
                                                            {"import", Command::Import},
                                                            {"remove", Command::Remove},
                                                            {"top", Command::Top}};
    return commands;
}

// Which command each option belongs to; --store and --db serve them all.
bool Fits(const std::string& option, Command command) {
    static const std::map<std::string, Command> owners = {{"--listen", Command::Serve},
                                                          {"--workers", Command::Serve},
                                                          {"--device-limit", Command::Serve},
                                                          {"--address-limit", Command::Serve},
                                                          {"--max-connections", Command::Serve},
                                                          {"--output", Command::Export},
                                                          {"--ime", Command::Remove},
                                                          {"--game", Command::Top},
                                                          {"--mode", Command::Top},
                                                          {"--n", Command::Top}};
    // An option missing from the table fits every command. That lets --store and --db through, and
    // also unknown names, which are refused at the end of the chain in ParseCommandLine. A new
    // option for one command therefore needs a line in this table as well as a branch there.
    const auto it = owners.find(option);
    return it == owners.end() || it->second == command;
}

}  // namespace

ParsedOptions ParseCommandLine(const std::vector<std::string>& args) {
    ServerOptions options;
    std::size_t i = 0;
    if (!args.empty()) {
        // Only the first argument can be a command. If it is not one, i stays 0 and the loop reads
        // it as an option or a positional argument, so "--workers 4" alone means serve. A command
        // word further on is an unexpected argument.
        if (const auto it = Commands().find(args[0]); it != Commands().end()) {
            options.command = it->second;
            i = 1;
        }
    }
    std::vector<std::string> positional;
    const std::string commandName = i == 1 ? args[0] : "serve";
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a faulty option elsewhere on the line is still
            // reported instead of the help.
            options.help = true;
            continue;
        }
        // A switch without a value has to be handled before the code below, which takes the next
        // argument as the option's value.
        if (arg == "--no-access-log" && options.command == Command::Serve) {
            options.accessLog = false;
            continue;
        }
        // Anything not starting with two dashes is positional, including "-x", which most commands
        // then refuse as unexpected.
        if (arg.size() < 2 || arg.substr(0, 2) != "--") {
            positional.push_back(arg);
            continue;
        }
        if (!Fits(arg, options.command) || arg == "--") {
            return {std::nullopt, "unknown option '" + arg + "' for " + commandName};
        }
        if (i + 1 >= args.size()) return {std::nullopt, arg + " needs a value"};
        // The next argument is taken as it stands, even if it looks like an option: after "--db",
        // "--workers" would be the path. Advancing i here keeps the loop from reading the value
        // again.
        const std::string& value = args[++i];
        auto number = [&](long minimum, long maximum) { return Number(value, minimum, maximum); };
        auto bad = [&](const char* wants) {
            return ParsedOptions{std::nullopt, arg + " wants " + wants + ", got '" + value + "'"};
        };
        if (arg == "--listen") {
            if (!SplitListen(value, options)) return bad("HOST:PORT");
        } else if (arg == "--db") {
            if (value.empty()) return {std::nullopt, "--db needs a path"};
            // --db and --store set the same field, so the later one on the line wins.
            options.store = SqliteAddress{value};
        } else if (arg == "--store") {
            auto address = ParseStoreAddress(value);
            if (!address.address) return {std::nullopt, address.error};
            options.store = *address.address;
        } else if (arg == "--workers") {
            const auto n = number(1, 1024);
            if (!n) return bad("1 to 1024");
            options.workers = static_cast<int>(*n);
        } else if (arg == "--device-limit" || arg == "--address-limit") {
            // Zero is allowed here, unlike for the workers and connections, because it turns the
            // limit off.
            const auto n = number(0, 1000000);
            if (!n) return bad("0 (no limit) to 1000000 a minute");
            (arg == "--device-limit" ? options.devicePerMinute : options.addressPerMinute) = static_cast<int>(*n);
        } else if (arg == "--max-connections") {
            const auto n = number(1, 1000000);
            if (!n) return bad("1 to 1000000");
            options.maxConnections = static_cast<std::size_t>(*n);
        } else if (arg == "--output") {
            if (value.empty()) return bad("a file");
            // The same field holds import's input file. The two cannot clash, as Fits keeps
            // --output to export.
            options.file = value;
        } else if (arg == "--ime") {
            if (value.empty()) return bad("a device id");
            options.ime = value;
        } else if (arg == "--game" || arg == "--mode") {
            if (value.empty()) return bad("a name");
            (arg == "--game" ? options.nameGame : options.modeGame) = value;
        } else if (arg == "--n") {
            const auto n = number(1, 10000);
            if (!n) return bad("1 to 10000");
            options.count = static_cast<int>(*n);
        } else {
            return {std::nullopt, "unknown option '" + arg + "'"};
        }
    }
    // Help comes before the checks for required arguments, so "remove --help" works without an
    // --ime.
    if (options.help) return {options, {}};
    const bool takesFile = options.command == Command::Import;
    // Import takes one positional argument, the others none. The message names the last one:
    // "import a b" complains about 'b'.
    if (positional.size() > (takesFile ? 1u : 0u))
        return {std::nullopt, "unexpected argument '" + positional.back() + "'"};
    if (takesFile) {
        if (positional.empty()) return {std::nullopt, "import needs the file to read"};
        options.file = positional[0];
    }
    if (options.command == Command::Remove && options.ime.empty()) return {std::nullopt, "remove needs --ime ID"};
    // An empty name can only mean that the option was not given, since an empty value is refused
    // in the loop.
    if (options.command == Command::Top && (options.nameGame.empty() || options.modeGame.empty())) {
        return {std::nullopt, "top needs --game G and --mode M"};
    }
    return {options, {}};
}

// The defaults in this text are written out by hand and repeat those of ServerOptions, and the
// options repeat the branches of ParseCommandLine, so a change in one place has to be made in the
// other too.
std::string UsageText() {
    return "Usage: tessaroo-scores [serve] [--listen HOST:PORT] [--store S | --db PATH] [options]\n"
           "       tessaroo-scores export --store S [--output FILE]\n"
           "       tessaroo-scores import --store S FILE\n"
           "       tessaroo-scores remove --store S --ime ID\n"
           "       tessaroo-scores top --store S --game G --mode M [--n N]\n"
           "  --listen HOST:PORT     address to serve on (default 127.0.0.1:8787; port 0 picks a free one)\n"
           "  --store S              sqlite:PATH (default sqlite:./tessaroo-scores.db) or redis://HOST:PORT[/DB];\n"
           "                         a Redis password is read from TESSAROO_SCORES_REDIS_PASSWORD\n"
           "  --db PATH              the same as --store sqlite:PATH\n"
           "  --workers N            requests handled at once (default 16)\n"
           "  --device-limit N       submissions a device may send a minute (default 60; 0: no limit)\n"
           "  --address-limit N      submissions an address may send a minute (default 600; 0: no limit)\n"
           "  --max-connections N    open connections at most (default 4096)\n"
           "  --no-access-log        no line per request (errors are still logged; /metrics counts requests)\n"
           "  --output FILE          export: write there instead of standard output\n"
           "  --ime ID               remove: the device to take off every board\n"
           "  --game G --mode M      top: the board to print; --n N rows (default 20)\n"
           "  --help                 show this text\n";
}

}  // namespace tess::scores
