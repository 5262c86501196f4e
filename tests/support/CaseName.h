// The name of a parameterised test by its case: the case's own `name` with only its letters and
// digits kept, for INSTANTIATE_TEST_SUITE_P's fourth argument:
//
//     INSTANTIATE_TEST_SUITE_P(Cases, Letterbox, ::testing::Values(LetterboxCase{"Stretched", ...}),
//     CaseName());
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace tarn::test {

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name;
        for (const char c : std::string(info.param.name))
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name;
    }
};

} // namespace tarn::test
