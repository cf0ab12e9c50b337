/*
 * Fills a record's fields from one flat JSON object and cuts a list body into the texts of such
 * objects. The parser reports each token to FlatObjectReader, where the depth tells top-level
 * values from nested ones, the last top-level key picks the slot, and the slot's pointer type
 * picks the store overload. A handler that returns false ends the parse, and fillRecord turns the
 * kept message into a Failure. Fields are written during the parse, so a failed record may be
 * partly filled.
 */
#include "engine/net/record.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

namespace engine::detail {

namespace {

using Json = nlohmann::json;

// Event-driven, so that no tree of the text is ever built: a hostile "[[[[..." costs a bit per
// level instead of a node, and values below the top level are only walked past, never stored.
class FlatObjectReader : public nlohmann::json_sax<Json> {
  public:
    FlatObjectReader(std::span<const FieldSlot> slots, std::vector<std::string>* notes)
        : slots_(slots), notes_(notes) {}

    const std::string& error() const { return error_; }

    bool null() override { return scalar(nullptr); }
    bool boolean(bool v) override { return scalar(v); }
    // Integers with a minus sign arrive here; those without, such as 5, come through
    // number_unsigned, so a store that takes integers has to test both alternatives.
    bool number_integer(number_integer_t v) override { return scalar(static_cast<long long>(v)); }
    bool number_unsigned(number_unsigned_t v) override {
        return scalar(static_cast<unsigned long long>(v));
    }
    bool number_float(number_float_t v, const string_t&) override { return scalar(v); }
    bool string(string_t& v) override { return scalar(std::move(v)); }
    bool binary(binary_t&) override { return scalar(Nested{"binary data"}); }

