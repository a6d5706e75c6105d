/*
 * Turns the command line's words into an Options, or into one line saying what is wrong with them.
 * ParseOptions walks the arguments once, each option writing straight into the result, and stops
 * at the first bad one. Only after the walk do CheckChoices and CheckClockReach look at the
 * options together, so the order they were typed in does not matter to these checks. When the
 * error is set, the options may be only half filled.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "platform/net/service_url.h"
#include "platform/resources/resource_name.h"

namespace drift_app {
namespace {

// Reads the whole text as one number. from_chars skips no spaces and takes no leading plus. It
// stops at the first character that does not fit, so "12x" leaves ptr at the x and is refused,
// though out already holds 12. Empty text and a number too large for T are refused through ec.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseMode(const std::string& text, std::optional<GameMode>& mode) {
  if (text != "solo" && text != "race") return false;
  mode = text == "race" ? GameMode::kRace : GameMode::kSolo;
  return true;
}

bool ParsePlayer(const std::string& text, PlayerKind& player) {
  if (text != "expert" && text != "newcomer") return false;
  player = text == "newcomer" ? PlayerKind::kNewcomer : PlayerKind::kExpert;
  return true;
}

// Splits at the first x: "1080x1920" gives w 1080 and h 1920, while "1080x" fails on its empty
// second half and "50x900" on the smallest side of 100.
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && IsViewSize(w, h);
}

// The simulated clock adds one frame's length at a time to a double: past 2^52 frames a frame
// no longer moves it, so a longer session would never end.
// --daily takes a date when one follows it.
std::string ReadDaily(const std::vector<std::string>& args, std::size_t& i, Options& o) {
  // The date is optional, so the next argument counts as one unless it starts with two dashes:
  // "--daily --headless" means today, and --headless is left for the loop.
  if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
    o.daily = Project::Game::Today();
    return {};
  }
  // Moving i past the date keeps ParseOptions from reading it as an option of its own.
  const std::string& text = args[++i];
  const auto day = Project::Game::ParseDay(text);
  if (!day || !Project::Game::HasDailyRoad(*day))
    return "bad value for --daily: '" + platform::PrintableName(text) +
           "' (a date YYYY-MM-DD, from 2027-01-01, the first daily road)";
  o.daily = day;
  return {};
}

// --server takes a plain http:// or https:// address, checked so that nothing typed can become
// another request.
std::string ReadServer(const std::vector<std::string>& args, std::size_t& i, Options& o) {
  if (i + 1 >= args.size()) return "--server needs a value (see --help)";
  std::string error;
  if (!platform::ParseServiceUrl(args[++i], error))
    return "bad value for --server: '" + platform::PrintableName(args[i]) + "': " + error;
  o.server = args[i];
  return {};
}

// What the options chosen rule out: a run's code and the day's road fix the road and the
// progress played on.
std::string CheckChoices(const Options& o) {
  const bool code = !o.verify_code.empty() || !o.watch_code.empty();
  // When both are given, an earlier rule than the one using this name already answers, so the name
  // is shown only where it is the one chosen.
  const char* taker = !o.verify_code.empty() ? "--verify" : "--watch";
  const bool race = !o.race_code.empty();
  // The first rule that clashes gives the message, so their order matters: the one-run rule stands
  // before those that speak of a single code. It counts the codes as ints, so --verify with --race
  // makes 2 and clashes. Every condition is computed, whether or not an earlier one clashes.
  const struct {
    bool clash;
    std::string text;
  } rules[] = {
      {!o.replay_file.empty() && !o.prefs_file.empty(),
       "--replay plays on the progress its recording holds and takes no --prefs"},
      {int(!o.verify_code.empty()) + int(!o.watch_code.empty()) + int(race) > 1,
       "--verify, --watch and --race each play one run: choose one"},
      {code && (!o.replay_file.empty() || !o.record_file.empty() || o.autoplay || o.daily || o.seed ||
                o.mode || !o.server.empty()),
       std::string(taker) +
           " plays the run its code holds, on its road and progress, and takes no --replay, --record, "
           "--autoplay, --daily, --seed, --mode or --server"},
      // A run watched plays on the progress its code holds; the store is the one RACE IT plays on.
      {!o.verify_code.empty() && !o.prefs_file.empty(),
       "--verify plays the run its code holds, on the progress it holds, and takes no --prefs"},
      {race && (o.daily || o.seed || o.mode || !o.replay_file.empty() || !o.record_file.empty()),
       "--race plays solo on the road its code holds and takes no --daily, --seed, --mode, --replay or "
       "--record"},
      {o.daily && o.seed, "--daily plays the day's road and takes no --seed"},
      {o.human_like && !o.autoplay, "--human-like is the autoplayer's way to play: it needs --autoplay"},
      {o.daily && o.mode == GameMode::kRace, "the daily road is played solo: --daily takes no --mode race"},
      {o.daily && !o.replay_file.empty(),
       "--replay plays on the road its recording holds and takes no --daily"},
  };
  for (const auto& rule : rules)
    if (rule.clash) return rule.text;
  return {};
}

// Refuses a time limit whose frame count passes 2^52. At 60 frames a second the most is about
// 7.5e13 seconds: --seconds 1e14 would need 6e15 frames against 4.5e15. Without a limit there is
// nothing to check.
std::string CheckClockReach(const Options& o) {
  constexpr double kMaxFrames = 4503599627370496.0;  // 2^52
  const int fps = o.simulated_fps();
  if (!o.seconds || *o.seconds * fps <= kMaxFrames) return {};
  char text[160];
  std::snprintf(text, sizeof text,
                "--seconds %g is more than the clock can count at %d frames a second (at most %.3g)",
                *o.seconds, fps, kMaxFrames / fps);
  return text;
}

}  // namespace

// The defaults quoted here are written by hand: the 250 ms and the 60 frames a second have to
// change together with reaction_ms and simulated_fps in Options. Adjacent literals join into one
// string, so each line carries its own line break.
std::string HelpText() {
  return "Usage: drift [options]\n"
         "\n"
         "Drift Hook: hold the mouse button, a finger or the space bar to hook onto the\n"
         "nearest drift point; let go to shoot straight on.\n"
         "\n"
         "Options:\n"
         "  --headless          run without a window or sound, on a simulated clock\n"
         "  --autoplay          let the built-in autoplayer drive\n"
         "  --human-like        the autoplayer presses and lets go a few frames after it decides,\n"
         "                      each time a little differently, as a person would\n"
         "  --mode solo|race    the autoplayer switches the menu to this mode before it starts\n"
         "                      (default: the mode stored from the last run)\n"
         "  --player expert|newcomer\n"
         "                      who the autoplayer plays as (implies --autoplay): itself, or a\n"
         "                      newcomer who follows only the drift hint, a reaction late\n"
         "  --reaction MS       the newcomer's reaction in milliseconds (default 250)\n"
         "  --seed N            play every run on the road of seed N (default: a new road each\n"
         "                      run, the first from the clock, or seed 1 headless)\n"
         "  --daily [DATE]      play the daily road of DATE (YYYY-MM-DD, UTC; default: today's),\n"
         "                      the same road for everyone that day; Day 1 was 2027-01-01\n"
         "  --seconds S         stop after S seconds (simulated time headless, also for --replay);\n"
         "                      without it a headless session plays until the --runs are over\n"
         "                      or the recording ends, and otherwise for 60 s\n"
         "  --runs N            stop after N runs (the autoplayer restarts after each crash)\n"
         "  --fps N             headless: frames per second of the simulated display (default 60);\n"
         "                      in a window: show at most N frames a second (default: the display's rate)\n"
         "  --frame-times       show frames per second and the slowest frame of the last second (F3)\n"
         "  --frame-log FILE    write the time between frames shown in the window to FILE, in ms\n"
         "  --prefs FILE        keep progress in FILE, in a folder that exists (headless default:\n"
         "                      nothing is kept); a file that is not a progress store is refused\n"
         "  --summary           print one JSON line per finished run (in a window as well)\n"
         "  --scene NAME        show the scene assets/scenes/NAME.json instead of the game\n"
         "  --screenshot FILE   write the last frame to FILE as PNG\n"
         "  --ui-boxes FILE     write where the last frame drew the interface's texts and controls\n"
         "                      to FILE as JSON, in the pixels of the screenshot\n"
         "  --record FILE       record every frame's input, the seed and the progress read to FILE\n"
         "  --replay FILE       play a recording headless on its seed and its progress (the\n"
         "                      player's own store is left alone): the same run again\n"
         "  --verify CODE       replay a run's code (or a link holding one) headless and tell what\n"
         "                      it scored (--summary: its JSON line); a code that does not replay\n"
         "                      on this version of the game is refused\n"
         "  --watch CODE        play a run's code (or a link holding one) back in a window\n"
         "  --race CODE         drive the road of a run's code (or a link holding one), solo, with\n"
         "                      that run beside you as a ghost\n"
         "  --server URL        the score service (http://host:port or https://host): each finished\n"
         "                      daily run is sent to it, and the menu opens its board (without it the\n"
         "                      game makes no network call)\n"
         "  --window WxH        window size in pixels (default: portrait 9:16 fitted to the screen)\n"
         "  --fullscreen        start in fullscreen (F11 toggles)\n"
         "  --help              show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  using Handler = std::function<bool(const std::string&)>;
  // Each handler returns false to refuse its value. The comma form (o.seed = s, true) stores the
  // value and then counts as accepted whatever was stored; --player relies on the assignment
  // itself being true, and turns autoplay on that way. Empty texts are refused for files and codes
  // because an empty string in Options means the option was not given.
  const std::map<std::string, Handler> with_value{
      {"--seed",
       [&](const std::string& v) {
         // from_chars refuses "-1" for an unsigned type, rather than wrapping it round to a huge
         // seed.
         unsigned long long s;
         return ParseNumber(v, s) && (o.seed = s, true);
       }},
      {"--seconds",
       [&](const std::string& v) {
         // from_chars also reads "inf" and "nan" as doubles, and neither would give a session an
         // end, so the value must be finite as well as above zero.
         double s;
         return ParseNumber(v, s) && std::isfinite(s) && s > 0 && (o.seconds = s, true);
       }},
      {"--mode", [&](const std::string& v) { return ParseMode(v, o.mode); }},
      {"--player", [&](const std::string& v) { return ParsePlayer(v, o.player) && (o.autoplay = true); }},
      {"--reaction",
       [&](const std::string& v) {
         return ParseNumber(v, o.reaction_ms) && o.reaction_ms >= 0 && o.reaction_ms <= 2000;
       }},
      {"--runs", [&](const std::string& v) { return ParseNumber(v, o.runs) && o.runs >= 1; }},
      {"--fps",
       [&](const std::string& v) {
         // Read into a local, so that a refused value never reaches o.fps. The lower bound also
         // keeps the division by the rate in CheckClockReach away from zero.
         int f;
         return ParseNumber(v, f) && f >= 1 && f <= 1000 && (o.fps = f, true);
       }},
      {"--frame-log", [&](const std::string& v) { return !v.empty() && (o.frame_log = v, true); }},
      {"--prefs", [&](const std::string& v) { return !v.empty() && (o.prefs_file = v, true); }},
      {"--scene", [&](const std::string& v) { return !v.empty() && (o.scene = v, true); }},
      {"--screenshot", [&](const std::string& v) { return !v.empty() && (o.screenshot = v, true); }},
      {"--ui-boxes", [&](const std::string& v) { return !v.empty() && (o.ui_boxes = v, true); }},
      {"--record", [&](const std::string& v) { return !v.empty() && (o.record_file = v, true); }},
      {"--replay", [&](const std::string& v) { return !v.empty() && (o.replay_file = v, true); }},
      {"--window", [&](const std::string& v) { return ParseSize(v, o.window_width, o.window_height); }},
      {"--verify", [&](const std::string& v) { return !v.empty() && (o.verify_code = v, true); }},
      {"--watch", [&](const std::string& v) { return !v.empty() && (o.watch_code = v, true); }},
      {"--race", [&](const std::string& v) { return !v.empty() && (o.race_code = v, true); }},
  };
  // Options without a value: each name points at the bool it sets, and no later argument turns one
  // off again.
  const std::map<std::string, bool*> flags{
      {"--headless", &o.headless}, {"--autoplay", &o.autoplay},     {"--human-like", &o.human_like},
      {"--summary", &o.summary},   {"--fullscreen", &o.fullscreen}, {"--frame-times", &o.show_frame_times},
      {"--help", &o.help}};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // These two come before the tables because their readers need the argument list itself,
    // --daily to see whether a date follows, and because they word their own errors.
    if (a == "--daily") {
      r.error = ReadDaily(args, i, o);
      if (!r.error.empty()) return r;
    } else if (a == "--server") {
      r.error = ReadServer(args, i, o);
      if (!r.error.empty()) return r;
    } else if (auto f = flags.find(a); f != flags.end()) {
      *f->second = true;
    } else if (auto h = with_value.find(a); h != with_value.end()) {
      // Only the end of the list counts as a missing value. An argument that looks like an option
      // is still taken as the value: "--seed --summary" reports a bad value for --seed.
      if (i + 1 >= args.size()) {
        r.error = platform::PrintableName(a) + " needs a value (see --help)";
        return r;
      }
      const std::string& v = args[++i];
      if (!h->second(v)) {
        r.error = "bad value for " + a + ": '" + platform::PrintableName(v) + "' (see --help)";
        return r;
      }
    } else {
      r.error = "unknown option '" + platform::PrintableName(a) + "' (see --help)";
      return r;
    }
  }
  // --player has turned autoplay on by now, wherever it stood, so "--human-like --player expert"
  // passes.
  r.error = CheckChoices(o);
  // Runs only when the choices fit together, as its result would otherwise replace their message,
  // even with an empty one.
  if (r.error.empty()) r.error = CheckClockReach(o);
  return r;
}

}  // namespace drift_app
