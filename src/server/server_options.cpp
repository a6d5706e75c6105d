/*
 * Walks the arguments once from left to right, filling options that start at their defaults. The
 * first bad argument ends the walk with a one-line error, so a caller must look at the error
 * before using the options. An option given twice keeps its last value. Whether a database was
 * named is checked only after the walk, since it may come anywhere.
 */
#include "server/server_options.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "server/api/request_target.h"

namespace drift_server {
namespace {

std::optional<std::chrono::milliseconds> Seconds(const std::string& text) {
  double seconds = 0;
  // from_chars ignores the locale, so the decimal point is a dot everywhere, and it skips no
  // leading spaces.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The end check refuses trailing text: "10s" parses as 10 but stops before the "s".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Written as a negated range so that "nan", which from_chars accepts, fails too; "inf" fails the
  // upper bound.
  if (!(seconds >= 0.05 && seconds <= 3600)) return std::nullopt;
  // Rounded, not cut, to whole milliseconds: "0.25" gives 250 and "1.2345" gives 1235 or 1234, as
  // the nearest double falls.
  return std::chrono::milliseconds(static_cast<long>(std::lround(seconds * 1000)));
}

}  // namespace

ServerOptionsResult ParseServerOptions(const std::vector<std::string>& args) {
  ServerOptionsResult result;
  ServerOptions& options = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad argument later on the line still gives an error
      // rather than the help.
      options.help = true;
      continue;
    }
    if (arg == "--behind-proxy") {
      options.api.behind_proxy = true;
      continue;
    }
    // Every name listed here needs its own branch below; one without would fall into the last
    // branch and be read as a request timeout.
    const bool takes_value = arg == "--db" || arg == "--listen" || arg == "--port" || arg == "--workers" ||
                             arg == "--install-limit" || arg == "--address-limit" ||
                             arg == "--request-timeout";
    if (!takes_value) {
      result.error = "unknown option \"" + arg + "\" (drift-server --help lists them)";
      return result;
    }
    if (i + 1 == args.size()) {
      result.error = arg + " needs a value";
      return result;
    }
    // The next argument is taken whatever it looks like: "--db --help" names a database "--help".
    // Moving i keeps the loop from reading the value as an option.
    const std::string& value = args[++i];
    std::optional<std::uint64_t> number;
    if (arg == "--db") {
      options.db = value;
    } else if (arg == "--listen") {
      options.listen = value;
    } else if (arg == "--port") {
      // Left empty when the text is no number in range; the shared check at the end of the loop
      // then reports it for all the numeric options.
      number = DecimalIn(value, 0, 65535);
      if (number) options.port = static_cast<std::uint16_t>(*number);
    } else if (arg == "--workers") {
      number = DecimalIn(value, 1, 1024);
      if (number) options.workers = *number;
    } else if (arg == "--install-limit") {
      number = DecimalIn(value, 1, 1'000'000);
      if (number) options.api.install_runs_per_minute = static_cast<int>(*number);
    } else if (arg == "--address-limit") {
      number = DecimalIn(value, 1, 1'000'000);
      if (number) options.api.address_runs_per_minute = static_cast<int>(*number);
    } else {
      const auto time = Seconds(value);
      if (!time) {
        result.error = "--request-timeout: seconds from 0.05 to 3600 expected, not \"" + value + "\"";
        return result;
      }
      options.limits.request_time = *time;
      // Skips the whole-number check below, which would refuse this option because it never sets
      // `number`.
      continue;
    }
    if (arg != "--db" && arg != "--listen" && !number) {
      result.error = arg + ": \"" + value + "\" is not a whole number in range";
      return result;
    }
  }
  // An empty value, as in --db "", is refused here just like a missing option. Asking for help
  // needs no database.
  if (!options.help && options.db.empty()) result.error = "--db FILE or --db postgresql://... is needed";
  return result;
}

std::string ServerHelpText() {
  return "drift-server: the score service; it replays every run code it is sent and boards what the replays "
         "score.\n"
         "  --db FILE              keep everything in this SQLite file (made when missing)\n"
         "  --db postgresql://...  keep everything in PostgreSQL (several servers may share one)\n"
         "  --listen ADDRESS       the address to listen on (127.0.0.1)\n"
         "  --port N               the port (8081; 0 for any free one, printed on start)\n"
         "  --workers N            replay threads (one per core)\n"
         "  --install-limit N      runs a minute from one install (30)\n"
         "  --address-limit N      runs a minute from one address (120)\n"
         "  --behind-proxy         take the player's address from X-Forwarded-For's last entry\n"
         "  --request-timeout S    seconds a client has to send a whole request (10)\n";
}

}  // namespace drift_server
