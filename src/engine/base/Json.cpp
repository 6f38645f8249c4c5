#include "engine/base/Json.h"

namespace Engine {
namespace {

constexpr std::size_t MaxDepth = 64;
constexpr std::size_t MaxMembers = 10'000;

// Builds the document as the library's own reader does, and gives up as soon as the text passes a limit, before it
// has cost more than the text's size.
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
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override {
        Json& object = *open.back();
        if (object.contains(name)) {
            if (written) throw FormatError(Json(name).dump() + " is given twice in one object");
        } else if (object.size() >= MaxMembers) {
            throw FormatError("a JSON object has too many members");
        }
        member = &object[std::move(name)];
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
        if (open.back()->is_array()) return &open.back()->emplace_back();
        return member;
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

std::string WriteJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

const Json* FindMember(const Json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string JsonText(const Json& value) { return value.is_string() ? value.get<std::string>() : WriteJson(value); }

}  // namespace Engine
