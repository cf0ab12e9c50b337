/*
 * Checks how JSON text becomes typed records, using one small struct that names its fields for the
 * reader. The single-record tests separate three outcomes: a field filled, a field left at its
 * default with a note, and a text refused as a whole. The list tests add a level above that, where
 * a bad element is skipped and reported while its neighbours are kept. Comparing whole structs
 * means a field that changes by mistake fails a test too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/record.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

struct App {
    int id = 0;
    std::string bundle_id;
    bool active = false;
    std::string image_link;
    float weight = 1.5f;  // a default that is not zero, to see it kept

    // Ties each JSON key to a member; readRecord<App>() finds the fields through this function, so
    // a member not added here would keep its default.
    static void fields(engine::RecordFields<App>& f) {
        f.add("id", &App::id);
        f.add("bundle_id", &App::bundle_id);
        f.add("active", &App::active);
        f.add("image_link", &App::image_link);
        f.add("weight", &App::weight);
    }
    // Compares the members exactly, floats included. The weights used here, such as 0.25 and 1.5,
    // have exact binary forms, so no tolerance is needed.
    bool operator==(const App&) const = default;
};

// Leaves image_link empty; a case that expects a link sets it afterwards.
App app(int id, std::string bundle, bool active, float weight = 1.5f) {
    App a;
    a.id = id;
    a.bundle_id = std::move(bundle);
    a.active = active;
    a.weight = weight;
    return a;
}

TEST(ReadRecord, FillsFieldsByNameIgnoringOthersAndKeepingDefaults) {
    struct Case {
        const char* json;
        App expected;
    };
    App linked = app(3, "com.x", true, 0.25f);
    linked.image_link = "http://icons/x.png";
    // Only top-level keys count, so the 9 nested under "extra" must not replace the 7. A null
    // keeps the default without a note, and 3.0 passes as an int because it is whole.
    const std::vector<Case> cases = {
        {R"({"id":3,"bundle_id":"com.x","active":true,"image_link":"http://icons/x.png","weight":0.25})",
         linked},
        {R"({})", App{}},
        {R"({"id":7,"hit_link":"ignored","extra":{"deep":[1,{"id":9}]},"list":[1,2]})",
         app(7, "", false)},
        {R"({"id":1,"id":2})", app(2, "", false)},  // the last one counts
        {R"( {"bundle_id":null,"active":false,"weight":null} )", App{}},
        {R"({"id":-4,"weight":2})", app(-4, "", false, 2.0f)},
        {R"({"id":3.0})", app(3, "", false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> notes;
        auto record = engine::readRecord<App>(c.json, &notes);
        ASSERT_TRUE(record) << record.error();
        EXPECT_EQ(*record, c.expected);
        EXPECT_THAT(notes, IsEmpty());
    }
}

TEST(ReadRecord, WrongTypedValueKeepsTheDefaultAndSaysSo) {
    struct Case {
        const char* json;
        std::string note;
    };
    // The number cases fail for different reasons: 2.5 has a fraction, 3000000000 and 1e20 lie
    // above the int limit of 2147483647, and 1e300 lies above the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {R"({"active":"true"})", R"("active" holds a string, expected a bool; default kept)"},
        {R"({"id":"5"})", R"("id" holds a string, expected an int; default kept)"},
        {R"({"id":2.5})", R"("id" is not a whole number that fits an int; default kept)"},
        {R"({"id":1e20})", R"("id" is not a whole number that fits an int; default kept)"},
        {R"({"id":3000000000})", R"("id" is not a whole number that fits an int; default kept)"},
        {R"({"weight":1e300})", R"("weight" is out of range for a float; default kept)"},
        {R"({"bundle_id":5})", R"("bundle_id" holds a number, expected a string; default kept)"},
        {R"({"active":{"on":true}})", R"("active" holds an object, expected a bool; default kept)"},
        {R"({"image_link":["a"]})",
         R"("image_link" holds an array, expected a string; default kept)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> notes;
        auto record = engine::readRecord<App>(c.json, &notes);
        // A wrong type costs only its own field: the read as a whole still succeeds, and the note
        // is the only sign of it.
        ASSERT_TRUE(record) << record.error();
        EXPECT_EQ(*record, App{});
        EXPECT_THAT(notes, ElementsAre(c.note));
    }
}

TEST(ReadRecord, TextThatIsNotOneObjectFails) {
    // Two hundred thousand open brackets, enough to exhaust the stack of a parser that calls
    // itself for each level.
    const std::string deep = R"({"a":)" + std::string(200000, '[');
    struct Case {
        std::string json;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "malformed JSON"},
        {"{", "malformed JSON"},
        {R"({"id":1,})", "malformed JSON"},
        {R"({"id":1} and more)", "malformed JSON"},
        {R"({"id":01})", "malformed JSON"},
        {"[1,2]", "expected a JSON object, found an array"},
        {"5", "expected a JSON object, found a single value"},
        {deep, "malformed JSON"},  // deep nesting costs no stack
    };
    for (const Case& c : cases) {
        // Cut to 20 characters because the deep case would otherwise put 200 KB into a failure
        // message.
        SCOPED_TRACE(c.json.substr(0, 20));
        auto record = engine::readRecord<App>(c.json);
        ASSERT_FALSE(record);
        EXPECT_THAT(record.error(), StartsWith(c.error));
    }
}

TEST(ReadRecordList, ReadsTheServersListInOrder) {
    const char* compact =
        R"([{"id":1,"bundle_id":"a","active":true},{"id":2,"bundle_id":"b","active":false}])"
        "\n";
    // The same two records with blanks, also before a comma, and line breaks, so both bodies must
    // give equal lists.
    const char* spaced =
        "[\n  {\"id\": 1, \"bundle_id\": \"a\", \"active\": true} ,\n"
        "  {\"id\": 2, \"bundle_id\": \"b\", \"active\": false}\n]";
    for (const char* body : {compact, spaced}) {
        SCOPED_TRACE(body);
        auto list = engine::readRecordList<App>(body);
        ASSERT_TRUE(list) << list.error();
        EXPECT_THAT(list->records, ElementsAre(app(1, "a", true), app(2, "b", false)));
        EXPECT_THAT(list->skipped, IsEmpty());
        EXPECT_THAT(list->notes, IsEmpty());
    }
}

TEST(ReadRecordList, BadElementsAreSkippedAndTheRestKept) {
    // Element 2 has a comma inside its braces and element 4 a closing brace too many. Neither may
    // throw off the split, or the elements after them would be lost or numbered wrongly.
    auto list = engine::readRecordList<App>(
        R"([{"id":1},{"id":,"x":1},{"id":3,"active":"yes"},"stray"},{"id":5}])");
    ASSERT_TRUE(list) << list.error();
    EXPECT_THAT(list->records,
                ElementsAre(app(1, "", false), app(3, "", false), app(5, "", false)));
    ASSERT_EQ(list->skipped.size(), 2u);
    // Elements are numbered from one and skipped ones count, so the numbers match positions in the
    // body and not in the records kept.
    EXPECT_THAT(list->skipped[0], StartsWith("element 2: malformed JSON"));
    EXPECT_THAT(list->skipped[1], StartsWith("element 4: expected a JSON object"));
    EXPECT_THAT(
        list->notes,
        ElementsAre(R"(element 3: "active" holds a string, expected a bool; default kept)"));
}

TEST(ReadRecordList, BodiesThatAreNoListFailWhileEmptyListsRead) {
    // The third text begins with the UTF-8 byte order mark, which is passed over before the array.
    for (const char* empty : {"[]", "[ ]\n", "\xEF\xBB\xBF[]"}) {
        auto list = engine::readRecordList<App>(empty);
        ASSERT_TRUE(list) << list.error();
        EXPECT_THAT(list->records, IsEmpty());
    }
    struct Case {
        std::string body;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "empty text"},
        {"  \n", "empty text"},
        {"<html><body>Sign in to the network</body></html>", "not a JSON array"},
        {R"({"id":1})", "not a JSON array"},
        {R"([{"id":1},{"id":2},{"id":3}])", "more than 2 elements"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The limit is 2 here, so the body with three elements is refused outright rather than cut
        // to its first two. The other bodies fail whatever the limit is.
        auto list = engine::readRecordList<App>(c.body, 2);
        ASSERT_FALSE(list);
        EXPECT_THAT(list.error(), HasSubstr(c.error));
    }
}

}  // namespace
