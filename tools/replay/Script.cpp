/*
 * Reads a replay script, one command on a line, and plays it against a headless player. The
 * constructor looks up the commands and splits their operands, so an unknown command or a wrong
 * number of operands fails before anything is played. Play then runs the lines in order and stops
 * at the first failure. Errors in a line are wrapped with the script's name and the line's number.
 */
#include "replay/Script.h"

#include <iomanip>
#include <regex>
#include <sstream>

#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/assets/JsonFields.h"

namespace Replay {

using namespace Engine;
using Operands = const std::vector<std::string>&;

// The usage text is more than help: Name, the number of operands and the way they are read all
// come from it, so its spaces and its ending matter.
struct Command {
    // The name and a word for each operand. TEXT takes the rest of the line, and "..." any further operands.
    std::string_view usage;
    void (*run)(HeadlessPlayer&, Operands);

    std::string_view Name() const { return usage.substr(0, usage.find(' ')); }
};

namespace {

void ExpectText(HeadlessPlayer& player, Operands operands) {
    const std::string found = player.TextOf(operands[0]);
    // A script line cannot hold a line break, so the two characters \n in it stand for one. White
    // space around the text found does not count.
    if (Trim(found) == ReplaceAll(operands[1], "\\n", "\n")) return;
    throw std::runtime_error(fmt::format("expected \"{}\" in {}, found \"{}\"", operands[1], operands[0], found));
}

// A moment in UTC, written 2026-10-25T00:59:30Z.
UtcTime ParseUtc(const std::string& text) {
    using namespace std::chrono;
    std::smatch fields;
    if (std::regex_match(text, fields, std::regex(R"((\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)Z)"))) {
        const auto field = [&](int index) { return Parse<int>(fields[index].str()); };
        const year_month_day date{year(field(1)), month(unsigned(field(2))), day(unsigned(field(3)))};
        // The pattern only counts digits. This refuses moments that do not exist, such as February
        // 30 or 24:00:00.
        if (date.ok() && field(4) < 24 && field(5) < 60 && field(6) < 60) {
            return UtcTime(sys_days(date) + hours(field(4)) + minutes(field(5)) + seconds(field(6)));
        }
    }
    throw FormatError(fmt::format("\"{}\" is not a moment in UTC such as 2026-10-25T00:59:30Z", text));
}

constexpr Command Commands[] = {
    {"wait SECONDS", [](HeadlessPlayer& player, Operands words) { player.Wait(Parse<double>(words[0])); }},
    {"wait-for TARGET", [](HeadlessPlayer& player, Operands words) { player.WaitFor(words[0]); }},
    {"wait-gone TARGET", [](HeadlessPlayer& player, Operands words) { player.WaitGone(words[0]); }},
    {"tap TARGET", [](HeadlessPlayer& player, Operands words) { player.Tap(words[0]); }},
    {"drag TARGET TARGET...", [](HeadlessPlayer& player, Operands words) { player.Drag(words); }},
    {"expect-text TARGET TEXT", &ExpectText},
    {"screenshot FILE.png", [](HeadlessPlayer& player, Operands words) { player.SaveScreenshot(words[0]); }},
    {"pause", [](HeadlessPlayer&, Operands) { Host::SetPaused(true); }},
    {"resume", [](HeadlessPlayer&, Operands) { Host::SetFocused(true); }},
    {"focus-lost", [](HeadlessPlayer&, Operands) { Host::SetFocused(false); }},
    {"back", [](HeadlessPlayer& player, Operands) { player.PressBack(); }},
    {"set-clock UTC", [](HeadlessPlayer& player, Operands words) { player.SetWallClock(ParseUtc(words[0])); }},
    {"quit", [](HeadlessPlayer&, Operands) { Application::Quit(); }},
};

std::vector<std::string> ReadOperands(std::istream& words, std::string_view usage) {
    // Each space in the usage stands before one operand: "drag TARGET TARGET..." wants two, and
    // its ending allows more.
    const auto wanted = static_cast<std::size_t>(std::ranges::count(usage, ' '));
    const bool endsInText = usage.ends_with(" TEXT");
    std::vector<std::string> operands;
    // The count is tested before a word is read, so that for "expect-text TARGET TEXT" the loop
    // stops after the target and leaves the text whole. An operand with spaces can be put in
    // double quotes.
    for (std::string word; !(endsInText && operands.size() + 1 == wanted) && words >> std::quoted(word);) {
        operands.push_back(word);
    }
    if (endsInText) {
        std::string rest;
        std::getline(words, rest);
        // Added even when empty, so "expect-text TARGET" with nothing after it expects an empty
        // text.
        operands.emplace_back(Trim(rest));
    }
    if (operands.size() < wanted || (operands.size() > wanted && !usage.ends_with("..."))) {
        throw FormatError(fmt::format("expected: {}", usage));
    }
    return operands;
}

}  // namespace

Script::Script(std::string name, std::string_view text) {
    int number = 0;
    for (const std::string& line : Split(text, '\n')) {
        const std::string place = fmt::format("{}, line {}", name, ++number);
        std::istringstream words(line);
        std::string first;
        // Blank lines and comments are skipped after the number has gone up, so places match the
        // lines of the file.
        if (!(words >> first) || first.starts_with('#')) continue;
        Within(place, [&] {
            const auto command = std::ranges::find(Commands, first, &Command::Name);
            if (command == std::end(Commands)) throw FormatError("unknown command \"" + first + "\"");
            // Keeps a pointer into Commands, which lasts as long as the program. Operands stay
            // text here; a bad number or time is noticed only when the line is played.
            lines.push_back({place, command, ReadOperands(words, command->usage)});
        });
    }
}

void Script::Play(HeadlessPlayer& player) const {
    for (const Line& line : lines) {
        // Ends the script, whatever lines follow. It comes before the check below, so "quit" is
        // also accepted when the game has already quit by itself.
        if (line.command->Name() == "quit") return line.command->run(player, {});
        Within(line.place, [&] {
            if (Application::IsQuitRequested()) throw std::runtime_error("the game has already quit");
            line.command->run(player, line.operands);
        });
    }
}

}  // namespace Replay
