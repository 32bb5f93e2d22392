// Shared set-up of every test executable: the scripted message double is installed, and every
// test starts from the program-wide reset with an empty message record.
#pragma once

namespace gravlin::testing {

// Call from main after InitGoogleTest.
void installtestenvironment();

}  // namespace gravlin::testing
