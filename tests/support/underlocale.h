// Runs a parameterised suite once under the C locale and once under a German numeric locale,
// whose comma decimal mark would leak into any conversion that consults the C library.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cstring>
#include <string>

namespace gravlin::testing {

class underlocale : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        saved_ = std::setlocale(LC_NUMERIC, nullptr);
        ASSERT_NE(std::setlocale(LC_NUMERIC, GetParam()), nullptr)
            << GetParam() << " is missing; scripts/setup generates it";
        if (std::strcmp(GetParam(), "C") != 0) {
            ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        }
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }

private:
    std::string saved_;
};

// Test names for the locale parameter ("de_DE_UTF_8").
inline std::string localename(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace gravlin::testing
