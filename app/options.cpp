/*
 * Turns the argument list into an Options value and supplies the fallback folders and the texts
 * printed for the user. ParseOptions walks the arguments once from left to right, so a repeated
 * option overwrites its earlier value, and the first bad argument ends the walk with a message in
 * error. The folder functions only compute paths from the environment; they create nothing.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/wall_clock.h"
#include "kit/config.h"

namespace bramblet {
namespace {

// Writes out only on success, so a rejected value leaves the caller's default alone. Comparing p
// with the end rejects trailing text such as "60x", and from_chars itself refuses empty text,
// leading spaces and a plus sign.
bool ParseInt(const std::string& s, int& out, int min, int max) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) return false;
  out = v;
  return true;
}

}  // namespace

// A variable that is set but empty counts as unset. With no usable variable the folder lands under
// the working directory.
std::filesystem::path DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "bramblet";
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local" / "share" / "bramblet";
  return std::filesystem::current_path() / "bramblet-data";
}

// XDG_PICTURES_DIR is returned as it stands; Program::Setup appends its own subfolder.
std::filesystem::path DefaultPicturesDir() {
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) return x;
  if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / "Pictures";
  return std::filesystem::current_path();
}

std::string VersionText() { return std::string("bramblet ") + AppVersion() + "\n"; }

std::string UsageText() {
  return R"(Usage: bramblet [options]
  --data-dir DIR      settings, log and screenshots (default: $XDG_DATA_HOME/bramblet)
  --content DIR       the content folder (default: the one shipped with the program)
  --scene NAME        the scene to start in (default: Intro)
  --channel NAME      the distribution channel the host reports (default: none)
  --server URL        the promotion server address (default: the bundled remote folder)
  --size WxH          window or surface size in pixels (default: the last window's, else 1280x800)
  --fullscreen        start in full screen (F11 toggles; the last window's choice is kept)
  --no-gate           no parental gate before pages, cartoons and the parents' switches (kiosks, tests)
  --headless          no window and no sound card; the clock steps by 1/fps
  --script FILE       run a script of timed input and checks (see README)
  --frames N          headless without a script: frames to run (default: 120)
  --fps N             headless clock rate (default: 60)
  --audio-out FILE    headless: write what the mixer rendered to a WAV file
  --seed N            fix the random seed of the run (default: from the clock, logged)
  --now "YYYY-MM-DD HH:MM:SS"
                      the date and time the games read at start; it then advances with the frames
  --version           the version, as the kids menu shows it
  --help              this text
)";
}

// Arguments after --help or --version are still checked, so "--help --bogus" returns the error and
// not the help flag.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // Advances the caller's index, so the loop doesn't read the value as an option. The returned
  // pointer refers into args.
  auto need = [&](std::size_t& i, const std::string& name) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = "option " + name + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string* v = nullptr;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--no-gate") {
      o.noGate = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--data-dir" || a == "--content" || a == "--scene" || a == "--channel" || a == "--server" ||
               a == "--size" || a == "--script" || a == "--frames" || a == "--fps" || a == "--audio-out" ||
               a == "--seed" || a == "--now") {
      // Each name in the condition above also needs a branch below, or its value would be consumed
      // without effect.
      if (!(v = need(i, a))) return std::nullopt;
      if (a == "--data-dir") o.dataDir = *v;
      else if (a == "--content") o.contentDir = *v;
      else if (a == "--scene") o.startScene = *v;
      else if (a == "--channel") o.channel = *v;
      else if (a == "--server") o.server = *v;
      else if (a == "--script") o.script = *v;
      else if (a == "--audio-out") o.audioOut = *v;
      else if (a == "--seed") {
        std::uint64_t seed = 0;
        // Parsing into an unsigned type refuses a minus sign, and 18446744073709551616 fails as
        // out of range instead of wrapping.
        auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
        if (ec != std::errc() || p != v->data() + v->size()) {
          error = "--seed takes a whole number from 0 to 18446744073709551615, not '" + *v + "'";
          return std::nullopt;
        }
        o.seed = seed;
      } else if (a == "--now") {
        // "YYYY-MM-DDTHH:MM:SS" is the same moment written as one word (a check's options line).
        std::string when = *v;
        if (when.size() == 19 && when[10] == 'T') when[10] = ' ';
        // Parsing here only validates; the text is stored and Program::Setup parses it again.
        if (!engine::DateTime::Parse(when)) {
          error = "--now takes a date and time \"YYYY-MM-DD HH:MM:SS\", not '" + *v + "'";
          return std::nullopt;
        }
        o.now = when;
      } else if (a == "--frames") {
        // Zero is valid and runs no frames, unlike the default -1, which RunHeadless turns into
        // 120.
        if (!ParseInt(*v, o.frames, 0, 100000000)) {
          error = "--frames takes a whole number of frames, not '" + *v + "'";
          return std::nullopt;
        }
      } else if (a == "--fps") {
        // The lower bound keeps the 1/fps frame step finite.
        if (!ParseInt(*v, o.fps, 1, 1000)) {
          error = "--fps takes a whole number from 1 to 1000, not '" + *v + "'";
          return std::nullopt;
        }
      } else if (a == "--size") {
        // Splits at the first x: "800x600x2" leaves "600x2" for the height, which ParseInt
        // rejects.
        auto x = v->find('x');
        if (x == std::string::npos || !ParseInt(v->substr(0, x), o.width, 64, 16384) ||
            !ParseInt(v->substr(x + 1), o.height, 64, 16384)) {
          error = "--size takes WIDTHxHEIGHT in pixels (64 to 16384), not '" + *v + "'";
          return std::nullopt;
        }
        o.sizeGiven = true;
      }
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop, so a later --scene can still replace an empty one.
  if (o.startScene.empty()) {
    error = "--scene needs a name";
    return std::nullopt;
  }
  return o;
}

}  // namespace bramblet
