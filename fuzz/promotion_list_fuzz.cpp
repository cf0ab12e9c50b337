// The promotion server's list body, read as a list of promoted apps with the fields the icons
// use. The game's own record type for it is not written yet; this one has its shape, so the list
// reader is covered on the input it will get.
#include "engine/net/record.h"
#include "fuzz_support.h"

namespace {

struct PromotedApp {
    int id = 0;
    std::string bundle_id;
    std::string image_url;
    bool active = false;
    std::string image_link;
    std::string hit_link;
    static void fields(engine::RecordFields<PromotedApp>& f) {
        f.add("id", &PromotedApp::id);
        f.add("bundle_id", &PromotedApp::bundle_id);
        f.add("image_url", &PromotedApp::image_url);
        f.add("active", &PromotedApp::active);
        f.add("image_link", &PromotedApp::image_link);
        f.add("hit_link", &PromotedApp::hit_link);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto list = engine::readRecordList<PromotedApp>(fuzz::text(data, size));
    if (list && list->records.size() > engine::kMaxListElements) __builtin_trap();
    return 0;
}
