#pragma once
// Flat JSON records: a plain struct whose fields are filled by name from one flat JSON object.
//
//     struct PromoApp {
//         std::string bundle_id;
//         bool active = false;
//         static void fields(engine::RecordFields<PromoApp>& f) {
//             f.add("bundle_id", &PromoApp::bundle_id);
//             f.add("active", &PromoApp::active);
//         }
//     };
//     engine::Result<PromoApp> app = engine::readRecord<PromoApp>(text);
//
// Server data is read leniently so that one odd value never costs a whole list: keys that are no
// field are ignored, a missing key or a null keeps the field's default, and a value of the wrong
// type (a string for a bool, a number written as text, an object) also keeps the default and adds
// a note. Only text that is not one JSON object at all fails.
#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/result.h"

namespace engine {

/// Where one described field lives inside a particular record.
struct FieldSlot {
    std::string_view key;
    std::variant<bool*, int*, float*, std::string*> target;
};

/// The description of a record type: which JSON key fills which member.
template <class T>
class RecordFields {
  public:
    void add(std::string key, bool T::*member) { fields_.emplace_back(std::move(key), member); }
    void add(std::string key, int T::*member) { fields_.emplace_back(std::move(key), member); }
    void add(std::string key, float T::*member) { fields_.emplace_back(std::move(key), member); }
    void add(std::string key, std::string T::*member) {
        fields_.emplace_back(std::move(key), member);
    }

    /// One slot per described field, pointing into `record`.
    std::vector<FieldSlot> slots(T& record) const {
        std::vector<FieldSlot> out;
        out.reserve(fields_.size());
        // Not a structured binding: clang 14 cannot capture one in the lambda.
        for (const auto& field : fields_)
            std::visit([&](auto m) { out.push_back({field.first, &(record.*m)}); }, field.second);
        return out;
    }

  private:
    using Member = std::variant<bool T::*, int T::*, float T::*, std::string T::*>;
    std::vector<std::pair<std::string, Member>> fields_;
};

/// A default-constructible struct with `static void fields(RecordFields<T>&)`.
template <class T>
concept FlatRecord = std::default_initializable<T> && requires(RecordFields<T>& f) {
    T::fields(f);
};

namespace detail {
/// Fills the slots from one flat JSON object; a failure when the text is not one.
std::optional<Failure> fillRecord(std::string_view json, std::span<const FieldSlot> slots,
                                  std::vector<std::string>* notes);

/// One element of a list body: its object text, or why it has none.
struct ListElement {
    std::string_view text;
    std::string problem;
};
/// Cuts a list body into its flat objects (see readRecordList).
Result<std::vector<ListElement>> splitRecordList(std::string_view body, size_t maxElements);

template <class T>
Result<T> readWith(const RecordFields<T>& fields, std::string_view json,
                   std::vector<std::string>* notes) {
    T record{};
    const std::vector<FieldSlot> slots = fields.slots(record);
    if (auto failure = fillRecord(json, slots, notes)) return std::move(*failure);
    return record;
}
}  // namespace detail

/// Reads one record from one flat JSON object. `notes`, when given, receives a line for each
/// value that was of the wrong type and left its field at the default.
template <FlatRecord T>
Result<T> readRecord(std::string_view json, std::vector<std::string>* notes = nullptr) {
    RecordFields<T> fields;
    T::fields(fields);
    return detail::readWith(fields, json, notes);
}

/// What a list body held.
template <class T>
struct RecordList {
    /// The elements that read as records, in list order.
    std::vector<T> records;
    /// One line per element that was skipped, naming it by its 1-based position.
    std::vector<std::string> skipped;
    /// One line per value of the wrong type that kept its field's default.
    std::vector<std::string> notes;
};

/// Most elements a list body may hold; a longer one is refused rather than filling memory.
inline constexpr size_t kMaxListElements = 1000;

/// Reads a JSON array of flat objects, the shape the promotion server sends. Values hold no "}"
/// and objects do not nest, so the body is cut at each "}": every piece up to one is an element
/// (after its "[" or ","), and whatever follows the last "}" (the "]", a newline) is ignored. An
/// element that does not read is skipped and reported; the others are kept. Fails only for a body
/// that is not an array at all or holds more than `maxElements` elements.
template <FlatRecord T>
Result<RecordList<T>> readRecordList(std::string_view body, size_t maxElements = kMaxListElements) {
    auto elements = detail::splitRecordList(body, maxElements);
    if (!elements) return Failure{elements.error()};
    RecordFields<T> fields;
    T::fields(fields);
    RecordList<T> list;
    for (size_t i = 0; i < elements->size(); ++i) {
        const detail::ListElement& element = (*elements)[i];
        const std::string where = "element " + std::to_string(i + 1) + ": ";
        if (!element.problem.empty()) {
            list.skipped.push_back(where + element.problem);
            continue;
        }
        std::vector<std::string> notes;
        auto record = detail::readWith(fields, element.text, &notes);
        for (auto& note : notes)
            list.notes.push_back(where + note);
        if (record)
            list.records.push_back(std::move(record).value());
        else
            list.skipped.push_back(where + record.error());
    }
    return list;
}

}  // namespace engine
