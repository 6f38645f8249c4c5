#include "engine/base/Json.h"

#include <fmt/format.h>

namespace Engine {
namespace {

constexpr std::size_t MaxDepth = 64;
constexpr std::size_t MaxMembers = 10'000;
// What a document may hold in memory. The densest text, a list of empty objects, takes up to 43 bytes for each of its
// bytes, with the room that a growing list keeps, so that any text of up to 4 MiB, as much as we read of a reply, an
// index or a save, holds at most 172 MiB. Only longer text can meet the bound.
constexpr std::size_t MaxHeld = 192 << 20;

// What an allocation of that many bytes takes from the heap: a word of its own, in steps of 16 bytes, and never less
// than 32.
std::size_t Allocated(std::size_t bytes) {
    return bytes == 0 ? 0 : std::max<std::size_t>(32, (bytes + 8 + 15) / 16 * 16);
}

// A text's heap beyond the object itself, which the small ones keep inside.
std::size_t HeapOf(const std::string& text) {
    return text.capacity() > std::string().capacity() ? Allocated(text.capacity() + 1) : 0;
}

// Builds the document as the library's own reader does, and gives up as soon as the text passes a limit, before it
// has cost more than a few times the text's size.
class LimitedReader : public nlohmann::json_sax<Json> {
public:
    // Text that people write, who want to hear of a member given twice and where the text went wrong.
    explicit LimitedReader(bool written) : written(written) {}

    Json result;

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override {
        Hold(Allocated(sizeof(string_t)) + HeapOf(value));
        return Put(std::move(value));
    }
    bool binary(binary_t& value) override {
        Hold(Allocated(sizeof(binary_t)) + Allocated(value.capacity()));
        return Put(Json::binary(std::move(value)));
    }
    bool start_object(std::size_t) override {
        Hold(Allocated(sizeof(Json::object_t)));
        return Open(Json::object());
    }
    bool start_array(std::size_t) override {
        Hold(Allocated(sizeof(Json::array_t)));
        return Open(Json::array());
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Json& object = *open.back();
        if (object.contains(name)) {
            if (written) throw FormatError(Json(name).dump() + " is given twice in one object");
        } else if (object.size() >= MaxMembers) {
            throw FormatError("a JSON object has too many members");
        }
        const auto& members = object.get_ref<const Json::object_t&>();
        const auto heldBy = [&members] {
            const auto [entries, buckets] = members.ArrayBytes();
            return Allocated(entries) + Allocated(buckets);
        };
        const std::size_t before = heldBy();
        Hold(HeapOf(name));
        member = &object[std::move(name)];
        Hold(heldBy() - before);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        // The library's message quotes the text, which may hold a secret.
        if (!written) throw FormatError("malformed JSON");
        const std::string_view what = error.what();
        throw FormatError(std::string(what.substr(what.find(' ') + 1)));  // Without the library's own error code.
    }

private:
    // Where the value goes: the place of a new member, the end of an array, or the result. While a container is
    // open nothing is added to the ones around it, so the pointers to them stay valid.
    Json* Place() {
        if (open.empty()) return &result;
        if (!open.back()->is_array()) return member;
        auto& list = open.back()->get_ref<Json::array_t&>();
        const std::size_t before = Allocated(list.capacity() * sizeof(Json));
        Json* place = &list.emplace_back();
        Hold(Allocated(list.capacity() * sizeof(Json)) - before);
        return place;
    }
    // Counts what the document takes in memory.
    void Hold(std::size_t bytes) {
        held += bytes;
        if (held > MaxHeld)
            throw FormatError(fmt::format("a JSON document would take more than {} MiB", MaxHeld >> 20));
    }
    bool Put(Json value) {
        *Place() = std::move(value);
        return true;
    }
    bool Open(Json container) {
        if (open.size() >= MaxDepth) throw FormatError("JSON is nested too deeply");
        Json* place = Place();
        *place = std::move(container);
        open.push_back(place);
        return true;
    }
    bool Close() {
        open.pop_back();
        return true;
    }

    const bool written;
    std::size_t held = 0;
    std::vector<Json*> open;
    Json* member = nullptr;
};

Json Read(std::string_view text, bool written) {
    LimitedReader reader(written);
    try {
        Json::sax_parse(text, &reader, Json::input_format_t::json, true, written);
    } catch (const Json::exception&) {
        throw FormatError("malformed JSON");
    }
    return std::move(reader.result);
}

}  // namespace

Json ParseJson(std::string_view text) { return Read(text, false); }

Json ParseWrittenJson(std::string_view text) { return Read(text, true); }

std::optional<Json> TryParseJson(std::string_view text) {
    try {
        return ParseJson(text);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::size_t HeldBytes(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            const auto& members = value.get_ref<const Json::object_t&>();
            const auto [entries, buckets] = members.ArrayBytes();
            std::size_t held = Allocated(sizeof(Json::object_t)) + Allocated(entries) + Allocated(buckets);
            for (const auto& [name, member] : members) held += HeapOf(name) + HeldBytes(member);
            return held;
        }
        case Json::value_t::array: {
            const auto& items = value.get_ref<const Json::array_t&>();
            std::size_t held = Allocated(sizeof(Json::array_t)) + Allocated(items.capacity() * sizeof(Json));
            for (const Json& item : items) held += HeldBytes(item);
            return held;
        }
        case Json::value_t::string:
            return Allocated(sizeof(Json::string_t)) + HeapOf(value.get_ref<const Json::string_t&>());
        case Json::value_t::binary:
            return Allocated(sizeof(Json::binary_t)) + Allocated(value.get_ref<const Json::binary_t&>().capacity());
        default: return 0;
    }
}

std::string WriteJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

const Json* FindMember(const Json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string JsonText(const Json& value) { return value.is_string() ? value.get<std::string>() : WriteJson(value); }

}  // namespace Engine
