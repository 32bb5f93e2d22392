// Speed of the number texts every file reader and listing goes through: reading reals with
// parseextended and writing them with formatfixed, over a few thousand typical texts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/unumtext.h"

namespace {

// Deterministic texts of the kinds found in data files: short decimals, integers, exponents,
// long fractions, negatives and missing words.
std::vector<std::string> sampletexts() {
    std::vector<std::string> texts;
    uint32_t seed = 12345;
    // A linear congruential step that wraps modulo 2^32, so every run builds the same 4000 texts.
    const auto next = [&seed] { return seed = seed * 134775813u + 1u; };
    for (int k = 0; k < 4000; ++k) {
        const uint32_t r = next();
        std::string digits = std::to_string(r % 100000);
        // k % 8 picks the kind, giving 500 texts of each; in the last kind k % 16 is 7 or 15, so
        // "NA" and "1.5" alternate, 250 of each.
        switch (k % 8) {
            case 0:
                texts.push_back(digits);
                break;
            case 1:
                texts.push_back("0." + digits);
                break;
            case 2:
                texts.push_back("-" + digits + ".25");
                break;
            case 3:
                texts.push_back(digits + "e-" + std::to_string(r % 30));
                break;
            case 4:
                texts.push_back("3.14159265358979323846264338327950288" + digits);
                break;
            case 5:
                texts.push_back("." + digits);
                break;
            case 6:
                // Exponents up to E299 give values far above 1e30, which the formatting benchmark
                // leaves out.
                texts.push_back(digits + "E" + std::to_string(r % 300));
                break;
            default:
                texts.push_back(k % 16 == 7 ? "NA" : "1.5");
                break;
        }
    }
    return texts;
}

void BM_parseextended(benchmark::State& state) {
    const std::vector<std::string> texts = sampletexts();
    for (auto _ : state) {
        long double sum = 0;
        for (const std::string& text : texts) {
            long double value = 0;
            // Only value is used and the call's result is ignored; value is reset to 0 before each
            // text.
            gravlin::parseextended(text, value, false, 0);
            sum += value;
        }
        // The sum depends on every parse, so the inner loop cannot be dropped as dead code.
        benchmark::DoNotOptimize(sum);
    }
    // One item per text, so the reported rate is texts per second.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_parseextended);

void BM_formatfixed(benchmark::State& state) {
    std::vector<long double> values;
    for (const std::string& text : sampletexts()) {
        long double value = 0;
        gravlin::parseextended(text, value, false, 0);
        // Values of 1e30 and above, such as digits E 299, are left out, since their fixed-point
        // texts would run to hundreds of digits.
        if (value < 1e30L) values.push_back(value);
    }
    // The decimal places come from the argument: 0, 3 or 10.
    const auto decimals = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        std::size_t length = 0;
        for (long double value : values) length += gravlin::formatfixed(decimals, value).size();
        benchmark::DoNotOptimize(length);
    }
    // Items are the values that were kept, which are fewer than the 4000 texts.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_formatfixed)->Arg(0)->Arg(3)->Arg(10);

}  // namespace
