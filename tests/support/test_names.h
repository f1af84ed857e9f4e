// Readable names for parameterised test cases whose parameter has a `name` member.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct NameOfCase {
    template <typename T> std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        std::string name;
        for (const char* p = info.param.name; *p; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name + "_" + std::to_string(info.index);
    }
};
