#pragma once
// Names for the cases of a parameterised test, made from each case's own label, so that test
// names read as what they check and stay the same from build to build.
//
//     INSTANTIATE_TEST_SUITE_P(Table, SceneErrors, ValuesIn(kBadScenes),
//                              [](const auto& info) { return caseName(info.param.what); });
#include <cctype>
#include <string>
#include <string_view>

namespace engine::testing {

/// `label` with every run of characters other than letters and digits turned into one '_'
/// ("unknown top-level key" gives "unknown_top_level_key"); "_" for a label with none.
inline std::string caseName(std::string_view label) {
    std::string name;
    for (char ch : label) {
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    if (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "_" : name;
}

}  // namespace engine::testing
