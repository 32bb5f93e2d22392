// Test support for the binary matrix dataset suites: the checked-in fixtures, label vectors as
// plain lists and the text of a thrown error.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/utstrvec.h"

namespace gravlin::testing {

// The path of a file in tests/datasets/fixtures.
inline std::string fixture(const std::string& name) {
    return std::string(GRAVLIN_FIXTURES) + "/" + name;
}

// Labels 1..n of v.
inline std::vector<std::string> labelsof(const tstrvec& v) {
    std::vector<std::string> all;
    for (int32_t i = 1; i <= v.n; ++i) all.push_back(v.getvalue(i));
    return all;
}

// v := exactly the given labels.
inline void setlabels(tstrvec& v, const std::vector<std::string>& labels) {
    v.dealloc();
    for (const std::string& label : labels) v.appendstr(label);
}

// The error of a header this program does not know, naming the file fn.
inline std::string laterversion(const std::string& fn) {
    return "Unable to identify this type of file (" + fn +
           ") . Was it created by a later version of Tabrix?";
}

// Runs f and returns the text of the std::runtime_error it throws ("" when none).
template <class F>
std::string thrown(F f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace gravlin::testing
