// kobbel-trace: runs the game with no window and no sound for a fixed number of frames,
// keys from a script, and prints every game record after every frame as one JSON line.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "platform/path_text.h"
#include "platform/program_arguments.h"
#include "platform/sdl/backend.h"
#include "session/trace_lines.h"

namespace {

// The message goes to stderr, which keeps it out of the trace on stdout. std::exit does not unwind
// main, so locals such as the session are not destroyed.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "kobbel-trace: %s\n", message.c_str());
    std::exit(2);
}

const char* usage =
    "usage: kobbel-trace --content DIR --input FILE --frames N [--draws] "
    "[--screenshot K=OUT.png ...] [--language ja|en]";

constexpr const char* help =
    "Runs the game with no window and no sound for N frames, keys from the key script FILE\n"
    "('-' reads standard input), and prints every game record of every frame as one JSON\n"
    "line.\n"
    "\n"
    "  --content DIR         the content folder the game runs in\n"
    "  --input FILE          the key script: lines of FROM TO KEY... (esc z up down left right)\n"
    "  --frames N            how many frames to run, from frame 0\n"
    "  --draws               add each frame's drawing calls\n"
    "  --screenshot K=FILE   also write frame K's picture as a 640 x 480 PNG (repeatable)\n"
    "  --language ja|en      the texts' language (Japanese unless asked)\n"
    "  -h, --help            show this help and exit\n"
    "  -V, --version         show the version and exit\n"
    "Exit status: 0 after N frames, 2 for a bad argument, key script or screenshot path.\n";

// Takes digits only: a sign, a space or an empty text gives false and leaves value as it was. Nine
// digits at most means 999999999 at most, which fits even a 32-bit long, so std::stol cannot
// throw.
bool parseCount(const std::string& text, long& value) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stol(text);
    return true;
}

}  // namespace

int main(int systemArgc, char** systemArgv) {
    platform::ProgramArguments arguments(systemArgc, systemArgv);
    const int argc = arguments.count();
    char** argv = arguments.values();
    std::string content, input;
    // -1 stands for "not given". parseCount never yields a negative number, so the check after the
    // loop tells a missing --frames from --frames 0, which runs no frame.
    long frames = -1;
    bool withDraws = false;
    std::map<long, std::string> screenshots;
    // Japanese unless asked: the trace does not follow the desktop's language.
    Language language = Language::japanese;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the option's value, so the loop does not go on to read that value as an
        // option.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(arg + " needs a value; " + usage);
            return argv[++i];
        };
        // Help and version are answered only as the sole argument; otherwise they go on to the
        // chain below, which does not know them.
        if (argc == 2 && (arg == "--help" || arg == "-h")) {
            std::printf("%s\n%s", usage, help);
            return 0;
        }
        if (argc == 2 && (arg == "--version" || arg == "-V")) {
            std::printf("kobbel-trace %s\n", KOBBEL_VERSION);
            return 0;
        }
        if (arg == "--content") {
            content = value();
        } else if (arg == "--input") {
            input = value();
        } else if (arg == "--frames") {
            if (!parseCount(value(), frames)) fail("--frames needs a whole number");
        } else if (arg == "--draws") {
            withDraws = true;
        } else if (arg == "--screenshot") {
            const std::string request = value();
            // Splits at the first '=', so the path may hold others: 12=a=b.png is frame 12 and
            // path a=b.png. An empty frame number or path is refused.
            const auto equals = request.find('=');
            long frame = 0;
            if (equals == std::string::npos || !parseCount(request.substr(0, equals), frame) ||
                equals + 1 == request.size())
                fail("--screenshot needs K=OUT.png");
            // Made absolute now, because the session makes the content folder the working folder
            // and a relative path would then point inside it. A second request for the same frame
            // replaces the first.
            screenshots[frame] =
                pathText(std::filesystem::absolute(pathFromText(request.substr(equals + 1))));
        } else if (arg == "--language") {
            const auto named = languageNamed(value());
            if (!named) fail("--language needs ja or en; " + std::string(usage));
            language = *named;
        } else {
            fail("unknown argument '" + arg + "'; " + usage);
        }
    }
    if (content.empty() || input.empty() || frames < 0) fail(usage);
    if (!std::filesystem::is_directory(pathFromText(content))) fail("no content folder " + content);

    std::string error;
    std::optional<std::vector<platform::KeyRule>> rules;
    if (input == "-") {
        rules = platform::parseKeyScript(std::cin, error);
    } else {
        std::ifstream script(pathFromText(input));
        if (!script) fail("cannot read key script " + input);
        rules = platform::parseKeyScript(script, error);
    }
    if (!rules) fail(error);
    // Append mode tests that the path can be written without emptying a file already there, though
    // it creates a missing one. Done here, a bad path fails before the game starts.
    for (const auto& [frame, path] : screenshots) {
        std::ofstream probe(pathFromText(path), std::ios::app);
        if (!probe) fail("cannot write screenshot " + path);
    }

    // The key script must be read by now, since its path may be relative to the folder the program
    // was started in.
    TraceSession session(content, std::move(*rules), language);
    // The result of runFrame is not looked at, so N lines are printed even if the game ends
    // sooner.
    for (long frame = 0; frame < frames; ++frame) {
        session.runFrame();
        std::cout << printedLine(traceLine(session, withDraws)) << '\n';
        const auto shot = screenshots.find(frame);
        if (shot != screenshots.end() &&
            !platform::renderDrawsToPng(session.draws(), shot->second, error))
            fail(error);
    }
    std::cout.flush();
    return 0;
}
