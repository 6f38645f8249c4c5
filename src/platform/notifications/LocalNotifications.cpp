#include "platform/notifications/LocalNotifications.h"

#include <algorithm>
#include <limits>

#include "engine/Application.h"
#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace Platform::LocalNotifications {
namespace {

using Engine::Json;
using namespace std::chrono;

// A reminder takes some three hundred bytes, and the game keeps two from a pause to the next start; a file that would
// hold hundreds is no list of ours.
constexpr std::uintmax_t MaxFileBytes = 256 << 10;

Engine::Path FilePath() { return Engine::Application::persistentDataDir / "notifications.json"; }

std::int64_t LocalSeconds(Engine::LocalTime time) { return floor<seconds>(time).time_since_epoch().count(); }

// For whoever reads the file.
std::string LocalText(Engine::LocalTime time) {
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{floor<seconds>(time - day)};
    return Engine::Format("{0}-{1:D2}-{2:D2} {3:D2}:{4:D2}:{5:D2}", static_cast<int>(date.year()),
                          static_cast<int>(static_cast<unsigned>(date.month())),
                          static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(clock.hours().count()),
                          static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
}

Json ToJson(const PendingNotification& note) {
    const auto& c = note.smallIconColor;
    return {{"id", note.id},
            {"title", note.title},
            {"text", note.text},
            {"dueLocalSeconds", LocalSeconds(note.due)},
            {"due", LocalText(note.due)},
            {"smallIconColor", {c.r, c.g, c.b, c.a}},
            {"smallIcon", Engine::EnumName(note.smallIcon)},
            {"withAppIcon", note.withAppIcon}};
}

// Dues from 1970 to the end of 9999, as the file's "due" shows them: what any clock may show, and far from any limit of
// the arithmetic on them.
constexpr std::int64_t DueSecondsLimit = seconds(local_days{year{10000} / January / 1}.time_since_epoch()).count();

// Nothing for an entry that lacks a value or holds one beyond what a reminder can have: an id after which no other can
// be taken, a due time that no clock shows.
std::optional<PendingNotification> FromJson(const Json& entry) {
    try {
        PendingNotification note;
        note.id = Engine::JsonAs<int>(entry.at("id"));
        note.title = entry.at("title").get<std::string>();
        note.text = entry.at("text").get<std::string>();
        const auto due = Engine::JsonAs<std::int64_t>(entry.at("dueLocalSeconds"));
        if (note.id == std::numeric_limits<int>::max() || due < 0 || due >= DueSecondsLimit) {
            return std::nullopt;
        }
        note.due = Engine::LocalTime(seconds(due));
        const auto& c = entry.at("smallIconColor");
        const auto part = [&](std::size_t index) { return Engine::JsonAs<float>(c.at(index)); };
        note.smallIconColor = {part(0), part(1), part(2), part(3)};
        note.smallIcon = Engine::TryParseEnum<NotificationIcon>(entry.at("smallIcon").get<std::string>())
                             .value_or(NotificationIcon::Bell);
        note.withAppIcon = entry.value("withAppIcon", true);
        return note;
    } catch (const Json::exception&) {
        return std::nullopt;
    } catch (const Engine::FormatError&) {
        return std::nullopt;
    }
}

std::vector<PendingNotification> Read() {
    std::vector<PendingNotification> notes;
    std::string text;
    try {
        text = Engine::ReadTextFile(FilePath(), MaxFileBytes).value_or("[]");
    } catch (const Engine::FileError& error) {
        Engine::WriteLog(Engine::LogType::Error, Engine::EscapeControls(error.what()));
    }
    const Json file = Engine::TryParseJson(text).value_or(Json());
    if (!file.is_array()) {
        Engine::WriteLog(Engine::LogType::Error,
                         Engine::EscapeControls(FilePath().string()) + " cannot be read; its reminders are dropped");
        return notes;
    }
    std::size_t dropped = 0;
    for (const Json& entry : file) {
        if (auto note = FromJson(entry)) {
            notes.push_back(std::move(*note));
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        Engine::WriteLog(Engine::LogType::Warning,
                         Engine::Format("{0} reminders of {1} lack a value or hold one out of range; they are dropped",
                                        dropped, Engine::EscapeControls(FilePath().string())));
    }
    std::ranges::stable_sort(notes, {}, &PendingNotification::due);
    return notes;
}

// A failed write is logged, and the device then keeps the reminders that it had.
void Write(const std::vector<PendingNotification>& notes) {
    Json file = Json::array();
    for (const auto& note : notes) file.push_back(ToJson(note));
    Engine::Guard([&] { Engine::WriteFileAtomically(FilePath(), file.dump(2)); });
}

}  // namespace

int SendWithAppIcon(std::chrono::seconds delay, const std::string& title, const std::string& text,
                    NotificationColor smallIconColor, NotificationIcon smallIcon) {
    auto notes = Read();
    int id = 1;
    for (const auto& note : notes) id = std::max(id, note.id + 1);
    // The last id leaves none after it, so it is never taken: the lowest free one is, as it would be read back.
    if (id == std::numeric_limits<int>::max()) {
        id = 1;
        while (std::ranges::any_of(notes, [&](const PendingNotification& note) { return note.id == id; })) ++id;
    }
    // What the wall clock will show when the delay has passed, which is not now's reading plus the delay when the
    // clock is changed in between.
    const Engine::LocalTime due = Engine::Clock::LocalAt(Engine::Clock::UtcNow() + delay);
    notes.push_back({id, title, text, due, smallIconColor, smallIcon, true});
    Write(notes);
    return id;
}

void CancelAll() {
    std::error_code ignored;
    if (std::filesystem::exists(FilePath(), ignored)) Write({});
}

std::vector<PendingNotification> Pending() { return Read(); }

}  // namespace Platform::LocalNotifications
