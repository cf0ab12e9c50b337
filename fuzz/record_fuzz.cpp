// One flat record of every field kind the reader fills.
#include "engine/net/record.h"
#include "fuzz_support.h"

namespace {

// The four members differ in type, so one record can drive the bool, int, float and string
// conversions.
struct Every {
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string name;
    static void fields(engine::RecordFields<Every>& f) {
        f.add("flag", &Every::flag);
        f.add("count", &Every::count);
        f.add("ratio", &Every::ratio);
        f.add("name", &Every::name);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The notes and the result are not checked: an input passes as long as reading it returns.
    std::vector<std::string> notes;
    (void)engine::readRecord<Every>(fuzz::text(data, size), &notes);
    return 0;
}