    bool start_object(std::size_t) override {
        if (depth_ > 0) return nest("an object");
        ++depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return refuse("expected a JSON object, found an array");
        return nest("an array");
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    // Keys inside nested values are dropped, so key_ stays the top-level one. In {"a":{"b":1}} the
    // object is assigned to "a" as Nested, and the 1 at depth 2 is ignored.
    bool key(string_t& k) override {
        if (depth_ == 1) key_ = std::move(k);
        return true;
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // Drop the library's "[json.exception.parse_error.101] " prefix; the rest reads well.
        std::string_view what = e.what();
        if (const auto cut = what.find("] "); cut != std::string_view::npos)
            what.remove_prefix(cut + 2);
        return refuse("malformed JSON: " + std::string(what));
    }

  private:
    struct Nested {
        const char* kind;
    };
    using Value = std::variant<std::nullptr_t, bool, long long, unsigned long long, double,
                               std::string, Nested>;

    // Assigns before the depth goes up, while the value still belongs to key_; deeper ones are
    // just counted for close().
    bool nest(const char* kind) {
        if (depth_ == 1) assign(Nested{kind});
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    bool scalar(Value v) {
        if (depth_ == 0) return refuse("expected a JSON object, found a single value");
        if (depth_ == 1) assign(std::move(v));
        return true;
    }
    bool refuse(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // A key without a slot is dropped without a note. With repeated keys the last usable value
    // stays, since a null or a mismatch writes nothing. Trying just the first matching slot lets
    // store move the string out of v.
    void assign(Value v) {
        for (const FieldSlot& slot : slots_) {
            if (slot.key != key_) continue;
            if (std::holds_alternative<std::nullptr_t>(v)) return;  // null: no value sent
            std::string problem =
                std::visit([&](auto* target) { return store(*target, v); }, slot.target);
            if (!problem.empty() && notes_)
                notes_->push_back("\"" + key_ + "\" " + problem + "; default kept");
            return;
        }
    }

    // Each stores the value and returns nothing, or returns what was wrong with it.
    static std::string store(bool& field, Value& v) {
        if (auto* b = std::get_if<bool>(&v)) {
            field = *b;
            return {};
        }
        return mismatch(v, "a bool");
    }
    static std::string store(int& field, Value& v) {
        // Not for unsigned long long: there INT_MIN would convert to 18446744071562067968 and even
        // 5 would fail, so the unsigned branch compares with INT_MAX alone.
        const auto fits = [](auto n) { return n >= INT_MIN && n <= INT_MAX; };
        if (auto* i = std::get_if<long long>(&v); i && fits(*i)) {
            field = static_cast<int>(*i);
            return {};
        }
        if (auto* u = std::get_if<unsigned long long>(&v); u && *u <= INT_MAX) {
            field = static_cast<int>(*u);
            return {};
        }
        // 3.0 is the same whole number; 3.5 or 1e20 is not an int.
        if (auto* d = std::get_if<double>(&v); d && std::trunc(*d) == *d && fits(*d)) {
            // The range check must precede this cast, because converting a double outside int's
            // range is undefined behaviour.
            field = static_cast<int>(*d);
            return {};
        }
        if (isNumber(v)) return "is not a whole number that fits an int";
        return mismatch(v, "an int");
    }
    static std::string store(float& field, Value& v) {
        if (auto* i = std::get_if<long long>(&v)) {
            field = static_cast<float>(*i);
            return {};
        }
        if (auto* u = std::get_if<unsigned long long>(&v)) {
            field = static_cast<float>(*u);
            return {};
        }
        if (auto* d = std::get_if<double>(&v)) {
            // Refuses a value such as 1e39 before the cast. The integer branches need no such
            // test: 64-bit values lie within a float's range, though 16777217 is rounded to
            // 16777216.
            if (!std::isfinite(*d) || std::fabs(*d) > FLT_MAX) return "is out of range for a float";
            field = static_cast<float>(*d);
            return {};
        }
        return mismatch(v, "a float");
    }
    static std::string store(std::string& field, Value& v) {
        if (auto* s = std::get_if<std::string>(&v)) {
            field = std::move(*s);
            return {};
        }
        return mismatch(v, "a string");
    }

    static bool isNumber(const Value& v) {
        return std::holds_alternative<long long>(v) ||
               std::holds_alternative<unsigned long long>(v) || std::holds_alternative<double>(v);
    }
    static std::string mismatch(const Value& v, const char* expected) {
        const char* found = "a number";
        if (std::holds_alternative<bool>(v)) found = "a bool";
        if (std::holds_alternative<std::string>(v)) found = "a string";
        if (auto* n = std::get_if<Nested>(&v)) found = n->kind;
        return std::string("holds ") + found + ", expected " + expected;
    }

    std::span<const FieldSlot> slots_;
    std::vector<std::string>* notes_;
    std::string key_;
    std::string error_;
    int depth_ = 0;
};

constexpr std::string_view kSpace = " \t\r\n";

}  // namespace

// Anything but whitespace after the object also fails, as sax_parse is strict by default. Syntax
// errors arrive through parse_error, so the catch is for other exceptions, such as a failed
// allocation.
std::optional<Failure> fillRecord(std::string_view json, std::span<const FieldSlot> slots,
                                  std::vector<std::string>* notes) {
    FlatObjectReader reader(slots, notes);
    try {
        if (Json::sax_parse(json.begin(), json.end(), &reader)) return std::nullopt;
    } catch (const std::exception& e) {
        return Failure{std::string("malformed JSON: ") + e.what()};
    }
    return Failure{reader.error().empty() ? "malformed JSON" : reader.error()};
}

// The returned texts are views into `body`, whose storage must outlive them. For [{"a":1},{"a":2}]
// the pieces are [{"a":1} and ,{"a":2}, each stored without its lead character; [] has no "}" and
// gives an empty list, not a failure.
Result<std::vector<ListElement>> splitRecordList(std::string_view body, size_t maxElements) {
    if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);  // a byte-order mark
    const size_t first = body.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return Failure{"the list is empty text, expected a JSON array"};
    if (body[first] != '[') return Failure{"the list is not a JSON array"};

    std::vector<ListElement> elements;
    size_t start = first;
    for (size_t close = body.find('}', start); close != std::string_view::npos;
         close = body.find('}', start)) {
        // Checked before adding, so exactly maxElements pass and the next "}" fails; pieces with a
        // problem count too.
        if (elements.size() == maxElements)
            return Failure{"the list holds more than " + std::to_string(maxElements) + " elements"};
        // Each piece opens with the "[" or "," that precedes its object; spaces around it are fine.
        std::string_view piece = body.substr(start, close + 1 - start);
        // Finds a character every time, since the piece ends in "}". A wrong one costs just this
        // element: its entry keeps the place, so later positions stay right, and the scan goes on.
        const size_t lead = piece.find_first_not_of(kSpace);
        const char expected = elements.empty() ? '[' : ',';
        if (piece[lead] == expected)
            elements.push_back({piece.substr(lead + 1), {}});
        else
            elements.push_back({{}, std::string("expected '") + expected + "' before the object"});
        start = close + 1;
    }
    return elements;
}

}  // namespace engine::detail
